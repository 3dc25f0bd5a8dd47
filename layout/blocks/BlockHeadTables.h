#pragma once
#include "core/containers/DynArray.h"
#include "layout/blocks/BlockHead.h"
#include "layout/blocks/PageTableLock.h"

// The blocks of the current book in order, null-terminated, owned; guarded by g_PageTableLock (this
// header brings the lock's initialiser to every file that reads the tables). While no names list is
// loaded the readers fill it from the built-in block table when it is empty.
extern CDynArray<CBlockHead*> g_BlockHeads;
// The built-in block table's blocks for the Index view, owned, built on first use; guarded by
// g_PageTableLock.
extern CDynArray<CBlockHead*> g_IndexBlockHeads;

// Where g_BlockHeads takes its blocks from.
struct BlockHeadSource {
    enum Value {
        Builtin,   // no names list: the built-in block table
        NamesList, // the layout run of the loaded names list, through StoreBlockHead
    };
};

// Called by the book model when a names list comes or goes, after the pages and page makers that
// borrow the old heads are gone: a change of source frees g_BlockHeads. The first StoreBlockHead of a
// run also makes the names list the source, so built-in heads never outlive the start of a run.
void SetBlockHeadSource(BlockHeadSource::Value source);

// Stores the head (taken) at the index, the head there deleted, or appends it when the index is past
// the end; see StorePageTableEntry. Returns the index after the stored head.
int StoreBlockHead(CBlockHead* head, int index);
// Deletes every head of the table (g_BlockHeads or g_IndexBlockHeads) and empties it.
void FreeBlockHeads(CDynArray<CBlockHead*>& table);

// Try readers: one try of g_PageTableLock and up to kPageTableRetries more; 0 while it stays busy.
// The number of heads before the first null entry.
int GetBlockHeadCount();
int GetIndexBlockHeadCount();

// Blocking readers: they wait for the lock. Every answer is borrowed from its table; null past the end.
CBlockHead* GetBlockHead(int index);
CBlockHead* GetIndexBlockHead(int index);
// The last head at index 1 or later, null when the book has fewer than two blocks.
CBlockHead* GetLastBlockHead();
// The first block that holds the code.
CBlockHead* FindBlockHeadOfCode(unsigned code);
