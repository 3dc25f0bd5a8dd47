#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
class CColumn;
class CPage;
struct CItem;

// A table of side-by-side columns across its rectangle, a full gutter apart, the first at the
// rectangle's left edge and the last at its right edge. Its children are the columns (newest first)
// and the rules between them.
class CTable_Base : public CPageElem {
public:
    // The format is borrowed and outlives the table.
    CTable_Base(CPageElem* next, const RECT& r, CBookFormat* format);

    // Narrows the rectangle (the table's) to the first of the columns and answers the step from
    // one column to the next.
    virtual void GetColumnStep(POINT& step, int columns, RECT& column);
    // A vertical rule half a gutter left of the column when the format separates columns by lines.
    virtual void AddColumnRule(CDrawContext& context, const RECT& column, int columnsLeft);
    // Makes and fills a column (see CColumn::Fill) in front of the children and answers the cursor
    // after it; madeColumn is left null when no column is made.
    virtual CItem* CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode,
                                int columnsLeft, const RECT& column, CItem* cursor) = 0;

    int HalfGutter() const { return halfGutter; }

protected:
    // Takes the column (null: none was made), puts it in front of the children and fills it from
    // cursor (see CColumn::Fill); with a pen above 0, a box of that pen around outer goes in front
    // of the column's own children first. Answers the cursor after the column.
    CItem* AddColumn(CDrawContext& context, CColumn* made, int framePen, const RECT& outer,
                     unsigned& firstCode, unsigned& lastCode, CItem* cursor);
    // Fills up to columns columns from cursor; the first and last code become those of the first
    // and last entry placed (left as they are without one).
    void FillTable(unsigned& firstCode, unsigned& lastCode, CItem*& cursor, CDrawContext& context,
                   int columns);

    CBookFormat* format; // borrowed
    int halfGutter;
    CColumn* madeColumn = nullptr; // borrowed: the column the last CreateColumn made
};

// The names-list table of a book page.
class CTable : public CTable_Base {
public:
    CTable(CDrawContext& context, int columns, CPageElem* next, CItem*& cursor, const RECT& r,
           CBookFormat* format, unsigned& firstCode, unsigned& lastCode);

    // A framed ISO column when the format frames columns; otherwise none on a BlockStart item (a
    // block never starts in a later column), else a names-list column.
    CItem* CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int columnsLeft,
                        const RECT& column, CItem* cursor) override;
};

// A table of the columns in front of the page's elements, filled from cursor over the rectangle; the
// page's first and last code become those of its entries. Answers the table (borrowed: the page owns
// it); null, and no table, for no columns.
CTable* MakeNamesListTable(CPage& page, CBookFormat* format, CDrawContext& context, CItem*& cursor,
                           const RECT& r, int columns);
