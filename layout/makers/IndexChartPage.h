#pragma once
#include <windows.h>

class CBookFormat;
class CDrawContext;
class CPage;

// The chart page of the Index view, made without the pagination tables: 256 code points of Unicode
// (code page 1200) or a page of the format's legacy code page, numbered pageIndex + the starting page,
// its blocks built at once; empty when they produced nothing. One reference, the caller's.
CPage* MakeIndexChartPage(const CBookFormat* format, int pageIndex, HINSTANCE module, CDrawContext& context);
