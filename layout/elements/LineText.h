#pragma once
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CDrawContext;

// The one place where page elements select fonts by ID and measure and draw text on a context.

// The font of the ID selected on the context for the guard's life; the previous one comes back.
class CLineFont {
public:
    CLineFont(CDrawContext& context, FontId id);
    ~CLineFont();
    CLineFont(const CLineFont&) = delete;
    CLineFont& operator=(const CLineFont&) = delete;

private:
    CDrawContext& context;
    HGDIOBJ previousFont; // null when nothing was selected
};

// The extent of the first length units in the selected font (twips on a twip context); answers the
// ascent.
int MeasureLineText(CDrawContext& context, const wchar_t* text, int length, SIZE& size);
// Draws the units with the baseline-left point at (x, y).
void DrawLineText(CDrawContext& context, const wchar_t* text, int x, int y, int length);
