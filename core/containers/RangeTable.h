#pragma once
#include "core/sets/BitSet.h"
#include "core/containers/DynArray.h"

// The data of a range table: ascending range starts with one value per range. Range i covers the
// code points from starts[i] to starts[i + 1] - 1; the last range runs to the end of the code space.
template <class T> class CRangeTableBase {
public:
    // Fills the unused starts.
    static constexpr long kStartFill = static_cast<long>(0xACACACACu);
    // Fills the unused values and marks a range without a value of its own.
    static constexpr T kNoValue = static_cast<T>(0xAFAFAFAFu);

    CRangeTableBase(int initialCapacity, T defaultValue)
        : starts(initialCapacity, kStartFill), values(initialCapacity, kNoValue), defaultValue(defaultValue),
          lastRange(-1), bulk(false) {}
    CRangeTableBase(const CRangeTableBase& other)
        : starts(other.starts), values(other.values), defaultValue(other.defaultValue),
          lastRange(other.lastRange), bulk(false) {}
    CRangeTableBase& operator=(const CRangeTableBase&) = delete;
    virtual ~CRangeTableBase() = default;

protected:
    CDynArray<long> starts; // its cursor caches the index found by the last search
    CDynArray<T> values;
    T defaultValue; // of the code points no range covers or whose range has no value
    int lastRange;  // of the last Lookup, -1 none
    bool bulk;      // while set, SetFrom does not merge a range with an equal successor
};

// A map from code points to values, stored as ranges; every character property and the included
// and excluded ranges of fonts are kept in one.
template <class T> class CRangeTable : public CRangeTableBase<T> {
public:
    CRangeTable(int initialCapacity, T defaultValue) : CRangeTableBase<T>(initialCapacity, defaultValue) {}
    CRangeTable(const CRangeTable& other) = default;

    virtual void SetDefault(T value) { this->defaultValue = value; }
    // The value of the code point; a negative one throws CIndexOutOfRangeException.
    virtual T Lookup(long c);
    virtual int FindRange(long c) { return SearchStarts(c); }

    // The index of the last start not above c, -1 below the first start; an empty table throws
    // CIndexOutOfRangeException.
    int SearchStarts(long c);
    // The value applies from first up to the next existing start.
    void SetFrom(long first, T value);
    // The value applies to the half-open range [first, end); the code points from end on keep
    // theirs. first >= end throws CIndexOutOfRangeException.
    void SetRange(long first, long end, T value);
    // The value applies to every member of the set.
    void SetValueForSet(const CBitSet& set, T value);

    void SetBulk(bool on) { this->bulk = on; }
    T GetDefault() const { return this->defaultValue; }
    int GetRangeCount() const { return this->starts.GetCount(); }
    long GetStart(int i) const { return this->starts.At(i); }
    // What a code point of range i answers.
    T GetRangeValue(int i) const {
        T value = this->values.At(i);
        return value == this->kNoValue ? this->defaultValue : value;
    }

private:
    void InsertRange(int at, long start, T value);
    void RemoveRanges(int at, int n);
};

extern template class CRangeTable<long>;

// Walks the ranges of a CRangeTable<long> that answer one value.
class CRangeTableIter {
public:
    // At range index of table (borrowed).
    explicit CRangeTableIter(const CRangeTable<long>& table, int index = -1);

    // To the first range that answers value; false at the end (index = range count, bounds -1).
    bool FindFirst(const CRangeTable<long>& table, long value);
    // To the next range that answers value; false at the end.
    bool FindNext(long value);
    // first and nextStart of the range at the index (nextStart -1 after the last range); before a
    // table whose first start is above 0, the gap from 0; -1 and -1 for an empty table or beyond the
    // end.
    void LoadBounds();

    int GetIndex() const { return index; }
    long GetFirst() const { return first; }
    long GetNextStart() const { return nextStart; }

private:
    bool Seek(int from, long value);

    int index;
    const CRangeTable<long>* table;
    long first;
    long nextStart;
};
