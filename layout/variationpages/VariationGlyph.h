#pragma once
#include "layout/hanpages/AnnotatedGlyph.h"

// The glyph of a variation page over its label: the code in the glyph's font, or a stand-in in the
// chart font when that font is unknown or lacks the code.
class CVariationGlyph : public CAnnotatedGlyph {
public:
    static constexpr int kCellWidth = 460;
    static constexpr int kCellHeight = 570;

    // Takes label (a new[] text, centred under the glyph; null for none). The format is borrowed.
    CVariationGlyph(const RECT& r, CBookFormat* format, unsigned code, FontId fontId, wchar_t* label);

    FontId GetFontId() override { return fontId; }
    // The geta mark for a compatibility ideograph, a shade for anything else, where the glyph's font
    // cannot draw it; unless the format blanks missing glyphs, a glyph the chart font lacks shows.
    void GetGlyph(unsigned& drawn, FontId& font, unsigned& cellFlags) override;
    FontId GetLabelFont() override { return FixedFont::UnihanInfo; }
    // The labels reach into the cell's empty foot.
    int GetLabelGap() override { return -120; }
    int GetLineGap() override { return 20; }

    // The rectangle of the glyph's cell: its width centred at the element's top.
    RECT CellRect() const;

private:
    FontId fontId;
};
