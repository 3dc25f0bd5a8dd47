#pragma once
#include "core/base/Except.h"
#include "fonts/charmaps/FontCmap.h"
#include <memory>

// The glyph indexes of one font's code points, from its character map, for measuring code points
// above U+FFFF (GDI takes those only as glyph indexes). The map is read once for the font's life,
// and a map that cannot be read is reported once, not at every glyph measured. Both threads measure
// with the same fonts, so the first reading is published with interlocked operations.
class CGlyphMap {
public:
    CGlyphMap() : table(nullptr), state(kUnread) {}
    ~CGlyphMap() { Reset(); }
    CGlyphMap(const CGlyphMap&) = delete;
    CGlyphMap& operator=(const CGlyphMap&) = delete;

    // Takes over the table of a map its font read already (and reported when it could not); the
    // holder is left empty. A holder without a table makes every glyph 0 with nothing more reported.
    void Adopt(CFontCmap& cmap);
    // Unread again, for a font that was made over; not while another thread measures with it.
    void Reset();

    // The glyph of c, 0 when the map does not send it anywhere or cannot be read. The map is read
    // from font on the first call; when it cannot be read, that call alone gets the failure in
    // *failure (when failure is not null) to report once the caller holds no shared context.
    unsigned GlyphIndex(const CFontData& font, const wchar_t* face, unsigned c,
                        std::unique_ptr<CExcept>* failure);

private:
    enum : LONG { kUnread, kRead, kFailed };

    CSegTable* volatile table; // one reference; null until read or when it could not be
    volatile LONG state;
};
