#pragma once
#include "layout/hanpages/AnnotatedGlyph.h"

// The glyph one source submitted for an ideograph, labelled with the source's reference.
class CSourceGlyph : public CAnnotatedGlyph {
public:
    static constexpr int kCellWidth = 460;
    static constexpr int kCellHeight = 570;

    // The format is borrowed; source is one of 300..315.
    CSourceGlyph(const RECT& r, CPageElem* next, CBookFormat* format, unsigned code, int source);

    // The source's font; the chart font for the glyphs of noncharacters and reserved positions and
    // for a source outside 300..315.
    FontId GetFontId() override;
    // Unless the format blanks missing glyphs, a code the source's font lacks shows as U+3013 in the
    // chart font.
    void GetGlyph(unsigned& drawn, FontId& fontId, unsigned& cellFlags) override;
    FontId GetLabelFont() override { return FixedFont::UnihanInfo; }
    wchar_t* GetLabelText() override;
    // No Unihan data, or the source does not have the code.
    bool IsAbsent() override;
    int GetLabelGap() override { return -120; }
    int GetLineGap() override { return 20; }

    int Source() const { return source; }

private:
    int source;
};
