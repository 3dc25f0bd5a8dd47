/*
 * Turns a code and a glyph point into a placed glyph box, then draws or measures it. PlaceGlyph
 * separates combining marks, which get a layout by mark class, from other characters, which are
 * centred by their black box. DrawGlyph and GetGlyphBounds both start from that box and fit it
 * into the inner rectangle, so measuring and drawing agree on the position.
 */
#include "layout/grids/CharGrid.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/textruns/GlyphBox.h"
#include "layout/grids/GridFonts.h"

namespace {

// Marks are placed centred on the glyph point; right-to-left marks follow their font's overhang.
unsigned MarkFlags(bool rtl) {
    return TA_CENTER | (rtl ? kMarkFollowsOnlyOverhang : 0);
}

bool StrictlyInside(const RECT& box, const RECT& room) {
    return room.left < box.left && box.right < room.right && room.top < box.top && box.bottom < room.bottom;
}

} // namespace

CGlyphBox CTextGrid::PlaceGlyph(CDrawContext& context, unsigned code, int x, int y) const {
    CGlyphBox box(code, x, y);
    // The mark test applies to Unicode code points, so a grid in another code page takes the plain
    // path for all its codes.
    if (IsUnicode() && IsCombiningMark(code))
        box.Place(context, MarkFlags(IsRtlMark(code)), GetMarkLayoutClass(code));
    else
        box.MeasureBlackBox(context, TA_CENTER);
    return box;
}

void CCharGrid::DrawGlyph(CDrawContext& context, unsigned code, int x, int y, const RECT& inner,
                          COLORREF color) {
    HDC dc = context.Handle();
    const COLORREF previous = SetTextColor(dc, color);
    CGlyphBox box = PlaceGlyph(context, code, x, y);
    box.FitIntoRect(inner);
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
        GetExtent(context, out, false);
        return;
    }
    // Selected before PlaceGlyph, because the box is measured in the current font.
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
