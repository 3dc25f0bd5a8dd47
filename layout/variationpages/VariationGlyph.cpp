#include "layout/variationpages/VariationGlyph.h"
#include "chardata/names/GeneratedNames.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/format/BookFormat.h"
#include "layout/grids/GridOptions.h"

namespace {

constexpr unsigned short kLabelFlags = 30; // baseline, centred

} // namespace

CVariationGlyph::CVariationGlyph(const RECT& r, CBookFormat* format, unsigned code, FontId fontId,
                                 wchar_t* label)
    : CAnnotatedGlyph(r, nullptr, format, code, kCellWidth, kCellHeight, true), fontId(fontId) {
    AddLabel(label, kLabelFlags);
}

RECT CVariationGlyph::CellRect() const {
    // In an element 600 wide the cell starts (600 - 460) / 2 = 70 from its left edge.
    const int left = rect.left + (rect.right - rect.left - kCellWidth) / 2;
    return RECT{left, rect.top, left + kCellWidth, rect.top + kCellHeight};
}

void CVariationGlyph::GetGlyph(unsigned& drawn, FontId& font, unsigned& cellFlags) {
    if (!format->BlanksMissingGlyphs())
        cellFlags &= ~GridOption::BlankMissingGlyphs;
    drawn = code;
    font = fontId;
    if (fontId != kDefaultFontId) {
        CFont* own = CFontTable::GetInstance()->GetFont(fontId);
        if (own && own->Covers(code))
            return;
    }
    drawn = IsCjkCompatibilityIdeograph(code) ? 0x3013 : 0x2591;
    font = FixedFont::ChartFont;
}
