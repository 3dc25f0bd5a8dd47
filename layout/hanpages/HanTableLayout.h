#pragma once
#include "core/containers/DynArray.h"
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CBookFormat;

// The geometry of one multi-source Han table, made from a source format and copied into each of its
// columns. Lengths are twips.
struct HanTableLayout {
    int columns;
    bool framed;
    int framePen; // quarter points
    COLORREF frameColor;
    int columnGap;
    int entrySpacing;
    int codeAreaWidth; // left of the first glyph cell
    int glyphCells;    // per entry row
    bool hasHeader;
    FontId headerFont;
    int glyphCellSize; // the height of the header row
    int headerInset;
    bool packed; // rows show only the sources that have the character
    int formatIndex;
};

// The layout of the source format at the index (g_SrcFormats); false for an index outside the table.
bool MakeHanTableLayout(int formatIndex, bool framed, int glyphCellSize, HanTableLayout& out);

// The x offsets, from an entry's left edge, of the glyph cells of the layout on the format's body:
// the first at the code area's right edge, then one per glyph cell (at most 11 cells, 12 stops).
void ComputeSourceTabStops(const CBookFormat& format, const HanTableLayout& layout, CDynArray<int>& stops);
