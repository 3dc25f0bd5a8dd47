#pragma once
#include <windows.h>

class CDrawContext;
struct CGlyphMetrics;

// How a combining mark is placed over its base: the MarkLayout values of the combining-mark file.
struct MarkLayout {
    enum Value {
        FontMetrics = 0,
        Center = 1,
        LeftOverhang = 2,
        RightOverhang = 3,
        Reordrant = 4,
        RightSpacing = 5,
        LeftKern = 6,
        RightKern = 7,
        CenterLeft = 8,
        CenterRight = 9,
        CenterLeftKern = 10,
        CenterRightKern = 11,
        OffCenterLeft = 12,
        OffCenterRight = 13
    };
};

// The caller's flag of the glyph-box operations, beside the text-alignment bits, that lets the
// FONTMETRICS rule move a mark only when its font draws it left of its origin.
constexpr unsigned kMarkFollowsOnlyOverhang = 0x100;

// Whether the alignment bits of flags select TA_CENTER (both bits of 6) or TA_RIGHT alone.
inline bool IsCentered(unsigned flags) {
    return (flags & TA_CENTER) == TA_CENTER;
}
inline bool IsRightAligned(unsigned flags) {
    return (flags & TA_CENTER) == TA_RIGHT;
}

// The black box of the metrics relative to the glyph's origin, moved left by half the advance for
// TA_CENTER and by the whole advance for TA_RIGHT.
RECT AlignedBlackBox(const CGlyphMetrics& metrics, unsigned flags);

// The layout class of c: the MarkLayout property of the loaded properties, FONTMETRICS when that
// property is not loaded.
int GetMarkLayoutClass(unsigned c);

// What a mark's origin moves by from its base's origin under the layout class (values above 13
// count as FONTMETRICS), from the ABC widths of base and mark. Signed throughout: a wide mark on a
// narrow base lies left of it.
int MarkOffset(int layoutClass, const ABC& base, const ABC& mark, unsigned flags);

// The offset that moves the box u into r, or as far into it as the room allows with the rest of it
// spread to both sides. An axis on which r is empty leaves the box where it is.
POINT ComputeFitOffset(const RECT& u, const RECT& r);

// The placement of one code point in a cell, or of a mark over its base character, in logical units.
struct CGlyphBox {
    // At (x, y); every rectangle empty, no base character yet.
    CGlyphBox(unsigned code, int x, int y);

    // Places the mark code over the base character of the element serving it (g_MarkBaseChar when it
    // names none) by the layout class.
    void Place(CDrawContext& context, unsigned flags, int layoutClass);
    // Centres the base character's black box on x and measures it.
    void PlaceBase(CDrawContext& context, unsigned flags);
    // The glyph's black box at x (centred on it for flags 0).
    void MeasureBlackBox(CDrawContext& context, unsigned flags);
    // The glyph's black box horizontally and the font's cell vertically, and its advance box.
    void MeasureCellBox(CDrawContext& context);
    // Moves the boxes and positions (not the union box) so that the union box fits into r as well
    // as it can; whether they moved.
    bool FitIntoRect(const RECT& r);

    unsigned code;
    // What is measured and drawn: code + g_AsciiQuoteOffset up to g_AsciiQuoteLimit, else code.
    unsigned drawCode;
    unsigned short baseChar; // 0xFFFF until placed
    RECT glyphBox;
    RECT cellBox;
    RECT advanceBox;
    RECT baseBox;
    RECT unionBox;
    int baseAdvance;
    int leftOverhang; // <= 0: how far the drawing reaches left of the base's origin
    int rightExtent;  // how far it reaches right of the base's advance, at least the base's C width
    int x;
    int y;
    int baseX;
    int baseY;
    int originX;
    int originY;
    int combiningAdjust;
};
