#pragma once
#include "layout/tables/Column.h"

class CBlockHead;
class CTextLine;

// A column of running text: the comments, notices, titles and subheads at the head of a names list.
// A subhead is kept in the column of the lines that follow it.
class CTextColumn : public CTableColumn {
public:
    CTextColumn(CPageElem* next, const RECT& r, CBookFormat* format);

    // Places items from cursor on while they fit; answers the cursor after the last item taken.
    CItem* FillText(CDrawContext& context, CItem* cursor);

    // The lines of a Title and a Subtitle item (the caller's; null when memory runs out) at the
    // fill position; the text is borrowed.
    virtual CTextLine* CreateHeadingLine(const wchar_t* text, int length, const RECT& r);
    virtual CTextLine* CreateSubheadLine(const wchar_t* text, int length, const RECT& r);
};

// The column of a block's title page: the block's name and range in place of the list's titles.
class CBlockColumn : public CTextColumn {
public:
    // The block is borrowed; its name and range are copied.
    CBlockColumn(CPageElem* next, const RECT& r, CBookFormat* format, const CBlockHead& block);
    ~CBlockColumn() override;

    CTextLine* CreateHeadingLine(const wchar_t* text, int length, const RECT& r) override;
    CTextLine* CreateSubheadLine(const wchar_t* text, int length, const RECT& r) override;

    const wchar_t* RangeText() const { return rangeText; }

private:
    const CBlockHead& block; // borrowed
    wchar_t* name;           // owned; null when memory ran out
    wchar_t rangeText[100];
};
