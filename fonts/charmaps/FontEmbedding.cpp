#include "fonts/charmaps/FontEmbedding.h"

bool AllowsEmbedding(const CFontData& font) {
    std::uint8_t bytes[2];
    if (!font.ReadExactly(FontTableTag("OS/2"), 8, bytes, 2))
        return true;
    // Bits 1-3: restricted (2), preview and print (4), editable (8); when several are set the least
    // restrictive applies. Bit 0 is reserved, and the bits above (no subsetting, bitmaps only) do not
    // forbid embedding.
    return (ReadBigEndian16(bytes) & 0x000E) != 0x0002;
}
