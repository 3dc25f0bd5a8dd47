#pragma once
#include "core/containers/DynArray.h"
#include "layout/hanpages/HanTableLayout.h"
#include "layout/hanpages/RSLine.h"
#include "layout/hanpages/SourceGlyphFactory.h"
#include "layout/hansources/SourceList.h"
#include "layout/pages/Page.h"
#include <memory>

class CBlockHead;
struct CItem;

// The base of the pages that show ideographs with their source glyphs: the table layout chosen
// from the page's codes, the tab stops of the glyph cells and of the radical-stroke lines, and the
// factories and lists the table is built from, all owned by the page.
class CCommonHanPage : public CPage {
public:
    // One reference, no elements but the registration marks when the format shows them. The format,
    // the block and the names-list position are borrowed and outlive the page; the module holds the
    // page frame's texts.
    CCommonHanPage(CBookFormat* format, HINSTANCE module, const CBlockHead* block, unsigned firstCode,
                   unsigned lastCode, CItem* position, int pageNumber);

    bool IsChartPage() override { return true; }

    // The layout, the tab stops and the table over the body (mirrored on even pages with mirror
    // margins), then the page frame. A CExcept is reported and leaves the page without elements.
    virtual void Layout(CDrawContext& context);

    // The table over the body in front of the page's elements; nothing without a layout.
    virtual void BuildTable(CDrawContext& context, const RECT& body) = 0;
    // Sets the layout from the page's first code; may leave it unset.
    virtual void ChooseSourceLayout() = 0;
    // The glyph factory (packed when the layout is) and the radical-stroke factory over the lists.
    virtual void CreateFactories();
    // The source tab stops of the layout and the two radical-stroke tab stops, where not yet set.
    virtual void BuildTabStops();
    // The source list and the radical-stroke key list where missing.
    virtual void EnsureLists();
    // The layout's source list, replacing the one before.
    virtual void CreateSourceList();
    // The default radical-stroke keys, replacing the list before.
    virtual void CreateValueList();

    const HanTableLayout* TableLayout() const { return layout.get(); } // borrowed; null for none
    const CArray<int>& SourceTabStops() const { return sourceTabStops; }
    const CArray<int>& RSTabStops() const { return rsTabStops; }

protected:
    ~CCommonHanPage() override;

    // The lists and the factories (CreateFactories) for a table; false, and none made, without a
    // layout, columns or glyph cells, or when a list cannot be had.
    bool PrepareTable();
    // The framed layout of the format with the glyph cell size; none for an index outside the table.
    void SetLayout(int formatIndex, int glyphCellSize);

    CBookFormat* bookFormat; // borrowed
    CItem* position;         // borrowed
    std::unique_ptr<HanTableLayout> layout;
    std::unique_ptr<CRSLineFactory> rsFactory;
    std::unique_ptr<CSourceGlyphFactory> glyphFactory;
    CDynArray<int> sourceTabStops;
    CDynArray<int> rsTabStops;
    std::unique_ptr<CSourceList> sourceList;
    std::unique_ptr<CRSList> valueList;
};
