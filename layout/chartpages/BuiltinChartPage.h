#pragma once
#include "layout/chartpages/ChartPage.h"

// A page of the plain chart view without a names list, from the built-in block table. In the chart
// view each row of the table starts a page (a row of more than 16 columns takes several); in the
// Index view page k shows the columns 16 k .. 16 k + 15, one block for every row among them.
class CBuiltinChartPage : public CChartPage {
public:
    // The page index is pageNumber less the format's starting page; its codes come from the blocks.
    CBuiltinChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber);

    int BuildBlocks(CDrawContext& context) override;

private:
    // The chart view's page: its row, its first column and its columns; false past the table.
    bool FindChartViewPage(int page, int& row, int& firstColumn, int& columns) const;
    // Adds the block of the row's columns from firstColumn on at column x of the chart.
    void AddRowBlock(int row, int firstColumn, int columns, POINT origin, unsigned options);
    // The page frame with the header text (copied).
    void AddFrame(CDrawContext& context, const wchar_t* header);
};

// The code page's name as the Index view heads its pages with it: without the number in front.
// Answers the length written (0 when the buffer is too small).
int IndexViewCodePageName(int codePage, wchar_t* buffer, int length);
