/*
 * Keeps two owned tables of block heads, one for the book and one for the index, filled from the
 * built-in blocks when a reader finds them unfilled. The book table refills only while the source
 * is Builtin; StoreBlockHead switches it to the names list. Functions nest their locking, so the
 * lock must be re-enterable by its thread. Returned heads are borrowed and stay valid only until
 * their table frees or replaces them.
 */
#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/BuiltinBlocks.h"
#include "layout/blocks/PageTableLock.h"

CDynArray<CBlockHead*> g_BlockHeads;
CDynArray<CBlockHead*> g_IndexBlockHeads;

namespace {

// Both under g_PageTableLock.
BlockHeadSource::Value source = BlockHeadSource::Builtin;
bool builtinHeadsHeld = false; // g_BlockHeads holds the built-in table's heads

// A null first entry counts as unfilled, since readers stop at the first null.
bool IsUnfilled(const CDynArray<CBlockHead*>& table) {
    return table.IsEmpty() || !table.At(0);
}

// Under the lock.
CDynArray<CBlockHead*>& BookHeads() {
    if (source == BlockHeadSource::Builtin && IsUnfilled(g_BlockHeads)) {
        FreeBlockHeads(g_BlockHeads);
        // Must follow FreeBlockHeads, which clears this flag for g_BlockHeads.
        builtinHeadsHeld = true; // also for the heads already built when the build throws
        BuildBuiltinBlockHeads(g_BlockHeads);
    }
    return g_BlockHeads;
}

CDynArray<CBlockHead*>& IndexHeads() {
    if (IsUnfilled(g_IndexBlockHeads)) {
        FreeBlockHeads(g_IndexBlockHeads);
        BuildBuiltinBlockHeads(g_IndexBlockHeads);
    }
    return g_IndexBlockHeads;
}

// Entries A, B, null, C count as 2.
int CountHeads(const CDynArray<CBlockHead*>& table) {
    int count = 0;
    while (count < table.GetCount() && table.At(count))
        ++count;
    return count;
}

CBlockHead* HeadAt(const CDynArray<CBlockHead*>& table, int index) {
    return index >= 0 && index < table.GetCount() ? table.At(index) : nullptr;
}

} // namespace

void SetBlockHeadSource(BlockHeadSource::Value newSource) {
    CCriticalSectionLock lock(&g_PageTableLock);
    if (newSource != source)
        FreeBlockHeads(g_BlockHeads);
    source = newSource;
}

int StoreBlockHead(CBlockHead* head, int index) {
    CCriticalSectionLock lock(&g_PageTableLock);
    // Only the first store after a built-in fill frees the table; later ones find the flag clear
    // and keep the heads stored before them.
    if (builtinHeadsHeld)
        FreeBlockHeads(g_BlockHeads);
    source = BlockHeadSource::NamesList;
    return StorePageTableEntry(g_BlockHeads, head, index, true);
}

void FreeBlockHeads(CDynArray<CBlockHead*>& table) {
    CCriticalSectionLock lock(&g_PageTableLock);
    table.DeleteAll();
    table.Truncate(0);
    if (&table == &g_BlockHeads)
        builtinHeadsHeld = false;
}

// A result of 0 can mean a busy lock as well as an empty table.
int GetBlockHeadCount() {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    return lock.RetryEnter(kPageTableRetries) ? CountHeads(BookHeads()) : 0;
}

int GetIndexBlockHeadCount() {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    return lock.RetryEnter(kPageTableRetries) ? CountHeads(IndexHeads()) : 0;
}

CBlockHead* GetBlockHead(int index) {
    CCriticalSectionLock lock(&g_PageTableLock);
    return HeadAt(BookHeads(), index);
}

CBlockHead* GetIndexBlockHead(int index) {
    CCriticalSectionLock lock(&g_PageTableLock);
    return HeadAt(IndexHeads(), index);
}

CBlockHead* GetLastBlockHead() {
    CCriticalSectionLock lock(&g_PageTableLock);
    // BookHeads may fill the table here, so it must run before g_BlockHeads is read directly.
    int count = CountHeads(BookHeads());
    return count > 1 ? g_BlockHeads.At(count - 1) : nullptr;
}

// Scans in table order, so the earlier head wins where ranges overlap.
CBlockHead* FindBlockHeadOfCode(unsigned code) {
    CCriticalSectionLock lock(&g_PageTableLock);
    CDynArray<CBlockHead*>& heads = BookHeads();
    for (int i = 0; i < heads.GetCount() && heads.At(i); ++i)
        if (heads.At(i)->Contains(code))
            return heads.At(i);
    return nullptr;
}
