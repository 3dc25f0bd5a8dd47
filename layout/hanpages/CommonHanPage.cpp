/*
 * Runs the steps shared by pages of ideograph tables: choose a layout, derive tab stops from it,
 * build the table, then add the page frame. Derived pages supply the layout choice and the table,
 * and call PrepareTable to get the lists and factories. Each step depends on the one before, and a
 * page without a layout passes through with no table.
 */
#include "layout/hanpages/CommonHanPage.h"
#include "core/base/Except.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include <new>

namespace {

constexpr int kRSValueOffset = 180;

} // namespace

CCommonHanPage::CCommonHanPage(CBookFormat* format, HINSTANCE module, const CBlockHead* blockHead,
                               unsigned first, unsigned last, CItem* position, int pageNumber)
    : CPage(format, module, pageNumber), bookFormat(format), position(position) {
    firstCode = first;
    lastCode = last;
    block = blockHead;
    if (format->ShowsRegistrationMarks())
        AddElementFirst(new (std::nothrow) CRegisterMark(*format));
}

// The elements borrow the tab stops and the labels, which go with the members: they go first.
CCommonHanPage::~CCommonHanPage() {
    delete elements;
    elements = nullptr;
}

void CCommonHanPage::SetLayout(int formatIndex, int glyphCellSize) {
    HanTableLayout made;
    // A failed lookup clears any earlier layout, and the later steps take the null pointer to mean
    // that there is no table.
    if (MakeHanTableLayout(formatIndex, true, glyphCellSize, made))
        layout = std::make_unique<HanTableLayout>(made);
    else
        layout.reset();
}

void CCommonHanPage::Layout(CDrawContext& context) {
    try {
        const RECT body = BodyOnPaper();
        ChooseSourceLayout();
        BuildTabStops();
        BuildTable(context, body);
        IsEmptyPage();
        // The frame comes last because BuildTable may change lastCode, which is passed on here.
        BuildPageFrame(*this, block ? block->name : L"", context, firstCode, lastCode);
    } catch (const CExcept& e) {
        e.Report(nullptr);
        delete elements;
        elements = nullptr;
        empty = true;
    }
}

void CCommonHanPage::BuildTabStops() {
    if (!layout)
        return;
    // Stops that are already present are kept, so repeated calls do not append a second set.
    if (sourceTabStops.IsEmpty())
        ComputeSourceTabStops(*bookFormat, *layout, sourceTabStops);
    if (rsTabStops.IsEmpty()) {
        // A code area of 660 gives stops at 110 and 290.
        rsTabStops.Add(layout->codeAreaWidth / 6);
        rsTabStops.Add(layout->codeAreaWidth / 6 + kRSValueOffset);
    }
}

void CCommonHanPage::EnsureLists() {
    if (!sourceList)
        CreateSourceList();
    if (!valueList)
        CreateValueList();
}

void CCommonHanPage::CreateSourceList() {
    // The scope operator is needed: the member function of the same name hides the free one.
    sourceList = layout ? ::CreateSourceList(layout->formatIndex) : nullptr;
}

void CCommonHanPage::CreateValueList() {
    valueList = CreateDefaultRSList();
}

void CCommonHanPage::CreateFactories() {
    // Needs a layout and both lists, which PrepareTable ensures. The factories receive raw
    // pointers, so the page must keep the lists and tab stops in place while they are used.
    if (layout->packed)
        glyphFactory = std::make_unique<CSGFCompact>(bookFormat, sourceList.get(), &sourceTabStops);
    else
        glyphFactory = std::make_unique<CSourceGlyphFactory>(bookFormat, sourceList.get(), &sourceTabStops);
    rsFactory = std::make_unique<CRSLineFactory>(valueList.get(), &rsTabStops);
}

bool CCommonHanPage::PrepareTable() {
    // A glyph cell lies between two stops, so fewer than two means there is no cell to fill.
    if (!layout || layout->columns <= 0 || sourceTabStops.GetCount() < 2)
        return false;
    EnsureLists();
    if (!sourceList || !valueList)
        return false;
    CreateFactories();
    return true;
}
