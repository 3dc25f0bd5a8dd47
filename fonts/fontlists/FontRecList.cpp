/*
 * Keeps the references of a combined font list in step with its entries: adding takes one,
 * removing or emptying gives it back, and a record can be added only once. Finding and removing
 * start at the shared cursor, so their answers depend on earlier finds, while adding and swapping
 * search the whole list.
 */
#include "fonts/fontlists/FontRecList.h"

namespace {

int IndexFrom(const CFontRecList& list, const CFontRec* record, int from) {
    for (int i = from < 0 ? 0 : from; i < list.records.GetCount(); ++i)
        if (list.records.At(i) == record)
            return i;
    return -1;
}

} // namespace

CFontRecList::~CFontRecList() {
    ReleaseFontRecs(*this);
}

void ReleaseFontRecs(CFontRecList& list) {
    for (int i = 0; i < list.records.GetCount(); ++i)
        list.records.At(i)->Release();
    list.records.Truncate(0);
    list.cursor = 0;
}

// The whole list is searched, not only from the cursor: a record before the cursor held twice would
// be released twice.
int AddFontRec(CFontRec* record, CFontRecList& list) {
    if (!record)
        throw CNullPointerException();
    if (IndexFrom(list, record, 0) >= 0)
        return -1;
    record->AddReference();
    return list.records.Add(record);
}

int FindFontRec(CFontRecList& list, const CFontRec* record) {
    int index = IndexFrom(list, record, list.cursor);
    if (index < 0)
        return -1;
    // A match at index 2 moves the cursor to 3, so the next search for the same record misses it
    // unless the cursor or the order changes.
    list.cursor = index + 1;
    return list.cursor;
}

bool SwapFontRecs(CFontRecList& list, const CFontRec* a, const CFontRec* b) {
    int i = IndexFrom(list, a, 0);
    int j = IndexFrom(list, b, 0);
    if (i < 0 || j < 0)
        return false;
    if (i != j)
        list.records.Swap(i, j);
    return true;
}

bool RemoveFontRec(CFontRecList& list, const CFontRec* record) {
    int index = IndexFrom(list, record, list.cursor);
    if (index < 0)
        return false;
    list.records.At(index)->Release();
    list.records.RemoveAt(index, 1);
    return true;
}
