#pragma once
#include "layout/elements/PageElem.h"

class CBlockHead;
class CBookFormat;
class CTextColumn;
struct CItem;

// The running text of a title page; its children are its text columns, the last one created first.
class CCover : public CPageElem {
public:
    // The format is borrowed and outlives the cover.
    CCover(const RECT& r, CBookFormat* format);

    // Fills one column of the rectangle's width less the right margin, unless the cursor is at a
    // block start; answers the cursor where the column stopped.
    CItem* Fill(CDrawContext& context, CItem* cursor);
    // A new column over the rectangle (the caller's; null when memory runs out), ahead of previous.
    virtual CTextColumn* CreateColumn(CPageElem* previous, const RECT& r, CBookFormat* format);
    // No column, or its column holds nothing.
    bool IsEmpty() override;

protected:
    CBookFormat* format; // borrowed
};

// The cover of a block's title page, whose columns show the block's name and range.
class CBlockCover : public CCover {
public:
    // The block is borrowed and outlives the cover.
    CBlockCover(const RECT& r, CBookFormat* format, const CBlockHead& block);

    CTextColumn* CreateColumn(CPageElem* previous, const RECT& r, CBookFormat* format) override;

private:
    const CBlockHead& block; // borrowed
};
