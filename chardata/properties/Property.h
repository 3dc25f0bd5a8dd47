#pragma once
#include "core/sets/BitSet.h"
#include "core/containers/KeywordList.h"
#include "core/containers/RangeTable.h"
#include "core/sets/ReferenceCountedObject.h"

// An enumerated character property: a range table from code point to value, and the names of the
// values. A value is the value of a name's entry, not its position; a value without a name is
// allowed and shows as an empty text.
//
// Readers fill a property in ascending code-point order: writing at a code point first gives the
// gap since the last write the default value.
class CProperty : public CRangeTable<long>, public CReferenceCountedObject {
public:
    // names is copied; the caller keeps its list. The list's own name is the property's name.
    CProperty(const CKeywordList& names, long defaultValue);
    // The default is the number of names: a value that has no name.
    explicit CProperty(const CKeywordList& names);
    CProperty(const CProperty&) = delete;
    CProperty& operator=(const CProperty&) = delete;
    ~CProperty() override;

    const wchar_t* GetName() const { return valueNames->GetListName(); }
    const CKeywordList& GetValueNames() const { return *valueNames; }
    // The first name, in the list's sorted order, of the value (borrowed); null when it has none.
    const wchar_t* GetValueName(long value) const;

    // The first code point not yet written.
    long GetNextCode() const { return nextCode; }
    // Writes value from c on. With fillGap the code points from the next code up to c get the
    // default first; the second line of a UnicodeData range leaves the gap to the first line's
    // values.
    void WriteFrom(long c, long value, bool fillGap = true);
    // Writes value over [first, end), the gap since the next code getting the default first.
    void WriteRun(long first, long end, long value);
    // The default from the next code to the end of the code space.
    void Finish();
    // No ranges; the next code is 0 again.
    void Empty();

private:
    void FillGapTo(long c);

    CKeywordList* valueNames; // owned
    long nextCode;
};

// A new set (the caller's reference) of every code point that table answers value for. Works on
// any range table: properties and font ranges alike.
CBitSet* BuildValueSet(CRangeTable<long>* table, long value);

// Releases the set the holder points to (if any) and empties the holder.
inline void ReleaseSetHolder(CBitSet** holder) {
    ReleaseReference(*holder);
}
