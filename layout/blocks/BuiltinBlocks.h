#pragma once
#include "core/containers/DynArray.h"
#include "layout/blocks/BlockHead.h"

// The block table built into the program gives the blocks when no names list is loaded and those of
// the Index view.
constexpr int kBuiltinBlockCount = 419;
// Row i is named by string kFirstBlockNameId + i; string kFirstBlockNameId + kBuiltinBlockCount names
// the sentinel row.
constexpr int kFirstBlockNameId = 0;
// A row whose name begins with the first four units of this string ("Unas") is an unassigned stretch.
constexpr int kUnassignedBlockNameId = 1112;

// The size of each row in 16-code columns, then a sentinel row that only marks the end. The rows follow
// one another from U+0000 and add up to 0x110000 codes; none crosses a multiple of 256, so a block that
// would is split into rows of the same or a shortened name.
extern const unsigned short g_BuiltinBlocks[kBuiltinBlockCount + 1];

// Appends a head for every block of the built-in table, named from the resource module: unassigned
// rows are left out and a row that continues the block of the head before it (the same name without
// regard to case, or that name shortened) extends that head. Answers kBuiltinBlockCount.
int BuildBuiltinBlockHeads(CDynArray<CBlockHead*>& table);
