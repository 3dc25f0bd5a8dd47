#pragma once
#include "fonts/draw/DrawContext.h"
#include "tests/support/MemoryBitmap.h"
#include <windows.h>

// A white bitmap of the size in inches with a drawing context on it, mapped as a device of dpi dots
// per inch (a memory DC has the screen's resolution; the viewport extent says what an inch is).
class CBenchPage {
public:
    CBenchPage(int dpi, int widthInches, double heightInches)
        : bitmap(widthInches * dpi, static_cast<int>(heightInches * dpi)), dc(bitmap.Dc()) {
        context.Attach(dc);
        SetViewportExtEx(dc, dpi, dpi, nullptr);
    }

    CMemoryBitmap bitmap;
    HDC dc;
    CDrawContext context; // ends first: it gives the DC its own font back
};
