/*
 * Selects grid fonts, looks up their coverage and centres text.
 */
#include "layout/grids/GridFonts.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"

CGridFontSelection::CGridFontSelection(CDrawContext& context, FontId fontId)
    : context(context), previous(context.SelectFontId(fontId)) {}

CGridFontSelection::~CGridFontSelection() {
    context.SelectFontId(previous);
}

bool GridFontCoverage(FontId fontId, CBitSet*& coverage) {
    // Cleared first, so a null coverage has two meanings that only the return value tells apart.
    coverage = nullptr;
    CFont* font = g_FontTable ? g_FontTable->GetFont(fontId) : nullptr;
    if (!font)
        return false;
    coverage = font->GetCoverage();
    return true;
}

void DrawCentredText(CDrawContext& context, int x, int y, const wchar_t* text, int length) {
    SIZE size;
    context.MeasureText(text, length, size);
    context.DrawText(text, x - size.cx / 2, y, length);
}
