#include "layout/grids/GridFonts.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"

CGridFontSelection::CGridFontSelection(CDrawContext& context, unsigned short)
    : context(context), previous(context.FontId()) {}

CGridFontSelection::~CGridFontSelection() {}

bool GridFontCoverage(unsigned short, CBitSet*& coverage) {
    coverage = nullptr;
    return false;
}

void DrawCentredText(CDrawContext& context, int x, int y, const wchar_t* text, int length) {
    HDC dc = context.Handle();
    const UINT align = SetTextAlign(dc, TA_BASELINE | TA_CENTER);
    ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
    SetTextAlign(dc, align);
}
