/*
 * Draws the glyph layer of a chart and measures the glyph of a one-cell grid. DrawCell works out
 * the code, skips blank cells, and either draws once in the DC's text colour or hands the cell to
 * a colour split, which calls back into DrawGlyph for each colour. Placement comes from PlaceGlyph
 * and is then corrected to fit the cell's inner rectangle. DrawGlyph uses the font already current
 * on the context, whereas GetGlyphBounds selects the grid's font itself.
 */
#include "layout/grids/CharGrid.h"
#include "fonts/draw/DrawContext.h"
#include "layout/grids/CellColorSplit.h"
#include "layout/grids/GridFonts.h"

namespace {

// Draws the whole glyph in each colour of the split, inside that colour's part of the cell.
class CCharGridElement : public CCellColorSplit {
public:
    CCharGridElement(CCharGrid& grid, unsigned code, POINT glyphPoint, const RECT& inner, unsigned typeMask,
                     COLORREF defaultColor, const RECT& cell)
        : CCellColorSplit(typeMask, defaultColor, grid.colors, cell), grid(grid), code(code),
          glyphPoint(glyphPoint), inner(inner) {}

protected:
    void Apply(CDrawContext& context, COLORREF color) override {
        grid.DrawGlyph(context, code, glyphPoint.x, glyphPoint.y, inner, color);
    }

private:
    // A reference, so the element must not outlive the grid; DrawCell keeps it on the stack for
    // one Paint.
    CCharGrid& grid;
    unsigned code;
    POINT glyphPoint;
    RECT inner;
};

bool StrictlyInside(const RECT& box, const RECT& room) {
    return room.left < box.left && box.right < room.right && room.top < box.top && box.bottom < room.bottom;
}

} // namespace

const COLORREF CCharGrid::kDefaultColors[4] = {RGB(0, 0, 0), RGB(0, 88, 176), RGB(80, 0, 64), RGB(0, 100, 0)};

CCharGrid::CCharGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
                     int codePage)
    : CGrid(format), CTextGrid(format, fontId, firstCode, options, codePage) {
    // Copied into the grid, so changing one grid's colours leaves the shared defaults alone.
    for (int i = 0; i < 4; ++i)
        colors[i] = kDefaultColors[i];
}

void CCharGrid::DrawCell(CDrawContext& context, int x, int y, int column, int row) {
    const unsigned code = CodeAtCell(column, row);
    if (IsCellBlank(code))
        return;
    const RECT inner = CellInnerRect(column, row);
    // Read before anything is drawn: this is the colour of a cell that belongs to no highlight
    // set.
    const COLORREF text = GetTextColor(context.Handle());
    if (options & GridOption::NoHighlightColours) {
        DrawGlyph(context, code, x, y, inner, text);
        return;
    }
    CCharGridElement split(*this, code, POINT{x, y}, inner, HighlightMask(code), text, CellRect(column, row));
    split.Paint(context);
}

void CCharGrid::DrawGlyph(CDrawContext& context, unsigned code, int x, int y, const RECT& inner,
                          COLORREF color) {
    HDC dc = context.Handle();
    const COLORREF previous = SetTextColor(dc, color);
    CGlyphBox box = PlaceGlyph(context, code, x, y);
    box.FitIntoRect(inner);
    // 0xFFFF means there is no base to draw. Otherwise the base goes first, so that the mark lies
    // over it.
    if (box.baseChar != 0xFFFF) {
        // Grey keeps a black mark readable over its placeholder: black becomes RGB(128, 128, 128).
        SetTextColor(dc, options & GridOption::GreyMarkBase ? color | RGB(128, 128, 128) : color);
        context.DrawChar(box.baseChar, box.baseX, box.baseY);
        SetTextColor(dc, color);
    }
    context.DrawChar(box.drawCode, box.x, box.y);
    SetTextColor(dc, previous);
}

void CCharGrid::GetGlyphBounds(CDrawContext& context, RECT& out) {
    const unsigned code = CodeAtCell(0, 0);
    if (IsCellBlank(code)) {
        // Passing false matters: CCharBlock::GetExtent calls this method when glyphBounds is true,
        // so passing true would recurse without end for a blank first cell.
        GetExtent(context, out, false);
        return;
    }
    CGridFontSelection font(context, fontId);
    CGlyphBox box = PlaceGlyph(context, code, originX + halfWidth, originY + baselineY);
    box.MeasureCellBox(context);
    const RECT inner = CellInnerRect(0, 0);
    box.FitIntoRect(inner);
    if (StrictlyInside(box.unionBox, inner))
        out = inner;
    else
        UnionRect(&out, &box.unionBox, &inner);
}
