#include "fonts/charmaps/SegTable4.h"
#include "core/base/Except.h"
#include "fonts/charmaps/FontData.h"
#include <algorithm>

CSegTable4::CSegTable4(unsigned segCount)
    : segCount(segCount), startCode(new std::uint16_t[segCount]), endCode(new std::uint16_t[segCount]),
      idDelta(new std::uint16_t[segCount]), idRangeOffset(new std::uint16_t[segCount]), glyphCount(0) {}

CSegTable4* CSegTable4::Read(const CCmapBytes& bytes, std::size_t offset) {
    bytes.Require(offset, 14);
    const std::uint8_t* header = bytes.data + offset;
    if (ReadBigEndian16(header) != 4)
        throw CFontRangeException(IDS_CMAP_SUBTABLE_NOT_FORMAT_4, 1, bytes.face);
    unsigned segCount = ReadBigEndian16(header + 6) / 2;
    // endCode, the reserved pad, startCode, idDelta and idRangeOffset.
    bytes.Require(offset, 16 + 8 * static_cast<std::size_t>(segCount));

    std::unique_ptr<CSegTable4> table(AllocateTable([&] { return new CSegTable4(segCount); }));
    const std::uint8_t* arrays = header + 14;
    unsigned long long mappedCodes = 0;
    for (unsigned i = 0; i < segCount; ++i) {
        table->endCode[i] = ReadBigEndian16(arrays + 2 * i);
        table->startCode[i] = ReadBigEndian16(arrays + 2 + 2 * (segCount + i));
        table->idDelta[i] = ReadBigEndian16(arrays + 2 + 2 * (2 * segCount + i));
        table->idRangeOffset[i] = ReadBigEndian16(arrays + 2 + 2 * (3 * segCount + i));
        if (table->idRangeOffset[i] != 0 && table->endCode[i] >= table->startCode[i])
            mappedCodes += table->endCode[i] - table->startCode[i] + 1u;
    }

    // The segments' sizes give the array's length; fonts that share array entries between segments
    // end their table sooner, so the array stops at the end of the table at the latest.
    std::size_t arrayStart = offset + 16 + 8 * static_cast<std::size_t>(segCount);
    unsigned long long available = (bytes.length - arrayStart) / 2;
    table->glyphCount = static_cast<unsigned>(std::min(mappedCodes, available));
    table->glyphIdArray.reset(AllocateTable([&] { return new std::uint16_t[table->glyphCount]; }));
    for (unsigned k = 0; k < table->glyphCount; ++k)
        table->glyphIdArray[k] = ReadBigEndian16(bytes.data + arrayStart + 2 * k);
    return table.release();
}

unsigned CSegTable4::GlyphInSegment(unsigned i, unsigned c) const {
    if (idRangeOffset[i] == 0)
        return (c + idDelta[i]) & 0xFFFF;
    // The offset counts bytes from the segment's own idRangeOffset entry.
    long long position = static_cast<long long>(i) + idRangeOffset[i] / 2 + (c - startCode[i]) -
                         static_cast<long long>(segCount);
    if (position < 0 || position >= glyphCount)
        return 0;
    unsigned value = glyphIdArray[position];
    return value == 0 ? 0 : (value + idDelta[i]) & 0xFFFF;
}

unsigned CSegTable4::GetGlyphId(unsigned c) const {
    if (c > 0xFFFF)
        return 0;
    for (unsigned i = 0; i < segCount; ++i) {
        if (endCode[i] >= c)
            return c < startCode[i] ? 0 : GlyphInSegment(i, c);
    }
    return 0;
}

void CSegTable4::EnumRanges(CBitSet& visitor) const {
    // A code belongs to the first segment that ends at or after it (as GetGlyphId finds it), so a
    // segment only answers above the ends of the segments before it.
    unsigned from = 0;
    for (unsigned i = 0; i < segCount && from <= 0xFFFF; ++i) {
        unsigned first = std::max<unsigned>(startCode[i], from);
        unsigned last = endCode[i];
        if (last + 1 > from)
            from = last + 1;
        unsigned runStart = first;
        for (unsigned c = first; c <= last; ++c) {
            if (GlyphInSegment(i, c) != 0)
                continue;
            if (runStart < c)
                visitor.AddRange(runStart, c - 1);
            runStart = c + 1;
        }
        if (runStart <= last)
            visitor.AddRange(runStart, last);
    }
}
