#pragma once
#include "core/sets/Set.h"
#include <cstdint>
#include <windows.h>

struct CParseContext;

// What a names-list item holds.
struct ItemType {
    enum Value {
        BlockName = 0,
        BlockStart = 1, // first code of a block header, as hex text
        BlockEnd = 2,   // last code of a block header, as hex text
        Subhead = 3,
        CharCode = 5, // code of a character entry, as hex text
        CharName = 6,
        Alias = 7,
        CrossRef = 8,     // inside a character entry
        BareCrossRef = 9, // outside a character entry
        Comment = 10,     // and every other secondary line
        Notice = 13,
        Title = 14,
        Subtitle = 15,
        CompatDecomposition = 16,
        CanonDecomposition = 17,
        SkippedTitle = 18, // title or subtitle kept while the title section is not shown
        Sidebar = 19,
        Empty = 20,      // head of a list that holds nothing; what an iterator reports at the end
        LoadedHead = 21, // head of a list that holds items
        PageBreak = 22,  // block header without text
        IndexTab = 23,
        Variation = 24,
        Generated = 25, // headings of variation summaries
        ListingLine = 26,
        ListingHead = 27,
    };
};

// The longest text an item holds, in UTF-16 units.
constexpr int kMaxItemLength = 32767;

// One line, or one field of a line, of a names list. The text follows the header directly in the
// names-list arena and always ends with a NUL, also when it is empty.
struct CItem {
    std::uint16_t type;  // an ItemType
    std::int16_t length; // UTF-16 units without the NUL
    CItem* next;         // null at the end of the chain

    const wchar_t* Text() const { return reinterpret_cast<const wchar_t*>(this + 1); }

    // A new item linked right after this one (it takes over this item's next); null when the arena
    // is exhausted. Without an arena they throw CExcept IDS_EXCEPTION_ERROR. A text longer than
    // kMaxItemLength units is cut to what fits, never between the two halves of a surrogate pair; given a
    // context, the cut is reported with IDS_LINE_TOO_LONG and code as %a.
    CItem* InsertAfter(int type, const wchar_t* text);
    CItem* InsertAfterN(int type, const wchar_t* text, int length, CParseContext* context = nullptr,
                        unsigned code = kNoCodePoint);
};

// The bytes an item with a text of length units takes from the arena: the header, then the text and
// its NUL rounded up so that the next header is aligned as a header must be.
constexpr SIZE_T ItemSize(int length) {
    return sizeof(CItem) + (static_cast<SIZE_T>(length + 1) * sizeof(wchar_t) + alignof(CItem) - 1) /
                               alignof(CItem) * alignof(CItem);
}

// The length an item keeps of a text of length units that starts with text.
int FittingItemLength(const wchar_t* text, int length);

// A new item in g_NamelistArena holding length units of text (-1: up to its NUL), cut as
// InsertAfterN says; null when the arena cannot hold it. Without an arena it throws CExcept
// IDS_EXCEPTION_ERROR.
CItem* MakeItem(CItem* next, int type, const wchar_t* text, int length = -1);

// Inserts after the item a Comment whose text is the label followed by the number right-aligned in
// 8 places with ',' between groups of three digits; returns the new item.
CItem* AppendCountComment(const wchar_t* label, CItem* after, int number);

// Inserts after the item a Generated item holding length units of text, or the string resource
// stringId when text is null or empty; returns the new item, null when the arena is exhausted.
CItem* AppendGeneratedItem(int length, const wchar_t* text, CItem* after, int stringId);

// The CharCode item of code among the entries from first on, which come in code order (their codes
// may be written in hex-digit glyphs); null when the list has no entry of that code.
CItem* FindCodeItem(CItem* first, unsigned code);
