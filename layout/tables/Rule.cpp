/*
 * Draws black lines and box outlines with GDI. Each Draw creates a CPenGuard before its first
 * line, so the pen is in place until the method returns.
 */
#include "layout/tables/Rule.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

// The end points may come in either order, but rect is kept with left <= right and top <= bottom:
// a line from (50, 10) to (20, 10) gets the rectangle 20, 10, 50, 10. Draw uses the points, not
// rect.
CRule::CRule(CPageElem* next, int width, int penStyle, int x1, int y1, int x2, int y2)
    : width(width), penStyle(penStyle), x1(x1), y1(y1), x2(x2), y2(y2) {
    SetNext(next);
    ::SetRect(&rect, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1);
}

void CRule::Draw(CDrawContext& context, const RECT&) {
    CPenGuard pen(width, context, RGB(0, 0, 0), penStyle);
    Line(context.Handle(), x1, y1, x2, y2);
}

CBoxRule::CBoxRule(CPageElem* next, int width, int penStyle, const RECT& r)
    : width(width), penStyle(penStyle) {
    SetNext(next);
    rect = r;
}

void CBoxRule::Draw(CDrawContext& context, const RECT&) {
    CPenGuard pen(width, context, RGB(0, 0, 0), penStyle);
    HDC dc = context.Handle();
    Line(dc, rect.left, rect.top, rect.left, rect.bottom);
    Line(dc, rect.right, rect.top, rect.right, rect.bottom);
    Line(dc, rect.left, rect.top, rect.right, rect.top);
    Line(dc, rect.left, rect.bottom, rect.right, rect.bottom);
}
