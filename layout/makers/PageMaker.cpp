#include "layout/makers/PageMaker.h"
#include "chardata/names/Item.h"
#include "core/sets/BitSet.h"
#include "core/text/HexCodes.h"
#include "layout/chartpages/CombiPage.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/chartpages/ExternalChartPage.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/MultihanPage.h"
#include "layout/pages/RegisterMark.h"
#include "layout/tables/TablePage.h"
#include "layout/textpages/Listing.h"
#include "layout/textpages/TextPage.h"
#include "layout/variationpages/VariationPage.h"
#include <new>

HINSTANCE g_LayoutModule = nullptr;

CPageMaker::CPageMaker(const CBlockHead* block, unsigned firstCode, unsigned lastCode, CItem* startNode,
                       CItem* endNode, CBookFormat* format)
    : block(block), firstCode(firstCode), lastCode(lastCode), startNode(startNode), endNode(endNode),
      format(format) {}

int CPageMaker::PageNumber(int pageIndex) const {
    return pageIndex + format->startingPage;
}

bool CPageMaker::HasCodes() const {
    return !(firstCode == kNoCodePoint && (lastCode == 0 || lastCode == kNoCodePoint));
}

CBitSet* CPageMaker::GetCodeSet() const {
    CBitSet* set = new CBitSet;
    if (!HasCodes())
        return set;
    if (!IsSummaryPage()) {
        set->AddRange(firstCode, lastCode);
        return set;
    }
    for (CItem* item = startNode; item && item != endNode; item = item->next)
        if (item->type == ItemType::CharCode) {
            const unsigned code = ParseHexCode(item->Text(), nullptr, nullptr);
            if (code <= kLastCodePoint)
                set->Add(code);
        }
    return set;
}

CPage* CPageMaker::MakePage(int pageIndex, CDrawContext&) {
    CPage* page = new CPage(format, g_LayoutModule, PageNumber(pageIndex));
    if (format->ShowsRegistrationMarks())
        page->AddElementFirst(new (std::nothrow) CRegisterMark(*format));
    return page;
}

CPage* CTextPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CTextPage(PageNumber(pageIndex), format, g_LayoutModule, context, ResetCursor(), block);
}

CListingPageMaker::CListingPageMaker(const CBlockHead* block, CItem* startNode, CItem* endNode,
                                     CBookFormat* format, int firstLine)
    : CPageMaker(block, kNoCodePoint, 0, startNode, endNode, format), firstLine(firstLine) {}

CPage* CListingPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CListingPage(ResetCursor(), PageNumber(pageIndex), format, g_LayoutModule, context, firstLine,
                            block);
}

CPage* CTablePageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CTablePage(firstCode, lastCode, format, g_LayoutModule, context, ResetCursor(), block,
                          PageNumber(pageIndex));
}

CPage* CExtChartPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    PagePtr page(
        new CExternalChartPage(format, g_LayoutModule, PageNumber(pageIndex), block, firstCode, lastCode));
    static_cast<CExternalChartPage&>(*page).BuildBlocks(context);
    page->IsEmptyPage();
    return page.release();
}

CPage* CCombiPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CCombiPage(ResetCursor(), context, format, g_LayoutModule, PageNumber(pageIndex), block,
                          firstCode);
}

CPage* CMultihanPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    CMultihanPage* han = new CMultihanPage(format, g_LayoutModule, block, firstCode, lastCode, startNode,
                                           PageNumber(pageIndex));
    PagePtr page(han);
    han->Layout(context);
    return page.release();
}

CPage* CCompatHanPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CCompatHanPage(firstCode, lastCode, format, g_LayoutModule, context, ResetCursor(), block,
                              PageNumber(pageIndex));
}

CVariationPageMaker::CVariationPageMaker(const CBlockHead* block, unsigned firstCode, unsigned lastCode,
                                         CItem* startNode, CItem* endNode, CBookFormat* format,
                                         CItem* entries)
    : CPageMaker(block, firstCode, lastCode, startNode, endNode, format), entries(entries) {}

CPage* CVariationPageMaker::MakePage(int pageIndex, CDrawContext& context) {
    return new CVariationPage(firstCode, lastCode, format, g_LayoutModule, context, ResetCursor(), entries,
                              block, PageNumber(pageIndex));
}
