#pragma once
#include "layout/chartpages/ExternalChartPage.h"

class CBookFormat;
class CTable;
struct CItem;

// The chart of a small block on the left of a page whose right part holds the block's names list:
// a table of one column fewer than the format's names-list columns, right of the first column's
// width. With a single names-list column the page holds the chart alone.
class CCombiPage : public CExternalChartPage {
public:
    // Builds the chart of the block from firstCode to its end, then fills the table from cursor, which
    // ends where the next page starts; the page's first and last code become those of the table's
    // entries. The format and block (not null) are borrowed and outlive the page.
    CCombiPage(CItem*& cursor, CDrawContext& context, CBookFormat* format, HINSTANCE module, int pageNumber,
               const CBlockHead* block, unsigned firstCode);

    bool IsChartPage() override { return false; }
    // The external chart's place, a quarter of the body further left.
    void PlaceBlocks(POINT& origin, SIZE cell, int columns) override;
    // An entry of the table under the point before a cell of the chart.
    unsigned CodeAtPoint(POINT point) override;

    CTable* Table() const { return table; } // borrowed; null without one

private:
    CTable* table = nullptr; // borrowed: among the page's elements
};
