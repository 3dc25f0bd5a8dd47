/*
 * Takes a run of Sidebar items off the names list and sets them as lines in the page margin. The
 * constructor makes the lines on the column's rectangle, SetRect picks the margin, and the lines
 * get their places there when GetBounds first runs, because their heights need a drawing context.
 */
#include "layout/tables/SideBar.h"
#include "chardata/names/Item.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include <algorithm>
#include <new>

CSideBar::CSideBar(CPageElem* next, CItem*& cursor, const CBookFormat& format, const RECT& body,
                   const RECT& column)
    : item(cursor), format(format), body(body), placed(false), linesBottom(column.top) {
    SetNext(next);
    CPageElem* last = nullptr;
    // The caller's cursor itself moves on, while item was copied from it before and keeps the
    // start of the run. An item whose line can't be allocated is still passed over.
    for (; cursor && cursor->type == ItemType::Sidebar; cursor = cursor->next) {
        CTextLine* line = new (std::nothrow)
            CTextLine(nullptr, cursor->Text(), cursor->length, column, FixedFont::CodePoint,
                      LineAlign::Baseline, format.maxLineHeight, format.lineSpacing[2], 0, 0);
        if (!line)
            continue;
        if (last)
            last->SetNext(line);
        else
            child = line;
        last = line;
    }
    SetRect(column);
}

void CSideBar::SetRect(const RECT& column) {
    const int g = format.gutterWidth / 2;
    // With a body from 1000 to 9000, a column from 1000 to 5000 is 0 from the left and 4000 from
    // the right, so the bar spans 333 to 1000. A tie goes to the left margin.
    const int toLeft = column.left - body.left, toRight = body.right - column.right;
    rect = column;
    if (toLeft <= toRight) {
        rect.left = body.left / 3;
        rect.right = body.left;
    } else {
        rect.left = body.right + g;
        rect.right = body.right + (format.paperWidth - body.right) * 2 / 3;
    }
    // The lines and linesBottom keep their old values until the next GetBounds places them again.
    placed = false;
}

void CSideBar::Draw(CDrawContext& context, const RECT& clip) {
    RECT bounds;
    // Called to place the lines; the bounds themselves are not used here.
    GetBounds(context, bounds);
    CPageElem::Draw(context, clip);
}

void CSideBar::GetBounds(CDrawContext& context, RECT& out) {
    if (!placed) {
        int top = rect.top;
        for (CPageElem* line = child; line; line = line->GetNext()) {
            RECT place = {rect.left, top, rect.right, rect.bottom};
            line->SetRect(place);
            RECT bounds;
            line->GetBounds(context, bounds);
            top = bounds.bottom;
        }
        linesBottom = top;
        placed = true;
    }
    out = rect;
    out.bottom = out.top;
}
