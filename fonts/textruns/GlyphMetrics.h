#pragma once

class CDrawContext;

// The metrics of one glyph in logical units (GetGlyphOutlineW's, converted by the context they were
// measured on). originY is the glyph origin's y negated: negative values lie above the baseline.
struct CGlyphMetrics {
    int blackBoxX;
    int blackBoxY;
    int originX;
    int originY;
    int cellIncX;
    int cellIncY;
    const CDrawContext* context; // borrowed: the context measured on
};
