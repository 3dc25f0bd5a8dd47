/*
 * Lays out one names-list page from the constructor. In the ISO style the header and footer first
 * take their heights off the body, then the table fills what remains, and the page frame comes
 * last. The order matters: the table needs the final body, and the frame needs the codes that the
 * table has settled.
 */
#include "layout/tables/TablePage.h"
#include "chardata/names/Item.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/IsoTableHeader.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include "layout/tables/IsoTableFooter.h"
#include "layout/tables/Table.h"
#include <new>

CTablePage::CTablePage(unsigned first, unsigned last, CBookFormat* format, HINSTANCE module,
                       CDrawContext& context, CItem*& cursor, const CBlockHead* blockHead, int pageNumber)
    : CPage(format, module, pageNumber), bookFormat(format), tableRect() {
    firstCode = first;
    lastCode = last;
    block = blockHead;
    if (format->ShowsRegistrationMarks())
        AddElementFirst(new (std::nothrow) CRegisterMark(*format));
    Layout(context, cursor);
}

void CTablePage::Layout(CDrawContext& context, CItem*& cursor) {
    // At a block start the page gets no table and no frame, and the cursor stays for the caller.
    if (cursor && cursor->type == ItemType::BlockStart)
        return;
    RECT body = BodyOnPaper();
    if (bookFormat->TestLayoutBit31()) {
        CIsoTableHeader* header =
            BuildIsoTableHeader(nullptr, pageNumber, *bookFormat, block, firstCode, lastCode, body);
        if (header) {
            AddElementFirst(header);
            RECT bounds;
            header->GetBounds(context, bounds);
            body.top += bounds.bottom - bounds.top;
        }
        CIsoTableFooter* footer = new (std::nothrow) CIsoTableFooter(*bookFormat, body, nullptr, firstCode);
        if (footer) {
            AddElementFirst(footer);
            RECT bounds;
            footer->GetBounds(context, bounds);
            // The footer was built at the top of the body to be measured. With a body from 1000 to
            // 9000 and labels from 1030 to 1230, the body now ends at 8800 and the footer moves
            // down by 7800, to 8830, which leaves the drop of 30 between table and footer.
            body.bottom = bounds.top + body.bottom - bounds.bottom;
            footer->Offset(0, body.bottom - body.top);
        }
    }
    tableRect = body;
    MakeNamesListTable(*this, bookFormat, context, cursor, body, bookFormat->namelistColumns);
    IsEmptyPage();
    BuildPageFrame(*this, block ? block->name : L"", context, firstCode, lastCode);
}
