#include "layout/grids/ShadeGrid.h"
#include "chardata/names/GeneratedNames.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "fonts/textruns/GlyphBox.h"
#include "layout/grids/CellColorSplit.h"
#include "layout/grids/LineGrid.h"
#include <algorithm>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCornerGrey = RGB(192, 192, 192);
constexpr int kCornerSide = 66;
constexpr int kFirstRowCornerDrop = 10;

// Fills the cell with the hatch over each colour, or with each colour solid.
class CShadeGridElement : public CCellColorSplit {
public:
    CShadeGridElement(unsigned typeMask, COLORREF defaultColor, const COLORREF colors[4], const RECT& cell,
                      HBRUSH hatch)
        : CCellColorSplit(typeMask, defaultColor, colors, cell), hatch(hatch) {}

protected:
    void Apply(CDrawContext& context, COLORREF color) override {
        HDC dc = context.Handle();
        if (hatch) {
            const int mode = SetBkMode(dc, OPAQUE);
            const COLORREF background = SetBkColor(dc, color);
            FillRect(dc, &cell, hatch);
            SetBkColor(dc, background);
            SetBkMode(dc, mode);
            return;
        }
        DeleteGdiObject brush(CreateSolidBrush(color));
        FillRect(dc, &cell, static_cast<HBRUSH>(brush.Get()));
    }

private:
    HBRUSH hatch; // borrowed; null for solid colours
};

// Hatch brushes start their pattern at the device position of the logical origin, so that the
// hatching of neighbouring cells joins whatever the cell size and zoom.
class CBrushOriginAtLogicalOrigin {
public:
    explicit CBrushOriginAtLogicalOrigin(HDC dc) : dc(dc) {
        POINT origin = {0, 0};
        LPtoDP(dc, &origin, 1);
        SetBrushOrgEx(dc, origin.x, origin.y, &previous);
    }
    ~CBrushOriginAtLogicalOrigin() { SetBrushOrgEx(dc, previous.x, previous.y, nullptr); }
    CBrushOriginAtLogicalOrigin(const CBrushOriginAtLogicalOrigin&) = delete;
    CBrushOriginAtLogicalOrigin& operator=(const CBrushOriginAtLogicalOrigin&) = delete;

private:
    HDC dc;
    POINT previous;
};

void FillTriangle(HDC dc, const POINT* corners, COLORREF color) {
    DeleteGdiObject brush(CreateSolidBrush(color));
    CSelectObject brushSelection(dc, brush.Get());
    CSelectObject penSelection(dc, GetStockObject(NULL_PEN));
    Polygon(dc, corners, 3);
}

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

const COLORREF CShadeGrid::kDefaultColors[4] = {RGB(255, 255, 145), RGB(200, 220, 255), RGB(255, 165, 230),
                                                RGB(190, 240, 185)};

CShadeGrid::CShadeGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
                       int codePage)
    : CGrid(format), CTextGrid(format, fontId, firstCode, options, codePage) {
    for (int i = 0; i < 4; ++i)
        colors[i] = kDefaultColors[i];
}

void CShadeGrid::ShadeHighlights(CDrawContext& context, unsigned code, const RECT& cell, HBRUSH hatch) {
    CShadeGridElement split(HighlightMask(code), GetBkColor(context.Handle()), colors, cell, hatch);
    split.Paint(context);
}

void CShadeGrid::DrawCell(CDrawContext& context, int x, int y, int column, int row) {
    HDC dc = context.Handle();
    const unsigned code = CodeAtCell(column, row);
    const RECT cell = CellRect(column, row);
    const bool highlights = !(options & GridOption::NoHighlightColours);
    if (!IsRaw() && IsNoncharacter(code)) {
        const COLORREF background = SetBkColor(dc, kBlack);
        ExtTextOutW(dc, cell.left, cell.top, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
        SetBkColor(dc, background);
    } else if ((options & GridOption::BlankControls) && IsControlCode(code)) {
        FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    } else if ((options & GridOption::HatchUnassigned) && (IsUnconvertible(code) || IsUnassigned(code))) {
        const bool backward = code < 0x100 || (code >= 0xD800 && code <= 0xDFFF);
        DeleteGdiObject hatch(CreateHatchBrush(backward ? HS_BDIAGONAL : HS_FDIAGONAL, kBlack));
        CBrushOriginAtLogicalOrigin origin(dc);
        if (highlights)
            ShadeHighlights(context, code, cell, static_cast<HBRUSH>(hatch.Get()));
        else
            FillRect(dc, &cell, static_cast<HBRUSH>(hatch.Get()));
    } else {
        if (highlights)
            ShadeHighlights(context, code, cell, nullptr);
        if (options & (GridOption::DiagnosticsWhenOutside | GridOption::DiagnosticsAlways))
            DrawDiagnostics(context, code, x, y, column, row);
    }
    if (!(options & GridOption::NoCornerMarks))
        DrawCornerMarks(context, code, cell, row);
}

void CShadeGrid::DrawCornerMarks(CDrawContext& context, unsigned code, const RECT& cell, int row) {
    const bool alternate = IsAlternateGlyphBase(code), variation = IsVariationBase(code);
    if (!alternate && !variation)
        return;
    HDC dc = context.Handle();
    const int top = cell.top + (row == 0 && rows > 1 ? kFirstRowCornerDrop : 0);
    const POINT corners[3] = {
        {cell.right, top}, {cell.right - kCornerSide, top}, {cell.right - 1, top + kCornerSide}};
    if (alternate) {
        FillTriangle(dc, corners, kCornerGrey);
        DeleteGdiObject pen(CreatePen(PS_SOLID, 0, kBlack));
        CSelectObject penSelection(dc, pen.Get());
        MoveToEx(dc, corners[1].x, corners[1].y, nullptr);
        LineTo(dc, corners[2].x, corners[2].y);
    }
    if (variation)
        FillTriangle(dc, corners, kBlack);
}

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
