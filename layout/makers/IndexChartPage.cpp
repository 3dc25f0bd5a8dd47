/*
 * Builds one chart page for the Index view, choosing the chart class by code page.
 */
#include "layout/makers/IndexChartPage.h"
#include "layout/chartpages/BuiltinChartPage.h"
#include "layout/chartpages/CharsetChartPage.h"
#include "layout/format/BookFormat.h"

CPage* MakeIndexChartPage(const CBookFormat* format, int pageIndex, HINSTANCE module, CDrawContext& context) {
    const int number = pageIndex + format->startingPage;
    CChartPage* chart = format->codePage == 1200
                            ? static_cast<CChartPage*>(new CBuiltinChartPage(format, module, number))
                            : new CCharsetChartPage(format, module, number);
    // Owns the page while its blocks are built, so an exception there does not leak it.
    PagePtr page(chart);
    chart->BuildBlocks(context);
    chart->IsEmptyPage();
    return page.release();
}
