#pragma once
#include "core/containers/DynArray.h"
#include "layout/blocks/PageTableLock.h"

// One index-tab section of the book: an inclusive range of code points. The last section of a run
// ends at 0x10FFFF.
struct CIndexRange {
    unsigned firstCode;
    unsigned lastCode;
};

// The index-tab sections of the book in order, null-terminated, owned; guarded by g_PageTableLock.
extern CDynArray<CIndexRange*> g_IndexRanges;

// The answer of FindIndexRangeOfCode when no section holds the code.
constexpr int kNoIndexRange = 0xFFFD;

// Stores the range (taken) at the index, the range there deleted, or appends it when the index is
// past the end; see StorePageTableEntry. Returns the index after the stored range.
int StoreIndexRange(CIndexRange* range, int index);
// Deletes every range and empties the table.
void FreeIndexRanges();
// The index of the first section that holds the code, or kNoIndexRange; waits for the lock.
int FindIndexRangeOfCode(unsigned code);
