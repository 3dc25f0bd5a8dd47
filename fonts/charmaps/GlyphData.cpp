/*
 * Follows a glyph number to its outline: 'head' tells the width of the 'loca' entries, two
 * neighbouring entries give start and end, and the bytes between are copied from 'glyf'. Failures
 * give null, an empty outline a record of length 0.
 */
#include "fonts/charmaps/GlyphData.h"
#include <new>

std::unique_ptr<CGlyphData> ReadGlyphData(const CFontData& font, int glyph) {
    constexpr DWORD kHead = FontTableTag("head"), kLoca = FontTableTag("loca"), kGlyf = FontTableTag("glyf");
    if (glyph < 0)
        return nullptr;
    std::uint8_t format[2];
    if (!font.ReadExactly(kHead, 50, format, 2))
        return nullptr;
    std::uint32_t start, end;
    std::uint8_t pair[8];
    DWORD index = static_cast<DWORD>(glyph);
    if (ReadBigEndian16(format) != 0) {
        if (!font.ReadExactly(kLoca, 4 * index, pair, 8))
            return nullptr;
        start = ReadBigEndian32(pair);
        end = ReadBigEndian32(pair + 4);
    } else {
        if (!font.ReadExactly(kLoca, 2 * index, pair, 4))
            return nullptr;
        // Short entries hold half the offset: 100 and 130 mean bytes 200 to 260, a length of 60.
        start = 2u * ReadBigEndian16(pair);
        end = 2u * ReadBigEndian16(pair + 2);
    }
    DWORD glyfSize = font.TableSize(kGlyf);
    // Checked before the subtraction below, which would wrap around if end were less than start.
    if (end < start || end > glyfSize)
        return nullptr;

    std::unique_ptr<CGlyphData> data(
        new CGlyphData{glyph, static_cast<int>(start), static_cast<int>(end - start), nullptr});
    // A request for 0 bytes would answer the size of the rest of the table.
    if (data->length == 0)
        return data;
    data->bytes.reset(new (std::nothrow) std::uint8_t[data->length]);
    if (!data->bytes || !font.ReadExactly(kGlyf, start, data->bytes.get(), data->length))
        return nullptr;
    return data;
}
