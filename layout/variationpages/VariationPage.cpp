/*
 * Lays out a page of variation summaries as a table inside a page frame. The base class fixes the
 * order of the steps in Layout, while CVariationPage supplies the table and carries the names-list
 * cursor through it.
 */
#include "layout/variationpages/VariationPage.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include <new>

CVariationBasePage::CVariationBasePage(CBookFormat* format, HINSTANCE module, const CBlockHead* blockHead,
                                       unsigned first, unsigned last, int pageNumber)
    : CPage(format, module, pageNumber), bookFormat(format) {
    firstCode = first;
    lastCode = last;
    block = blockHead;
    if (format->ShowsRegistrationMarks())
        AddElementFirst(new (std::nothrow) CRegisterMark(*format));
}

// The first part of a Han table's layout: two framed columns without a gap, a code area left of the
// glyphs.
void CVariationBasePage::CreateTableLayout() {
    layout.reset(new (std::nothrow) HanTableLayout());
    if (!layout)
        return;
    layout->columns = 2;
    layout->framed = true;
    layout->framePen = 4;
    layout->frameColor = 0;
    layout->columnGap = 0;
    layout->entrySpacing = 45;
    layout->codeAreaWidth = 660;
}

void CVariationBasePage::Layout(CDrawContext& context) {
    const RECT body = BodyOnPaper();
    CreateTableLayout();
    // The layout must exist before this hook can adjust it, and the table reads the adjusted
    // values. The frame comes last because the table settles the page's first and last codes.
    FinishTable();
    BuildTable(context, body);
    BuildPageFrame(*this, block ? block->name : L"", context, firstCode, lastCode);
}

CVariationPage::CVariationPage(unsigned first, unsigned last, CBookFormat* format, HINSTANCE module,
                               CDrawContext& context, CItem*& position, CItem* entries,
                               const CBlockHead* blockHead, int pageNumber)
    : CVariationBasePage(format, module, blockHead, first, last, pageNumber), cursor(position),
      entries(entries) {
    // Layout calls BuildTable, which is pure virtual in the base, so it can only run from here,
    // once cursor and entries are set.
    Layout(context);
    position = cursor;
}

void CVariationPage::BuildTable(CDrawContext& context, const RECT& body) {
    // Without a table the cursor does not move, and the caller gets its position back unchanged.
    if (!layout || layout->columns <= 0)
        return;
    AddElementFirst(new (std::nothrow) CVariationTable(context, nullptr, body, bookFormat, *layout, cursor,
                                                       entries, firstCode, lastCode));
}
