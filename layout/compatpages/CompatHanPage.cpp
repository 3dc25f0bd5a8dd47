/*
 * Chooses a source layout from the page's first code and fills the page with one table of entries.
 * The table works directly on the page's position and code range, so after the layout these
 * describe what was placed, and the constructor hands the position back as the start of the next
 * page.
 */
#include "layout/compatpages/CompatHanPage.h"
#include "chardata/names/GeneratedNames.h"
#include "layout/compatpages/CompatHanTable.h"
#include "layout/format/BookFormat.h"
#include <new>

namespace {

constexpr int kGlyphCellSize = 270;
constexpr int kCompatibilityFormat = 0;
constexpr int kTangutFormat = 15;

} // namespace

CCompatHanPage::CCompatHanPage(unsigned first, unsigned last, CBookFormat* format, HINSTANCE module,
                               CDrawContext& context, CItem*& cursor, const CBlockHead* blockHead,
                               int pageNumber)
    : CCommonHanPage(format, module, blockHead, first, last, cursor, pageNumber) {
    Layout(context);
    cursor = position;
}

void CCompatHanPage::ChooseSourceLayout() {
    if (IsCjkCompatibilityIdeograph(firstCode))
        SetLayout(kCompatibilityFormat, kGlyphCellSize);
    else if (IsTangutRange(firstCode))
        SetLayout(kTangutFormat, kGlyphCellSize);
    else
        layout.reset();
}

void CCompatHanPage::BuildTable(CDrawContext& context, const RECT& body) {
    // Must succeed first, because the layout and both factories are dereferenced right after it.
    if (!PrepareTable())
        return;
    const CompatHanParts parts{*layout, *glyphFactory, *rsFactory, sourceTabStops};
    AddElementFirst(new (std::nothrow) CCompatHanTable(context, nullptr, body, bookFormat, parts, position,
                                                       firstCode, lastCode));
}
