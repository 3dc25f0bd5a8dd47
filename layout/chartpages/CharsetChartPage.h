#pragma once
#include "layout/chartpages/ChartPage.h"

// A page of the chart of the format's legacy code page: page 0 the single-byte characters, page p
// the characters of the p-th lead byte of a double-byte code page.
class CCharsetChartPage : public CChartPage {
public:
    // The page index is pageNumber less the format's starting page; its codes come from the blocks.
    CCharsetChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber);

    int BuildBlocks(CDrawContext& context) override;

private:
    // Adds the block of the bytes from firstCode on, named by the string-table entry.
    void AddBytesBlock(unsigned firstCode, int columns, POINT origin, unsigned nameId);
};
