/*
 * Labels an ideograph's glyph with its source reference and picks its font, looking both up by
 * source number and code, and swaps in a substitute mark where the font lacks the code.
 */
#include "layout/hanpages/SourceGlyph.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include "layout/grids/GridOptions.h"
#include "layout/hansources/HanSource.h"
#include <new>

namespace {

constexpr unsigned kGetaMark = 0x3013;

} // namespace

CSourceGlyph::CSourceGlyph(const RECT& r, CPageElem* next, CBookFormat* format, unsigned code, int source)
    : CAnnotatedGlyph(r, next, format, code, kCellWidth, kCellHeight, false), source(source) {
    AddLabel(GetLabelText(), LineAlign::Baseline | LineAlign::Center);
}

wchar_t* CSourceGlyph::GetLabelText() {
    try {
        // Running out of memory here gives a null label instead of an exception out of the
        // constructor.
        return GetSourceGlyphLabel(source, code).Detach();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

FontId CSourceGlyph::GetFontId() {
    return GetSourceFontId(source, code);
}

bool CSourceGlyph::IsAbsent() {
    return !IsSourcePresent(source, code);
}

void CSourceGlyph::GetGlyph(unsigned& drawn, FontId& fontId, unsigned& cellFlags) {
    drawn = code;
    fontId = GetFontId();
    // The code goes out unchanged here, even if the font lacks it, and the caller's flags stay as
    // they are.
    if (format && format->BlanksMissingGlyphs())
        return;
    cellFlags &= ~static_cast<unsigned>(GridOption::BlankMissingGlyphs);
    CFont* font = CFontTable::GetInstance()->GetFont(fontId);
    if (!font || !font->Covers(code)) {
        drawn = kGetaMark;
        fontId = FixedFont::ChartFont;
    }
}
