#pragma once
#include "layout/grids/TextGrid.h"

// The glyph layer of a chart: each cell's character fitted into the cell's inner rectangle, combining
// marks on the font's dotted-circle base, in the text colours of the highlight sets. A one-cell
// character grid draws the glyph of a names-list code line and of the pop-up boxes.
class CCharGrid : public CTextGrid {
public:
    // The default text colour of each highlight set.
    static const COLORREF kDefaultColors[4];

    CCharGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
              int codePage = kUnicodeCodePage);

    // Draws the glyph of the code at the glyph point (x, y), moved into inner where it would leave
    // it, in the colour; the background mode is kept.
    void DrawGlyph(CDrawContext& context, unsigned code, int x, int y, const RECT& inner, COLORREF color);
    // The extent a one-cell grid needs: its inner rectangle, or with it what the first cell's glyph
    // covers beyond it; the grid's extent when the first cell is blank.
    void GetGlyphBounds(CDrawContext& context, RECT& out);

protected:
    void DrawCell(CDrawContext& context, int x, int y, int column, int row) override;
};
