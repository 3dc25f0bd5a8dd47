/*
 * Puts a chart and a names-list table on one page, the chart first and the table in the columns
 * left over. Point lookups ask the table before the chart.
 */
#include "layout/chartpages/CombiPage.h"
#include "layout/blocks/BlockHead.h"
#include "layout/elements/Locate.h"
#include "layout/format/BookFormat.h"
#include "layout/tables/Table.h"

CCombiPage::CCombiPage(CItem*& cursor, CDrawContext& context, CBookFormat* format, HINSTANCE module,
                       int pageNumber, const CBlockHead* block, unsigned firstCode)
    : CExternalChartPage(format, module, pageNumber, block, firstCode, block->lastCode) {
    // Called from this constructor's body, so the virtual PlaceBlocks reached from here is the one
    // below, with its shift to the left.
    BuildBlocks(context);
    RECT body = BodyOnPaper();
    if (format->namelistColumns >= 2) {
        // With three columns and a body 900 wide, the table starts 300 further right and gets two
        // columns.
        body.left += (body.right - body.left) / format->namelistColumns;
        table = MakeNamesListTable(*this, format, context, cursor, body, format->namelistColumns - 1);
    }
}

void CCombiPage::PlaceBlocks(POINT& origin, SIZE cell, int columns) {
    CExternalChartPage::PlaceBlocks(origin, cell, columns);
    RECT body;
    format->GetBodyRectOnPaper(body);
    origin.x -= (body.right - body.left) / 4;
}

unsigned CCombiPage::CodeAtPoint(POINT point) {
    if (table) {
        const unsigned code = InnermostCode(table->HitTest(point));
        if (code != 0x110000)
            return code;
    }
    return CExternalChartPage::CodeAtPoint(point);
}
