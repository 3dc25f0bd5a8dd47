#pragma once
#include "fonts/charmaps/SegTable.h"
#include <memory>

// A format 4 subtable: segments of the BMP, each mapped by a delta or through the glyph index array.
class CSegTable4 : public CSegTable {
public:
    // The subtable at offset of the bytes. Throws CFontRangeException: IDS_CMAP_SUBTABLE_NOT_FORMAT_4,
    // IDS_NO_CMAP_TABLE when its arrays do not fit in the table, IDS_NEW_FAILED when it cannot be
    // allocated.
    static CSegTable4* Read(const CCmapBytes& bytes, std::size_t offset);

    void EnumRanges(CBitSet& visitor) const override;
    unsigned GetGlyphId(unsigned c) const override;

    unsigned SegCount() const { return segCount; }
    unsigned GlyphCount() const { return glyphCount; }

private:
    explicit CSegTable4(unsigned segCount);
    // The glyph of c within segment i (startCode[i] <= c <= endCode[i]).
    unsigned GlyphInSegment(unsigned i, unsigned c) const;

    unsigned segCount;
    std::unique_ptr<std::uint16_t[]> startCode; // host order, segCount each
    std::unique_ptr<std::uint16_t[]> endCode;
    std::unique_ptr<std::uint16_t[]> idDelta;
    std::unique_ptr<std::uint16_t[]> idRangeOffset;
    std::unique_ptr<std::uint16_t[]> glyphIdArray; // host order, glyphCount
    unsigned glyphCount;
};
