/*
 * Works out where a glyph, or a combining mark together with its base character, lands and how
 * much room it takes. For a mark, Place lets PlaceBase settle the base's origin and black box,
 * then adds the MarkOffset of the layout class and derives the overhangs from both boxes. A lone
 * glyph goes through MeasureBlackBox or MeasureCellBox instead. FitIntoRect works from the union
 * box, so Place or MeasureBlackBox must have run before it.
 */
#include "fonts/textruns/GlyphBox.h"
#include "chardata/properties/PropertiesTable.h"
#include "core/base/GlyphSettings.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/model/Font.h"
#include "fonts/textruns/GlyphMetrics.h"
#include <algorithm>

namespace {

int Advance(const ABC& abc) {
    return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
}

// The term of the rules that centres the mark's black box over the base's.
int CenterTerm(int bA, int bB, int mA, int mB) {
    return bA + bB / 2 - mB / 2 - mA;
}

// The first case takes marks with widths such as (-2, 4, -2). Over a base of (1, 8, 1) it gives 10
// / 2 - 0 + 0 = 5, so the mark's box covers 3 to 7, centred in the base's 1 to 9. A mark one and a
// half times as wide as the base's box, or wider, falls through to the next rule.
int FontMetricsOffset(const ABC& base, const ABC& mark, unsigned flags) {
    const int bA = base.abcA, bB = static_cast<int>(base.abcB), bC = base.abcC;
    const int mA = mark.abcA, mB = static_cast<int>(mark.abcB), mC = mark.abcC;
    // A zero-width mark drawn around its origin goes to the centre of the base's black box.
    if (mA < 0 && mA == mC && Advance(mark) == 0 && MulDiv(bB, 3, 2) > mB)
        return Advance(base) / 2 - bC / 2 + bA / 2;
    // Otherwise it follows the base as the font's metrics place it.
    if (!(flags & kMarkFollowsOnlyOverhang) || (mA < 0 && mA < mC))
        return Advance(base);
    return 0;
}

void MoveRect(RECT& r, int dx, int dy) {
    OffsetRect(&r, dx, dy);
}

} // namespace

RECT AlignedBlackBox(const CGlyphMetrics& metrics, unsigned flags) {
    RECT box = {metrics.originX, metrics.originY, metrics.originX + metrics.blackBoxX,
                metrics.originY + metrics.blackBoxY};
    if (IsCentered(flags))
        OffsetRect(&box, -(metrics.cellIncX / 2), 0);
    else if (IsRightAligned(flags))
        OffsetRect(&box, -metrics.cellIncX, 0);
    return box;
}

int GetMarkLayoutClass(unsigned c) {
    CProperty* layouts = g_PropertyTable.GetAt(PropertyId::MarkLayout - PropertyId::Base);
    return layouts ? static_cast<int>(layouts->Lookup(static_cast<long>(c))) : MarkLayout::FontMetrics;
}

// Subtracting mA turns a wanted position of the mark's black box into one for its origin. Base (1,
// 8, 1) and a mark with A -5 and B 4 give a center of 1 + 4 - 2 + 5 = 8, so the box runs from 3 to
// 7.
int MarkOffset(int layoutClass, const ABC& base, const ABC& mark, unsigned flags) {
    const int bA = base.abcA, bB = static_cast<int>(base.abcB);
    const int mA = mark.abcA, mB = static_cast<int>(mark.abcB);
    const int center = CenterTerm(bA, bB, mA, mB);
    // Ends the mark's box an eighth of bB left of the base's box; rightSpacing starts it the same
    // distance to the right.
    const int reordrant = bA - bB / 8 - mB - mA;
    const int rightSpacing = bA + bB + bB / 8 - mA;
    const int centerLeft = bA + bB / 2 - mA - mB;
    switch (layoutClass) {
    case MarkLayout::Center:
        return center;
    case MarkLayout::LeftOverhang:
        return center - bB / 4 - bB / 4;
    case MarkLayout::RightOverhang:
        // About half of bB past the centre, but the terms round separately: for bB = 10 they give
        // 2 + 8 - 2 - 2 = 6, where bB / 2 would give 5.
        return center + bB / 4 + MulDiv(bB, 3, 4) - bB / 4 - bB / 4;
    case MarkLayout::Reordrant:
        return reordrant;
    case MarkLayout::RightSpacing:
        return rightSpacing;
    case MarkLayout::LeftKern:
        return bB / 4 + reordrant;
    case MarkLayout::RightKern:
        return rightSpacing - bB / 4;
    case MarkLayout::CenterLeft:
        return centerLeft;
    case MarkLayout::CenterRight:
        return bA + bB / 2 - mA;
    case MarkLayout::CenterLeftKern:
        return bB / 4 + centerLeft;
    case MarkLayout::CenterRightKern:
        return (mB - bB / 2) + bB / 4 - mB + (bA + bB / 2 - mA);
    case MarkLayout::OffCenterLeft:
        return center - bB / 4;
    case MarkLayout::OffCenterRight:
        return center + MulDiv(bB, 3, 4) - bB / 4 - bB / 4;
    default:
        return FontMetricsOffset(base, mark, flags);
    }
}

