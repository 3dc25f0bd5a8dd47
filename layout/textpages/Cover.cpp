/*
 * Fills the text column of a title page from the names list. Fill does the work for both classes
 * and calls the virtual CreateColumn for the column, so that CBlockCover can supply one that knows
 * its block.
 */
#include "layout/textpages/Cover.h"
#include "chardata/names/Item.h"
#include "layout/textpages/TextColumn.h"
#include <new>

namespace {

constexpr int kRightMargin = 180;

} // namespace

CCover::CCover(const RECT& r, CBookFormat* format) : format(format) {
    rect = r;
}

CTextColumn* CCover::CreateColumn(CPageElem* previous, const RECT& r, CBookFormat* columnFormat) {
    return new (std::nothrow) CTextColumn(previous, r, columnFormat);
}

CItem* CCover::Fill(CDrawContext& context, CItem* cursor) {
    // Nothing is created at a block start or the end of the list, so a new cover stays empty.
    if (!cursor || cursor->type == ItemType::BlockStart)
        return cursor;
    RECT r = rect;
    r.right -= kRightMargin;
    CTextColumn* column = CreateColumn(child, r, format);
    if (!column)
        return cursor;
    // The column was given the old child as its previous, so the earlier columns stay linked
    // behind it.
    child = column;
    return column->FillText(context, cursor);
}

bool CCover::IsEmpty() {
    return !child || child->IsEmpty();
}

CBlockCover::CBlockCover(const RECT& r, CBookFormat* format, const CBlockHead& block)
    : CCover(r, format), block(block) {}

CTextColumn* CBlockCover::CreateColumn(CPageElem* previous, const RECT& r, CBookFormat* columnFormat) {
    return new (std::nothrow) CBlockColumn(previous, r, columnFormat, block);
}
