#pragma once
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CBitSet;
class CDrawContext;

// The grids' few calls into the font table and the text drawing.

// Makes the font-table font of the ID current on the context for the guard's life, and the font
// of the ID current before it again at its end.
class CGridFontSelection {
public:
    CGridFontSelection(CDrawContext& context, FontId fontId);
    ~CGridFontSelection();
    CGridFontSelection(const CGridFontSelection&) = delete;
    CGridFontSelection& operator=(const CGridFontSelection&) = delete;

private:
    CDrawContext& context;
    FontId previous;
};

// Whether the font table has a font for the ID; coverage = that font's coverage (the caller's
// reference), null for a font that covers every code point.
bool GridFontCoverage(FontId fontId, CBitSet*& coverage);

// Draws the text in the current font centred on x, its baseline at y.
void DrawCentredText(CDrawContext& context, int x, int y, const wchar_t* text, int length);
