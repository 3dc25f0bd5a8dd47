/*
 * Turns the items of a names list into text lines until the column is full, a page break is met or
 * an item that is not running text turns up. FillText runs the loop and asks two virtual methods
 * for the Title and Subtitle lines, so that CBlockColumn can put a block's name and range there
 * without a loop of its own. The cursor it answers is where filling goes on, which may lie before
 * the item that did not fit.
 */
#include "layout/textpages/TextColumn.h"
#include "chardata/names/Item.h"
#include "core/text/Modules.h"
#include "layout/blocks/BlockHead.h"
#include "layout/elements/TextLabel.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <cwchar>
#include <new>

namespace {

constexpr unsigned short kTextFlags = 24;
constexpr int kSubtitleGap = 20;

CTextLine* NewLine(const wchar_t* text, int length, const RECT& r, FontId font, short maxHeight = 0,
                   short spacing = 0) {
    return new (std::nothrow) CTextLine(nullptr, text, length, r, font, kTextFlags, maxHeight, spacing, 0, 0);
}

} // namespace

CTextColumn::CTextColumn(CPageElem* next, const RECT& r, CBookFormat* format)
    : CTableColumn(next, r, format) {}

CTextLine* CTextColumn::CreateHeadingLine(const wchar_t* text, int length, const RECT& r) {
    return NewLine(text, length, r, FixedFont::BlockHeader);
}

CTextLine* CTextColumn::CreateSubheadLine(const wchar_t* text, int length, const RECT& r) {
    // Only this copy moves down, not the fill area itself. The gap is left out at the top of the
    // column and cut at its foot: with top 1000 and bottom 1010 the line starts at 1010.
    RECT below = r;
    if (fillArea.top > rect.top)
        below.top = std::min(below.top + kSubtitleGap, below.bottom);
    return NewLine(text, length, below, FixedFont::SubheadFont);
}

CItem* CTextColumn::FillText(CDrawContext& context, CItem* cursor) {
    BeginFill();
    const int paragraph = format->lineSpacing[1];
    CItem* groupStart = nullptr; // the subhead waiting for the lines it announces
    while (cursor) {
        CItem* item = cursor;
        // Where the next column starts if this item does not fit. When a comment after a subhead
        // does not fit, the cursor goes back to the subhead, so both move on together.
        CItem* resume = groupStart ? groupStart : item;
        CTextLine* line = nullptr;
        bool closesGroup = true;
        int spacing = paragraph;
        switch (item->type) {
        case ItemType::Subhead:
            if (fillArea.top > rect.top)
                fillArea.top = std::min(fillArea.top + format->subheadSpacing, fillArea.bottom);
            line = NewLine(item->Text(), item->length, fillArea, FixedFont::SubheadFont);
            spacing += format->subheadSpacing / 2;
            closesGroup = false;
            break;
        case ItemType::Comment:
            line = NewLine(item->Text(), item->length, fillArea, FixedFont::OtherLine, format->maxLineHeight,
                           format->lineSpacing[2]);
            break;
        case ItemType::Notice:
            line = NewLine(item->Text(), item->length, fillArea, FixedFont::PageNumber);
            break;
        case ItemType::SkippedTitle:
            // The continue bypasses the advance below the switch, so the loop relies on
            // SkipHeaderNode having moved cursor itself when it answers true.
            if (SkipHeaderNode(cursor, false))
                continue;
            line = CreateHeadingLine(item->Text(), item->length, fillArea);
            break;
        case ItemType::Title:
            line = CreateHeadingLine(item->Text(), item->length, fillArea);
            break;
        case ItemType::Subtitle:
            line = CreateSubheadLine(item->Text(), item->length, fillArea);
            break;
        case ItemType::PageBreak:
            // The break is used up here; the default case instead leaves its item at the cursor
            // for the caller.
            cursor = item->next;
            goto done;
        default: // BlockStart and every item that is not running text
            goto done;
        }
        cursor = item->next;
        // An item without a line is passed over, and a waiting subhead goes on waiting.
        if (!line)
            continue;
        if (!AddToColumn(context, line, spacing, closesGroup)) {
            cursor = resume;
            goto done;
        }
        // In a run of subheads resume is already the first one, so the whole run stays with the
        // line that ends it.
        groupStart = closesGroup ? nullptr : resume;
    }
done:
    EndFill();
    return cursor;
}

CBlockColumn::CBlockColumn(CPageElem* next, const RECT& r, CBookFormat* format, const CBlockHead& block)
    : CTextColumn(next, r, format), block(block), name(nullptr), rangeText() {
    const size_t length = wcslen(block.name);
    name = new (std::nothrow) wchar_t[length + 1];
    if (name)
        wcscpy(name, block.name);
    // At most 99 characters go into the zeroed array of 100, so even a cut text ends in a null.
    // Without a pattern the range stays empty.
    wchar_t* pattern = CTextLabel::NewResourceText(g_ResourceModule, IDS_RANGE_PATTERN);
    if (pattern)
        _snwprintf(rangeText, 99, pattern, block.firstCode, L'\u2013', block.lastCode);
    delete[] pattern;
}

CBlockColumn::~CBlockColumn() {
    delete[] name;
}

CTextLine* CBlockColumn::CreateHeadingLine(const wchar_t*, int, const RECT& r) {
    return name ? NewLine(name, static_cast<int>(wcslen(name)), r, FixedFont::BlockHeader) : nullptr;
}

CTextLine* CBlockColumn::CreateSubheadLine(const wchar_t*, int, const RECT& r) {
    return CTextColumn::CreateSubheadLine(rangeText, static_cast<int>(wcslen(rangeText)), r);
}
