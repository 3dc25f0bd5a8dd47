#include "layout/grids/LineGrid.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"

CLineGrid::CLineGrid(const CGridFormat& format, DWORD penStyle, int width, COLORREF color)
    : CGrid(format), penStyle(penStyle), width(width), color(color) {}

void CLineGrid::Draw(CDrawContext& context, const RECT& clip) {
    HDC dc = context.Handle();
    CPenGuard pen(width, context, color, penStyle);
    const int right = originX + columns * cellWidth, bottom = originY + rows * cellHeight;
    for (int i = 0; i <= columns; ++i) {
        const int x = originX + i * cellWidth;
        if (x < clip.left || x > clip.right)
            continue;
        MoveToEx(dc, x, originY, nullptr);
        LineTo(dc, x, bottom);
    }
    for (int j = 0; j <= rows; ++j) {
        const int y = originY + j * cellHeight;
        if (y < clip.top || y > clip.bottom)
            continue;
        MoveToEx(dc, originX, y, nullptr);
        LineTo(dc, right, y);
    }
}
