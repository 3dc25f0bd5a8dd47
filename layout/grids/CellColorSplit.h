#pragma once
#include <windows.h>

class CDrawContext;

// The colours of one cell split by the highlight sets that hold its code: one set fills the cell;
// two split it into halves, the first set's colour on the left; a third takes the lower third; four
// split the upper and the lower half in two each. Lives for the drawing of one cell.
class CCellColorSplit {
public:
    // typeMask: the sets (bits 0-3) that hold the code; colors: the grid's colour of each set.
    CCellColorSplit(unsigned typeMask, COLORREF defaultColor, const COLORREF colors[4], const RECT& cell);
    virtual ~CCellColorSplit() = default;
    CCellColorSplit(const CCellColorSplit&) = delete;
    CCellColorSplit& operator=(const CCellColorSplit&) = delete;

    // Applies each colour inside its part of the cell; with no set the default colour over the
    // whole cell. The clip region is the same afterwards.
    void Paint(CDrawContext& context);

protected:
    // Fills the cell, or draws its glyph, in the colour, inside the clip now set.
    virtual void Apply(CDrawContext& context, COLORREF color) = 0;

    unsigned typeMask;
    COLORREF defaultColor;
    int count;
    COLORREF colors[4]; // of the sets in the mask, in set order
    RECT cell;

private:
    // Applies first over the whole of area, then second with the left half of area excluded.
    void PaintHalves(CDrawContext& context, COLORREF first, COLORREF second);
};
