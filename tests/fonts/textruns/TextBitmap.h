#pragma once
#include "fonts/draw/DrawContext.h"
#include "tests/support/MemoryBitmap.h"

// A white memory bitmap with a drawing context on it whose twips map as on a device of dpi dots
// per inch (a memory DC has the screen's resolution; the viewport extent says what an inch is).
class CTextBitmap {
public:
    CTextBitmap(int width, int height, int dpi) : bitmap(width, height) {
        context.Attach(bitmap.Dc());
        SetViewportExtEx(bitmap.Dc(), dpi, dpi, nullptr);
    }

    CMemoryBitmap bitmap;
    CDrawContext context; // ends first: it gives the DC its own font back
};

// Whether two bitmaps of one size hold the same pixels.
inline bool SamePixels(const CMemoryBitmap& a, const CMemoryBitmap& b, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (a.Inked(x, y) != b.Inked(x, y) || a.Dark(x, y) != b.Dark(x, y))
                return false;
    return true;
}
