#pragma once
#include "fonts/charmaps/FontData.h"
#include <memory>

// The outline bytes of one glyph as its 'glyf' table holds them, for the glyph dump.
struct CGlyphData {
    int glyph;
    int offset;                            // in 'glyf'
    int length;                            // 0 for a glyph without outline (a space)
    std::unique_ptr<std::uint8_t[]> bytes; // owned; null when the length is 0
};

// The glyph's bytes, located through 'head' and 'loca'; null when the font has no such tables (CFF
// outlines), the offsets are out of order or the bytes cannot all be read.
std::unique_ptr<CGlyphData> ReadGlyphData(const CFontData& font, int glyph);
