#pragma once
#include "layout/chartpages/ChartPage.h"

// A chart page of the book: one range of a names-list block, from the page's first code on, as many
// columns as the page takes (the page's last code is set when the blocks are built).
class CExternalChartPage : public CChartPage {
public:
    // block: borrowed, not null; lastCode: where the block's chart ends.
    CExternalChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber, const CBlockHead* block,
                       unsigned firstCode, unsigned lastCode);

    // The chart of the page's range; with headers on screen the page frame (outside the Index view)
    // and, with the ISO table header bit, the table header in the footer.
    int BuildBlocks(CDrawContext& context) override;

    // The widest chart a page of the format holds for a chart that starts at the code.
    static int WidestChart(const CBookFormat& format, unsigned firstCode);

protected:
    // Charts the block's codes from first on, at most to last, on this page.
    void BuildChartForRange(CDrawContext& context, unsigned first, unsigned last);

private:
    // The "G = 00" and "P = nn" labels of ISO-style cells beside a chart of columns of widest; answers
    // the width of the first label, which the chart makes room for.
    int AddIsoCellLabels(CDrawContext& context, unsigned first, int columns, int widest);
};
