/*
 * Draws the printer's marks for a page centred on larger paper: two crop lines at each corner and
 * a crossed circle halfway along each side. The constructor copies four sizes from the format, and
 * Draw derives every position from them, so later changes to the format do not reach an existing
 * mark.
 */
#include "layout/pages/RegisterMark.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "layout/format/BookFormat.h"
#include <algorithm>

namespace {

constexpr int kPenWidth = 2;    // quarter points: 10 twips
constexpr int kEdgeGap = 360;   // between the paper edge and a mark
constexpr int kCornerGap = 180; // between a crop mark and its page corner

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void RegisterCircle(HDC dc, int x, int y, int radius, int halfWidth, int halfHeight) {
    // Equal start and end points make Arc draw the whole ellipse.
    Arc(dc, x - radius, y - radius, x + radius, y + radius, x + radius, y, x + radius, y);
    Line(dc, x - halfWidth, y, x + halfWidth, y);
    Line(dc, x, y - halfHeight, x, y + halfHeight);
}

} // namespace

CRegisterMark::CRegisterMark(const CBookFormat& format)
    : paperWidth(format.paperWidth), paperHeight(format.paperHeight), pageWidth(format.pageWidth),
      pageHeight(format.pageHeight) {}

void CRegisterMark::Draw(CDrawContext& context, const RECT&) {
    const int W = paperWidth, H = paperHeight;
    // The trim left on one side beyond the edge gap. With 1440 twips more paper than page, mx is
    // (1440 - 720) / 2 = 360: left is 720, its horizontal crop lines run from 360 to 540, and the
    // circle is centred at 540.
    const int mx = (W - pageWidth - 2 * kEdgeGap) / 2;
    const int my = (H - pageHeight - 2 * kEdgeGap) / 2;
    // With less room the crop lines would run backwards into the edge gap.
    if (mx < kCornerGap || my < kCornerGap)
        return;
    HDC dc = context.Handle();
    CPenGuard pen(kPenWidth, context, RGB(0, 0, 0));
    const int left = mx + kEdgeGap, top = my + kEdgeGap;
    const int right = W - left, bottom = H - top;
    for (int x : {left, right}) {
        const int outward = x == left ? -1 : 1;
        const int edge = x == left ? kEdgeGap : W - kEdgeGap;
        Line(dc, x, kEdgeGap, x, top - kCornerGap);
        Line(dc, x, H - kEdgeGap, x, bottom + kCornerGap);
        Line(dc, edge, top, x + outward * kCornerGap, top);
        Line(dc, edge, bottom, x + outward * kCornerGap, bottom);
    }
    const int radius = std::min(mx / 4, my / 4);
    RegisterCircle(dc, mx / 2 + kEdgeGap, H / 2, radius, mx / 4, my / 4);
    RegisterCircle(dc, W / 2, my / 2 + kEdgeGap, radius, mx / 4, my / 4);
    RegisterCircle(dc, W - mx / 2 - kEdgeGap, H / 2, radius, mx / 4, my / 4);
    RegisterCircle(dc, W / 2, H - my / 2 - kEdgeGap, radius, mx / 4, my / 4);
}
