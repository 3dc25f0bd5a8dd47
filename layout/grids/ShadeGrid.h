#pragma once
#include "layout/grids/TextGrid.h"

// The shading layer of a chart: highlight colours, hatched unassigned code points, black
// noncharacters, grey control codes and the corner marks of variation and alternate-glyph bases.
class CShadeGrid : public CTextGrid {
public:
    // The default background colour of each highlight set.
    static const COLORREF kDefaultColors[4];

    CShadeGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
               int codePage = kUnicodeCodePage);

protected:
    void DrawCell(CDrawContext& context, int x, int y, int column, int row) override;

private:
    // The highlight shading of the cell, over hatch (null: solid colours).
    void ShadeHighlights(CDrawContext& context, unsigned code, const RECT& cell, HBRUSH hatch);
    void DrawCornerMarks(CDrawContext& context, unsigned code, const RECT& cell, int row);
    // The glyph's boxes, baseline and origin ticks over the cell; the inner rectangle orange when
    // the glyph lies wholly outside it. Only that case without DiagnosticsAlways.
    void DrawDiagnostics(CDrawContext& context, unsigned code, int x, int y, int column, int row);
};
