#pragma once
#include "fonts/draw/DrawContext.h"
#include "tests/support/MemoryBitmap.h"

// A white bitmap of the given twips drawn through a twip context at the dpi: one twip is dpi / 1440
// pixels on both axes.
class CTwipBitmap {
public:
    CTwipBitmap(int widthTwips, int heightTwips, int dpi)
        : dpi(dpi), bitmap(MulDiv(widthTwips, dpi, 1440), MulDiv(heightTwips, dpi, 1440)) {
        context.Attach(bitmap.Dc());
        SetViewportExtEx(bitmap.Dc(), dpi, dpi, nullptr);
    }

    CDrawContext& Context() { return context; }
    const CMemoryBitmap& Bitmap() const { return bitmap; }
    int Pixel(int twips) const { return MulDiv(twips, dpi, 1440); }
    // The dark pixels inside a rectangle given in twips.
    int DarkIn(const RECT& twips) const {
        RECT pixels = {Pixel(twips.left), Pixel(twips.top), Pixel(twips.right), Pixel(twips.bottom)};
        return bitmap.DarkIn(pixels);
    }

private:
    int dpi;
    CMemoryBitmap bitmap;
    CDrawContext context;
};
