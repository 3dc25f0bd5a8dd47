#include "layout/grids/ShadeGrid.h"
#include "chardata/names/GeneratedNames.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/DrawContext.h"
#include "layout/grids/CellColorSplit.h"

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
