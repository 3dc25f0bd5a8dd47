#include "layout/chartpages/CombiPage.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"

CCombiPage::CCombiPage(const CBookFormat* format, HINSTANCE module, int pageNumber, const CBlockHead* block,
                       unsigned firstCode)
    : CExternalChartPage(format, module, pageNumber, block, firstCode, block->lastCode) {}

void CCombiPage::PlaceBlocks(POINT& origin, SIZE cell, int columns) {
    CExternalChartPage::PlaceBlocks(origin, cell, columns);
    RECT body;
    format->GetBodyRectOnPaper(body);
    origin.x -= (body.right - body.left) / 4;
}
