#pragma once
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include <windows.h>

class CDrawContext;

// Line widths: a width w above 0 counts quarter points and is drawn 5w twips wide; w <= 0 means -w
// logical units. Answers the width in logical units.
int PenWidthUnits(int width);

// A geometric pen with square ends selected into a context for the guard's life; the style
// PS_USERSTYLE dashes one width and leaves a gap of two. Ending the guard selects the previous pen
// back and deletes this one.
class CPenGuard {
public:
    CPenGuard(int width, CDrawContext& context, COLORREF colour, DWORD style = PS_SOLID);

private:
    DeleteGdiObject pen;
    CSelectObject selection; // declared after the pen, so it ends first and the pen can be deleted
};

// Draws the frame of the rectangle (right and bottom exclusive) with a pen made as by CPenGuard,
// each side centred on the outermost unit inside the rectangle. True when the rectangle is more than
// one unit wide and high.
bool DrawRectFrame(int width, CDrawContext& context, const RECT& rect, COLORREF colour,
                   DWORD style = PS_SOLID);
