/*
 * Keeps the index-tab sections in one table that threads share under g_PageTableLock; code lookups
 * walk it from the front, so the first section that holds a code wins.
 */
#include "layout/blocks/IndexRange.h"
#include "layout/blocks/PageTableLock.h"

CDynArray<CIndexRange*> g_IndexRanges;

int StoreIndexRange(CIndexRange* range, int index) {
    return StorePageTableEntry(g_IndexRanges, range, index, true);
}

void FreeIndexRanges() {
    CCriticalSectionLock lock(&g_PageTableLock);
    g_IndexRanges.DeleteAll();
    g_IndexRanges.Truncate(0);
}

int FindIndexRangeOfCode(unsigned code) {
    CCriticalSectionLock lock(&g_PageTableLock);
    // The null entry after the last section also ends the walk.
    for (int i = 0; i < g_IndexRanges.GetCount() && g_IndexRanges.At(i); ++i) {
        const CIndexRange& range = *g_IndexRanges.At(i);
        if (range.firstCode <= code && code <= range.lastCode)
            return i;
    }
    return kNoIndexRange;
}
