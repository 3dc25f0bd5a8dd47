#pragma once
#include "layout/hanpages/CommonHanPage.h"

// A page of CJK compatibility ideographs (or Tangut characters) from the names list: each entry's
// name gives way to the row of its source glyphs, its code to the code with its radical-stroke lines.
class CCompatHanPage : public CCommonHanPage {
public:
    // Lays the page out from cursor, which ends where the next page starts; the page's codes start
    // as the range it may show and become those of its entries. The format and block are borrowed
    // and outlive the page.
    CCompatHanPage(unsigned firstCode, unsigned lastCode, CBookFormat* format, HINSTANCE module,
                   CDrawContext& context, CItem*& cursor, const CBlockHead* block, int pageNumber);

    bool IsChartPage() override { return false; }

    // Nothing without a layout or columns; else the names-list table of the layout's columns.
    void BuildTable(CDrawContext& context, const RECT& body) override;
    // Format 0 for the compatibility ideographs, 15 for Tangut; no layout for any other first code.
    void ChooseSourceLayout() override;

protected:
    ~CCompatHanPage() override = default;
};