POINT ComputeFitOffset(const RECT& u, const RECT& r) {
    // One axis: the box [a, c] into [e, g]; the room left over is shared out in proportion to how
    // far the box sticks out.
    auto fit = [](LONG a, LONG c, LONG e, LONG g) -> LONG {
        const LONG room = g - e;
        if (room <= 0)
            return 0;
        // The spare room, negative when the box is the larger one. For [-10, 20] into [0, 20] it
        // is -10, and the left side gives MulDiv(-10, 20, 40) + 10 = 5: the box ends at [-5, 25],
        // its excess split evenly.
        const LONG n = room - (c - a);
        LONG d = 0;
        if (e > a)
            d += MulDiv(n, c - e, 2 * room) + (e - a);
        if (c > g)
            d -= MulDiv(n, g - a, 2 * room) + (c - g);
        return d;
    };
    return {fit(u.left, u.right, r.left, r.right), fit(u.top, u.bottom, r.top, r.bottom)};
}

CGlyphBox::CGlyphBox(unsigned code, int x, int y)
    : code(code), drawCode(code <= g_AsciiQuoteLimit ? code + g_AsciiQuoteOffset : code), baseChar(0xFFFF),
      glyphBox(), cellBox(), advanceBox(), baseBox(), unionBox(), baseAdvance(0), leftOverhang(0),
      rightExtent(0), x(x), y(y), baseX(0), baseY(0), originX(x), originY(y), combiningAdjust(0) {}

void CGlyphBox::PlaceBase(CDrawContext& context, unsigned flags) {
    const ABC base = context.GetCharAbcWidths(baseChar);
    baseAdvance = Advance(base);
    // Together the two steps subtract A + B / 2, which puts the middle of the black box on the old
    // x. For widths (1, 8, 3), x drops by 6 and rises by 1, so the box runs from -4 to 4 around
    // it.
    x -= baseAdvance / 2;
    x -= (base.abcA - base.abcC) / 2;
    // GetGlyphBlackBox shifts a TA_CENTER box left by half the advance; x makes up for that
    // beforehand.
    if (IsCentered(flags))
        x += baseAdvance / 2;
    baseBox = context.GetGlyphBlackBox(baseChar, flags & ~kMarkFollowsOnlyOverhang);
    MoveRect(baseBox, x, y);
    baseX = x;
    baseY = y;
}

void CGlyphBox::Place(CDrawContext& context, unsigned flags, int layoutClass) {
    CFont* font = context.Font();
    baseChar = g_MarkBaseChar;
    if (font) {
        context.SelectFontForCode(drawCode);
        if (unsigned short own = font->GetBaseChar())
            baseChar = own;
    }
    PlaceBase(context, flags);
    const ABC base = context.GetCharAbcWidths(baseChar);
    const ABC mark = context.GetCharAbcWidths(drawCode);
    const int markAdvance = Advance(mark);
    x += MarkOffset(layoutClass, base, mark, flags);
    // Takes back the centring step of PlaceBase, because the mark's box is measured with flags 0,
    // from its plain origin.
    if (IsCentered(flags))
        x -= baseAdvance / 2;
    combiningAdjust = font ? font->GetCombiningAdjust() : 0;
    x += combiningAdjust;
    // Measuring the mark last leaves the font that serves it selected, which
    // CTextRunCombining::Draw relies on.
    glyphBox = context.GetGlyphBlackBox(drawCode, 0);
    MoveRect(glyphBox, x, y);
    UnionRect(&unionBox, &baseBox, &glyphBox);
    leftOverhang = std::min(static_cast<int>(glyphBox.left) - baseX, 0);
    rightExtent = std::max(static_cast<int>(glyphBox.right) - baseAdvance - baseX, base.abcC);
    if (IsCentered(flags))
        x += markAdvance / 2;
}

void CGlyphBox::MeasureBlackBox(CDrawContext& context, unsigned flags) {
    const ABC abc = context.GetCharAbcWidths(drawCode);
    if (flags == 0)
        x -= Advance(abc) / 2;
    glyphBox = context.GetGlyphBlackBox(drawCode, flags & ~kMarkFollowsOnlyOverhang);
    MoveRect(glyphBox, x, y);
    unionBox = glyphBox;
}

void CGlyphBox::MeasureCellBox(CDrawContext& context) {
    const ABC abc = context.GetCharAbcWidths(drawCode);
    // Has to follow GetCharAbcWidths, which selects the font whose metrics are read here.
    TEXTMETRICW metrics = {};
    GetTextMetricsW(context.Handle(), &metrics);
    CFont* font = context.Font();
    const int shift = font ? font->GetBaselineShift() : 0;
    // A positive shift lowers the text: ascent 12, external leading 1, descent 4 and shift 2 give
    // a top of -11 and a bottom of 6.
    const int top = -(metrics.tmAscent - shift + metrics.tmExternalLeading);
    const int descent = metrics.tmDescent + shift;
    combiningAdjust = font ? font->GetCombiningAdjust() : 0;
    cellBox = {abc.abcA, top, abc.abcA + static_cast<int>(abc.abcB), descent};
    advanceBox = {0, top, Advance(abc), descent};
    MoveRect(cellBox, x, y);
    MoveRect(advanceBox, x, y);
}

// A second call with the same r would compute the same offset and move the boxes again, so fit
// once per placement.
bool CGlyphBox::FitIntoRect(const RECT& r) {
    const RECT& u = unionBox;
    if (r.left < u.left && u.right < r.right && r.top < u.top && u.bottom < r.bottom)
        return false;
    const POINT d = ComputeFitOffset(u, r);
    if (d.x == 0 && d.y == 0)
        return false;
    for (RECT* box : {&glyphBox, &cellBox, &advanceBox, &baseBox})
        MoveRect(*box, d.x, d.y);
    x += d.x;
    y += d.y;
    baseX += d.x;
    baseY += d.y;
    return true;
}
