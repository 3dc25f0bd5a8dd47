#include "layout/grids/ShadeGrid.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "fonts/textruns/GlyphBox.h"
#include "layout/grids/LineGrid.h"
#include <algorithm>

namespace {

constexpr COLORREF kOutsideOrange = RGB(255, 128, 0);
constexpr COLORREF kAdvanceGreen = RGB(0, 219, 165);
constexpr COLORREF kBaseBoxPurple = RGB(128, 0, 128);
constexpr COLORREF kRasterGrey = RGB(192, 192, 192);
constexpr int kRasterCells = 11;

void Stroke(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

} // namespace

void CShadeGrid::DrawDiagnostics(CDrawContext& context, unsigned code, int x, int y, int column, int row) {
    HDC dc = context.Handle();
    const RECT inner = CellInnerRect(column, row);
    CGlyphBox box = PlaceGlyph(context, code, x, y);
    box.MeasureCellBox(context);
    box.FitIntoRect(inner);
    RECT overlap;
    const bool outside = !IntersectRect(&overlap, &box.glyphBox, &inner);
    const bool always = (options & GridOption::DiagnosticsAlways) != 0;
    if (outside) {
        DeleteGdiObject orange(CreateSolidBrush(kOutsideOrange));
        FillRect(dc, &inner, static_cast<HBRUSH>(orange.Get()));
    } else if (!always) {
        return;
    }
    const int zoom = context.Zoom();
    if (always) {
        const RECT cell = CellRect(column, row);
        const int width = cellWidth / kRasterCells, height = cellHeight / kRasterCells;
        CLineGrid raster(CGridFormat{width, height, cell.left + (cellWidth - kRasterCells * width) / 2,
                                     cell.top + (cellHeight - kRasterCells * height) / 2, kRasterCells,
                                     kRasterCells},
                         PS_USERSTYLE, -MulDiv(2, 600, zoom), kRasterGrey);
        raster.Draw(context, cell);
    }
    const int frame = std::max(1, MulDiv(5, 300, zoom));
    {
        CPenGuard pen(-frame, context, RGB(0, 0, 0));
        Stroke(dc, inner.left, box.originY, inner.right, box.originY);
    }
    DrawRectFrame(-(frame * 3 / 2), context, box.advanceBox, kAdvanceGreen);
    DrawRectFrame(-frame, context, box.cellBox, RGB(0, 0, 255));
    DrawRectFrame(-frame, context, box.glyphBox, outside ? RGB(255, 255, 255) : RGB(255, 0, 0));
    if (!IsRectEmpty(&box.baseBox))
        DrawRectFrame(-frame, context, box.baseBox, outside ? kRasterGrey : kBaseBoxPurple, PS_USERSTYLE);
    const int tick = cellHeight / 22 + 1;
    CPenGuard pen(-frame, context, RGB(0, 0, 0));
    Stroke(dc, box.originX, box.originY, box.originX, box.originY + tick);
    Stroke(dc, box.x, box.y, box.x, box.y - tick);
    if (box.baseChar != 0xFFFF) {
        DeleteGdiObject red(CreatePen(PS_SOLID, 0, RGB(255, 0, 0)));
        CSelectObject selection(dc, red.Get());
        Stroke(dc, box.baseX, box.baseY - tick / 2, box.baseX, box.baseY + tick / 2);
    }
}
