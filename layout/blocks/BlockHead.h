#pragma once
#include "chardata/names/Item.h"
#include "layout/format/BookFormat.h"

// A block of the book: a name and an inclusive range of code points.
class CBlockHead {
public:
    // The block header at the cursor: a BlockName item gives the name (borrowed from the names
    // list), a BlockStart item the first code, a BlockEnd item the last code and ends the walk with the
    // cursor past it; any other item ends the walk with the cursor on it. Blocks whose charts are
    // drawn a whole 16-code column at a time end at the end of their last column.
    CBlockHead(CItem*& cursor, const CBookFormat& format);
    // A copy of the first length units of name (which need not end with a NUL), owned.
    CBlockHead(const wchar_t* name, int length, unsigned firstCode, unsigned lastCode);
    ~CBlockHead();
    CBlockHead(const CBlockHead&) = delete;
    CBlockHead& operator=(const CBlockHead&) = delete;

    bool HasName() const { return nameLength > 0; }
    bool Contains(unsigned code) const { return firstCode <= code && code <= lastCode; }

    int nameLength = 0;        // UTF-16 units
    const wchar_t* name = L""; // NUL-terminated; owned only when ownsName
    unsigned firstCode = kNoCodePoint;
    unsigned lastCode = 0;
    bool ownsName = false;
};

// Whether the chart of a block that ends at the code runs on to the end of the code's 16-code
// column: ideographs and seal script unless multi-column Han charts are on, and surrogates, private
// use and Hangul syllables always.
bool IsChartedToColumnEnd(unsigned lastCode, bool multiColumnHan);
