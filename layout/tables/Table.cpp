/*
 * Splits a rectangle into columns of equal width and fills them in turn from the names list.
 * FillTable drives the work: it calls CreateColumn for each column, and CTable's version picks the
 * kind of column and hands it to AddColumn, which links and fills it. The member madeColumn
 * carries the column back to FillTable, which reads it to learn whether one was made, and to
 * AddColumnRule, which may need its bottom.
 */
#include "layout/tables/Table.h"
#include "chardata/names/Item.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/Page.h"
#include "layout/tables/Column.h"
#include "layout/tables/Rule.h"
#include <algorithm>
#include <new>

namespace {

constexpr int kColumnRuleWidth = 2; // half a point

} // namespace

CTable_Base::CTable_Base(CPageElem* next, const RECT& r, CBookFormat* format)
    : format(format), halfGutter(format->gutterWidth / 2) {
    SetNext(next);
    rect = r;
}

void CTable_Base::GetColumnStep(POINT& step, int columns, RECT& column) {
    const int n = std::max(columns, 1);
    // Twice the halved gutter, not gutterWidth, so that an odd gutter loses one unit and the rule
    // stands exactly in the middle.
    const int gutter = 2 * halfGutter;
    // Three columns over 10000 with a gutter of 360 are (10000 - 720) / 3 = 3093 wide and 3453
    // apart; the 1 left over goes to the last column in FillTable.
    const int width = (column.right - column.left - gutter * (n - 1)) / n;
    column.right = column.left + width;
    step = {width + gutter, 0};
}

void CTable_Base::AddColumnRule(CDrawContext&, const RECT& column, int columnsLeft) {
    if (!format->SeparatesColumnsByLine())
        return;
    int bottom = column.bottom;
    // The rule can end where the last column ends instead of at the table's bottom. That is why
    // FillTable adds the rule after the column is filled.
    if (columnsLeft == 1 && format->MatchesLineToLastColumn() && madeColumn)
        bottom = madeColumn->Rect().bottom;
    const int x = column.left - halfGutter;
    AddChildFirst(new (std::nothrow) CRule(nullptr, kColumnRuleWidth, PS_SOLID, x, column.top, x, bottom));
}

void CTable_Base::FillTable(unsigned& firstCode, unsigned& lastCode, CItem*& cursor, CDrawContext& context,
                            int columns) {
    RECT column = rect;
    POINT step;
    GetColumnStep(step, columns, column);
    // lastCode comes in as the stop code and goes out as the last code placed. The copy gives
    // every column the same stop code after lastCode has been overwritten.
    const unsigned stopCode = lastCode;
    bool placedEntry = false;
    for (int left = columns; left > 0 && cursor; --left) {
        RECT area = column;
        // The last column takes what the division left over, so that it ends at the table's edge.
        if (left == 1)
            area.right = rect.right;
        // 0x110000 is one past the highest Unicode code point, so a columnFirst that still holds
        // it after the fill means that the column placed no entry.
        unsigned columnFirst = 0x110000, columnLast = stopCode;
        madeColumn = nullptr;
        cursor = CreateColumn(context, columnFirst, columnLast, left, area, cursor);
        // The first column gets no rule, as there is no column to its left.
        if (madeColumn && left != columns)
            AddColumnRule(context, area, left);
        if (madeColumn && columnFirst != 0x110000) {
            if (!placedEntry)
                firstCode = columnFirst;
            lastCode = columnLast;
            placedEntry = true;
        }
        OffsetRect(&column, step.x, step.y);
        // Without framed columns a block start ends the table, and the columns still left are not
        // made.
        if (cursor && cursor->type == ItemType::BlockStart && !format->FramesColumns())
            break;
    }
    madeColumn = nullptr;
}

CTable::CTable(CDrawContext& context, int columns, CPageElem* next, CItem*& cursor, const RECT& r,
               CBookFormat* format, unsigned& firstCode, unsigned& lastCode)
    : CTable_Base(next, r, format) {
    // FillTable calls the virtual CreateColumn, so it has to run here and not in the base
    // constructor, where CTable's version could not yet be reached.
    FillTable(firstCode, lastCode, cursor, context, columns);
}

CItem* CTable::CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int,
                            const RECT& column, CItem* cursor) {
    CColumn* made;
    if (format->FramesColumns())
        made = new (std::nothrow) CFramedIsoColumn(column, format, nullptr);
    else if (cursor && cursor->type == ItemType::BlockStart)
        return cursor;
    else
        made = new (std::nothrow) CTableColumn(nullptr, column, format);
    return AddColumn(context, made, 0, column, firstCode, lastCode, cursor);
}

CItem* CTable_Base::AddColumn(CDrawContext& context, CColumn* made, int framePen, const RECT& outer,
                              unsigned& firstCode, unsigned& lastCode, CItem* cursor) {
    if (!made)
        return cursor;
    if (framePen > 0)
        made->AddChildFirst(new (std::nothrow) CBoxRule(nullptr, framePen, PS_SOLID, outer));
    // The table spans the page's body, mirrored on an even page: its edges are the margins' edges.
    made->SetBody(rect);
    AddChildFirst(made);
    madeColumn = made;
    return made->Fill(context, firstCode, lastCode, cursor);
}

CTable* MakeNamesListTable(CPage& page, CBookFormat* format, CDrawContext& context, CItem*& cursor,
                           const RECT& r, int columns) {
    if (columns <= 0)
        return nullptr;
    // The page's codes are passed by reference: page.lastCode serves as the stop code while the
    // table fills and then holds the last code placed.
    CTable* table = new (std::nothrow)
        CTable(context, columns, nullptr, cursor, r, format, page.firstCode, page.lastCode);
    page.AddElementFirst(table);
    return table;
}
