#pragma once
#include "core/sets/BitSet.h"

class CFontCmap;
class CSingleFont;

// The coverage of one font: every code point its character map sends to a glyph. A font whose map
// cannot be read (the failure is reported) covers nothing.
class CFontSet : public CBitSet {
public:
    // Reads the font's map (borrowed).
    explicit CFontSet(CSingleFont* font);
    // From a map already read (borrowed); empty when it holds no table.
    explicit CFontSet(const CFontCmap& cmap);
    bool IsFontCoverage() const override { return true; }
};
