/*
 * Chooses the source format from the page's first code and fills the table through an entry
 * factory. The base page's Layout calls these overrides in order, and PrepareTable reaches
 * CreateFactories before the table is built.
 */
#include "layout/hanpages/MultihanPage.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/MultihanTable.h"
#include <new>

namespace {

constexpr int kGlyphCellSize = 270;

} // namespace

int ChooseMultihanFormat(unsigned code, const CBookFormat& format) {
    if (code >= 0x4E00 && code <= 0x9FFF)
        return 13;
    if (code >= 0x3400 && code <= 0x4DBF)
        return 2;
    if (code >= 0x20000 && code <= 0x2A6DF)
        return (format.viewFlags & ViewFlag::CjkNoBSource) ? 3 : 9;
    if ((code >= 0x17000 && code <= 0x187FF) || (code >= 0x18D00 && code <= 0x18D7F))
        return 15;
    if (code >= 0x38000 && code <= 0x3AB5F)
        return 16;
    // Codes outside the ranges above end here, for example 0x2A700.
    return 3;
}

void CMultihanPage::ChooseSourceLayout() {
    SetLayout(ChooseMultihanFormat(firstCode, *bookFormat), kGlyphCellSize);
}

void CMultihanPage::CreateFactories() {
    // The base call must come first: the entry factory keeps references to the two factories it
    // creates.
    CCommonHanPage::CreateFactories();
    entryFactory = std::make_unique<CMultihanCharEntryFactory>(firstCode, lastCode, bookFormat, *glyphFactory,
                                                               *rsFactory, sourceTabStops.At(0));
}

void CMultihanPage::BuildTable(CDrawContext& context, const RECT& body) {
    if (!PrepareTable())
        return;
    AddElementFirst(new (std::nothrow)
                        CMultihanTable(context, body, *layout, bookFormat, *entryFactory, sourceTabStops));
    // The table's constructor has already drawn its entries from the factory. If 4E30 did not fit
    // and was given back, the current code is 4E30 and the page ends at 4E2F.
    lastCode = entryFactory->GetCurrentCode() - 1;
}
