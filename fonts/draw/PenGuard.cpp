/*
 * Draws lines with a geometric pen whose width comes from PenWidthUnits. CPenGuard makes the pen
 * and selects it into the context; DrawRectFrame holds one such guard while it draws four separate
 * sides, so the previous pen is back when it returns.
 */
#include "fonts/draw/PenGuard.h"
#include "fonts/draw/DrawContext.h"

namespace {

constexpr int kTwipsPerQuarterPoint = 5;

HPEN CreateFramePen(int width, COLORREF colour, DWORD style) {
    const DWORD units = static_cast<DWORD>(PenWidthUnits(width));
    const LOGBRUSH brush = {BS_SOLID, colour, 0};
    // Width 2 gives 10 units and so the dash array {10, 20}. ExtCreatePen accepts an array only
    // with PS_USERSTYLE; other styles need count 0 and null.
    const DWORD dashes[2] = {units, 2 * units};
    const bool user = style == PS_USERSTYLE;
    return ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | style, units, &brush, user ? 2 : 0,
                        user ? dashes : nullptr);
}

} // namespace

int PenWidthUnits(int width) {
    return width > 0 ? kTwipsPerQuarterPoint * width : -width;
}

CPenGuard::CPenGuard(int width, CDrawContext& context, COLORREF colour, DWORD style)
    : pen(CreateFramePen(width, colour, style)), selection(context.Handle(), pen.Get()) {}

bool DrawRectFrame(int width, CDrawContext& context, const RECT& rect, COLORREF colour, DWORD style) {
    CPenGuard pen(width, context, colour, style);
    HDC dc = context.Handle();
    // A rectangle 0, 0, 100, 50 has its far lines at 99 and 49. With a width of one unit, left
    // equals right: the sides are still drawn, but the answer is false.
    const LONG right = rect.right - 1, bottom = rect.bottom - 1;
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, right, rect.top);
    MoveToEx(dc, right, rect.top, nullptr);
    LineTo(dc, right, rect.bottom);
    MoveToEx(dc, rect.left, bottom, nullptr);
    LineTo(dc, right, bottom);
    MoveToEx(dc, rect.left, rect.top, nullptr);
    LineTo(dc, rect.left, bottom);
    return rect.left < right && rect.top < bottom;
}
