#pragma once
#include "layout/chartpages/ExternalChartPage.h"

// The chart of a small block on the left of a page whose right part is left to the block's names
// list. The list's table is not laid out here yet: the page holds the chart alone.
class CCombiPage : public CExternalChartPage {
public:
    // The chart of the block from firstCode to its end; block: borrowed, not null.
    CCombiPage(const CBookFormat* format, HINSTANCE module, int pageNumber, const CBlockHead* block,
               unsigned firstCode);

    bool IsChartPage() override { return false; }
    // The external chart's place, a quarter of the body further left.
    void PlaceBlocks(POINT& origin, SIZE cell, int columns) override;
};
