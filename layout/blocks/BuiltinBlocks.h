#pragma once
#include "core/containers/DynArray.h"
#include "layout/blocks/BlockHead.h"
#include "resources/ResourceIds.h"

// The block table built into the program gives the blocks when no names list is loaded and those of
// the Index view. Row i is named by string IDS_BLOCK_FIRST + i.
constexpr int kBuiltinBlockCount = 419;
static_assert(IDS_BLOCK_SENTINEL == IDS_BLOCK_FIRST + kBuiltinBlockCount, "one name per row");

// The size of each row in 16-code columns, then a sentinel row that only marks the end. The rows follow
// one another from U+0000 and add up to 0x110000 codes; no row crosses a multiple of 256 unless it
// runs from one to another, so a block that would is split into rows of the same or a shortened name.
extern const unsigned short g_BuiltinBlocks[kBuiltinBlockCount + 1];

// Appends a head for every block of the built-in table, named from the resource module: unassigned
// rows (named like IDS_BLOCK_UNASSIGNED in its first four units) are left out and a row that continues the
// block of the head before it (the same name without regard to case, or that name shortened) extends that
// head. Answers kBuiltinBlockCount.
int BuildBuiltinBlockHeads(CDynArray<CBlockHead*>& table);
