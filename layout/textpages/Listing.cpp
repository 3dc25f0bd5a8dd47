/*
 * Sets the ListingLine items of the names list on a landscape page, in two framed columns. The
 * CListingPage constructor makes a CListing, which fills its halves from left to right through
 * CListingColumn::Fill. The cursor and the line counters are handed on from column to column, so
 * each one continues where the one before stopped, and the caller's cursor ends where the next
 * page starts. The page frame with its texts is added last.
 */
#include "layout/textpages/Listing.h"
#include "chardata/names/Item.h"
#include "layout/blocks/BlockHead.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include <new>

namespace {

constexpr unsigned short kLineFlags = 24;
// The listing page is landscape whatever the book's paper.
constexpr RECT kListingRect = {360, 360, 15480, 11880};
const wchar_t kListingNotice[] = L"Listing";

} // namespace

CListingColumn::CListingColumn(const RECT& outer, CBookFormat* format, CPageElem* next)
    : CFramedIsoColumn(outer, format, next) {}

CItem* CListingColumn::Fill(CDrawContext& context, int& line, int& lastLine, CItem* cursor) {
    BeginFill();
    while (cursor) {
        CItem* item = cursor;
        if (item->type == ItemType::PageBreak) {
            // The break itself is used up, so the next page starts with the item after it. The
            // flag tells CListing not to begin another column.
            endsPage = true;
            cursor = item->next;
            break;
        }
        // Any other kind of item ends the column and stays at the cursor for the caller.
        if (item->type != ItemType::ListingLine)
            break;
        CTextLine* text = new (std::nothrow) CTextLine(nullptr, item->Text(), item->length, fillArea,
                                                       FixedFont::CType, kLineFlags, 0, 0, 0, 0);
        // A line that the column refuses leaves the cursor and the counter alone, so the next
        // column sets the same item again.
        if (text && !AddToColumn(context, text, 0, true))
            break;
        cursor = item->next;
        // lastLine is the last line placed, while line is the number of the next one: three lines
        // placed from 10 on leave 12 and 13. An item whose text can't be allocated is counted but
        // does not become lastLine.
        if (text)
            lastLine = line;
        ++line;
    }
    EndFill();
    return cursor;
}

CListing::CListing(CDrawContext& context, CBookFormat* format, CItem*& cursor, int& line, int& lastLine) {
    rect = kListingRect;
    // The halves meet at (360 + 15480) / 2 = 7920, with no gutter between them, and are 7560 wide
    // each.
    const int middle = (rect.left + rect.right) / 2;
    const RECT halves[2] = {{rect.left, rect.top, middle, rect.bottom},
                            {middle, rect.top, rect.right, rect.bottom}};
    // The tail keeps the columns in reading order, left before right.
    CPageElem* tail = nullptr;
    for (const RECT& half : halves) {
        if (!cursor)
            break;
        CListingColumn* column = new (std::nothrow) CListingColumn(half, format, nullptr);
        if (!column)
            break;
        cursor = column->Fill(context, line, lastLine, cursor);
        if (tail)
            tail->SetNext(column);
        else
            child = column;
        tail = column;
        // After a page break in the left column the right half is not made.
        if (column->EndsPage())
            break;
    }
}

CListingPage::CListingPage(CItem*& cursor, int pageNumber, CBookFormat* format, HINSTANCE module,
                           CDrawContext& context, int first, const CBlockHead* blockHead)
    : CPage(format, module, pageNumber), firstLine(static_cast<unsigned short>(first)), lastLine(firstLine) {
    lastCode = 0;
    block = blockHead;
    if (format->ShowsRegistrationMarks())
        AddElementFirst(new (std::nothrow) CRegisterMark(*format));
    int line = first;
    // Starts at the first line, so a page on which no line was placed reports its first line as
    // its last.
    int last = first;
    CListing* listing = new (std::nothrow) CListing(context, format, cursor, line, last);
    lastLine = static_cast<unsigned short>(last);
    if (listing) {
        AddElementFirst(listing);
        // The page is empty when none of its columns holds anything; a listing that made no column
        // counts as empty too.
        empty = true;
        for (CPageElem* column = listing->Child(); column; column = column->GetNext())
            empty = empty && column->IsEmpty();
    }
    CPageFrame* frame = new (std::nothrow) CPageFrame(*format, module, nullptr, pageNumber);
    // Without a frame the page still keeps its listing.
    if (!frame)
        return;
    frame->SetSlotText(kListingNotice, FrameSlot::HeaderRight);
    frame->SetSlotFont(FrameSlot::HeaderRight, FixedFont::NameLine);
    frame->SetSlotText(blockHead ? blockHead->name : L"", FrameSlot::HeaderCenter);
    frame->SetSlotFont(FrameSlot::HeaderCenter, FixedFont::SubheadFont);
    frame->SetPrintedDate();
    frame->SetSlotFont(FrameSlot::RunningText, FixedFont::IsoPageNumber);
    frame->SetPageNumberText(L"#", L"#", FrameSlot::PageNumber);
    frame->SetSlotFont(FrameSlot::PageNumber, FixedFont::IsoPageNumber);
    // Called once the slots above have their texts and fonts.
    frame->CreateTextLines(context);
    AddElementFirst(frame);
}
