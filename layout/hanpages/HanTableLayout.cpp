/*
 * Turns a source format into the measurements of a table and divides the body width into glyph
 * cells. The stops are relative to an entry's left edge, so one set serves all columns.
 */
#include "layout/hanpages/HanTableLayout.h"
#include "layout/format/BookFormat.h"
#include "layout/hansources/SrcFormat.h"
#include <algorithm>

namespace {

constexpr int kFramePen = 4;
constexpr int kEntrySpacing = 45;
constexpr int kCodeAreaWidth = 660;
constexpr int kMaxGlyphCells = 11;

} // namespace

bool MakeHanTableLayout(int formatIndex, bool framed, int glyphCellSize, HanTableLayout& out) {
    const CSrcFormat* format = GetSrcFormat(formatIndex);
    // On failure the output is left untouched.
    if (!format)
        return false;
    out.columns = format->columns;
    out.framed = framed;
    out.framePen = kFramePen;
    out.frameColor = RGB(0, 0, 0);
    out.columnGap = 0;
    out.entrySpacing = kEntrySpacing;
    out.codeAreaWidth = kCodeAreaWidth;
    out.glyphCells = format->cells;
    out.hasHeader = format->hasHeader;
    out.headerFont = FixedFont::RowColumnLabel;
    out.glyphCellSize = glyphCellSize;
    out.headerInset = glyphCellSize / 16;
    out.packed = format->variable;
    out.formatIndex = formatIndex;
    return true;
}

void ComputeSourceTabStops(const CBookFormat& format, const HanTableLayout& layout, CDynArray<int>& stops) {
    RECT body;
    format.GetBodyRectOnPaper(body);
    int width = body.right - body.left;
    // Each column loses its frame inset on both sides, matching the margins CFramedMultihanColumn
    // takes off its fill area.
    if (layout.framed)
        width -= 2 * layout.columns * format.frameInsetX;
    const int columns = std::max(layout.columns, 1);
    const int cells = std::max(layout.glyphCells, 1);
    // With a width of 8760 after the insets, two columns, no gap and 7 cells, a column has 4380,
    // less 660 is 3720, so a cell is 531 wide. The stops run 660, 1191 and so on to 4377; the
    // remainder stays unused at the right.
    const int cellWidth =
        ((width - (columns - 1) * layout.columnGap) / columns - layout.codeAreaWidth) / cells;
    stops.Truncate(0);
    for (int k = 0; k <= std::min(layout.glyphCells, kMaxGlyphCells); ++k)
        stops.Add(layout.codeAreaWidth + k * cellWidth);
}
