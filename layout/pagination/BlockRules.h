#pragma once
#include <windows.h>

class CBlockHead;
class CBookFormat;
struct CItem;

// The rules by which the layout run picks and charts the blocks of a names list.

// The next block header from the cursor as a new head (the caller's), the cursor moved past it; a
// block that ends in a range the view word hides and holds nothing but noncharacters is passed over.
// Null at the end of the list.
CBlockHead* NextBlockHead(CItem*& cursor, const CBookFormat& format, DWORD viewFlags);

// Whether the code lies in a large range whose view bit is clear: the CJK unified ideographs when
// all of bits 6-10 are clear or its own bit is, surrogates, private use (also the private-use
// planes), Hangul syllables, Tangut, seal script, and noncharacters without empty charts.
bool IsHiddenByViewFlags(DWORD viewFlags, unsigned code);

// When every entry up to the next block holds a noncharacter, the code is one too and empty charts
// are off, moves the cursor to the next BlockStart (or the end) and answers true; otherwise leaves it.
bool SkipNoncharacterBlock(CItem*& cursor, unsigned code, DWORD viewFlags);

// Whether a block of first..last is shown on combined chart-and-list pages: the combination is on,
// the style is not the ISO one, the block has fewer than 64 codes and ends at the end of a column.
bool IsCombinationBlock(DWORD viewFlags, unsigned lastCode, unsigned firstCode);
