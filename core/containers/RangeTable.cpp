/*
 * Looks up, edits and walks a map held in two parallel arrays, starts and values, which are
 * changed together so that an index means the same range in both. Lookup and SearchStarts each try
 * an index found before and fall back to a binary search. SetValueForSet hands runs of members to
 * SetRange, which builds on two SetFrom calls. CRangeTableIter keeps copies of the bounds it read,
 * so it must be positioned again after the table changes.
 */
#include "core/containers/RangeTable.h"

template <class T> T CRangeTable<T>::Lookup(long c) {
    if (c < 0)
        throw CIndexOutOfRangeException(c);
    int n = this->starts.GetCount();
    if (n == 0)
        return this->defaultValue;
    int range = this->lastRange;
    // The cached index may be stale after an edit, so it is checked against the current starts;
    // the last range has no next start to check and goes through SearchStarts.
    if (range < 0 || range >= n - 1 || c < this->starts.At(range) || c >= this->starts.At(range + 1)) {
        range = SearchStarts(c);
        this->lastRange = range;
    }
    if (range >= 0 && this->values.At(range) != this->kNoValue)
        return this->values.At(range);
    return this->defaultValue;
}

template <class T> int CRangeTable<T>::SearchStarts(long c) {
    int last = this->starts.GetCount() - 1;
    if (last < 0)
        throw CIndexOutOfRangeException(c);
    int cached = this->starts.GetCurrent();
    if (cached >= 0 && cached < last && this->starts.At(cached) <= c && c < this->starts.At(cached + 1))
        return cached;
    int lo = 0;
    int hi = last;
    while (lo < hi) {
        // Rounding up keeps lo = mid moving when hi is lo + 1. With starts 0, 10, 20 and c = 15,
        // mid is 1 (lo becomes 1), then 2 (hi becomes 1), giving range 1.
        int mid = (lo + hi + 1) / 2;
        if (c < this->starts.At(mid))
            hi = mid - 1;
        else
            lo = mid;
    }
    int found = hi == 0 && c < this->starts.At(0) ? -1 : hi;
    this->starts.SetCurrent(found);
    return found;
}

template <class T> void CRangeTable<T>::InsertRange(int at, long start, T value) {
    this->starts.InsertAt(at, start);
    this->values.InsertAt(at, value);
}

template <class T> void CRangeTable<T>::RemoveRanges(int at, int n) {
    this->starts.RemoveAt(at, n);
    this->values.RemoveAt(at, n);
}

template <class T> void CRangeTable<T>::SetFrom(long first, T value) {
    // The default is stored as kNoValue, so such ranges follow a later SetDefault.
    T v = value == this->defaultValue ? this->kNoValue : value;
    int n = this->starts.GetCount();
    if (n == 0 && first > 0)
        InsertRange(n++, 0, this->kNoValue);
    if (n == 0 || (this->starts.At(n - 1) < first && this->values.At(n - 1) != v)) {
        InsertRange(n, first, v);
        return;
    }
    int d = SearchStarts(first);
    // The range that holds v from first on.
    int held = d;
    if (d >= 0 && this->starts.At(d) == first)
        this->values.At(d) = v;
    else if (d < 0 || this->values.At(d) != v)
        InsertRange(held = d + 1, first, v);
    if (!this->bulk && held + 1 < this->starts.GetCount() && this->values.At(held + 1) == v)
        RemoveRanges(held + 1, 1);
}

template <class T> void CRangeTable<T>::SetRange(long first, long end, T value) {
    if (first >= end)
        throw CIndexOutOfRangeException(end);
    T old = Lookup(end);
    // Without bulk, setting [2, 5) to B over starts 0:A, 10:B would merge 10 into 2, and the A put
    // back at 5 would then run on past 10.
    this->bulk = true;
    SetFrom(first, value);
    this->bulk = false;
    int n = this->starts.GetCount();
    int at = 0;
    while (at < n && this->starts.At(at) <= first)
        ++at;
    int run = 0;
    while (at + run < n && this->starts.At(at + run) <= end)
        ++run;
    if (run > 0)
        RemoveRanges(at, run);
    SetFrom(end, old);
}

template <class T> void CRangeTable<T>::SetValueForSet(const CBitSet& set, T value) {
    for (unsigned b = set.FirstMember(0, kLastCodePoint); b <= kLastCodePoint;) {
        unsigned c = set.FirstNonMember(b, kLastCodePoint);
        SetRange(b, c, value);
        if (c > kLastCodePoint)
            break;
        b = set.FirstMember(c, kLastCodePoint);
    }
}

template class CRangeTable<long>;

CRangeTableIter::CRangeTableIter(const CRangeTable<long>& table, int index)
    : index(index), table(&table), first(-1), nextStart(-1) {
    LoadBounds();
}

bool CRangeTableIter::Seek(int from, long value) {
    int n = table->GetRangeCount();
    for (index = from < 0 ? 0 : from; index < n; ++index) {
        // GetRangeValue turns kNoValue into the default, so a search for the default finds those
        // ranges too.
        if (table->GetRangeValue(index) == value) {
            LoadBounds();
            return true;
        }
    }
    first = nextStart = -1;
    return false;
}

bool CRangeTableIter::FindFirst(const CRangeTable<long>& rangeTable, long value) {
    table = &rangeTable;
    return Seek(0, value);
}

bool CRangeTableIter::FindNext(long value) {
    return Seek(index + 1, value);
}

void CRangeTableIter::LoadBounds() {
    int n = table->GetRangeCount();
    first = nextStart = -1;
    if (n == 0 || index >= n)
        return;
    if (index < 0) {
        if (table->GetStart(0) > 0) {
            first = 0;
            nextStart = table->GetStart(0);
        }
        return;
    }
    first = table->GetStart(index);
    if (index + 1 < n)
        nextStart = table->GetStart(index + 1);
}
