#pragma once
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CDrawContext;

// What a point of a grid hits: the code of the cell, the font its glyph is drawn in and the cell.
struct CCellLocation {
    unsigned code; // 0x110000 when no cell is hit
    FontId fontId; // kDefaultFontId when no cell is hit
    RECT cell;
};

// The base of the chart grids and blocks, which are laid out by their page and not by the page
// element chain. Positions are logical units of the drawing context: twips at 100 %.
class CPgElement {
public:
    CPgElement() = default;
    CPgElement(const CPgElement&) = delete;
    CPgElement& operator=(const CPgElement&) = delete;
    virtual ~CPgElement() = default;

    // Draws what overlaps the clip rectangle.
    virtual void Draw(CDrawContext& context, const RECT& clip) = 0;
    // The rectangle the element covers; glyphBounds asks for the glyph's own extent where the
    // element has one.
    virtual void GetExtent(CDrawContext& context, RECT& out, bool glyphBounds) = 0;
    // The code of LocateCell's answer.
    unsigned CodeAtPoint(POINT point) const;
    // Code 0x110000, kDefaultFontId and an empty cell.
    virtual void LocateCell(CCellLocation& out, POINT point) const;
    // The cell of the code point; false when the element has none.
    virtual bool FindCodeRect(RECT& out, unsigned code) const;
};
