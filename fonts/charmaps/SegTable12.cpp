/*
 * Reads the format 12 groups of a character map and answers lookups from them. Read checks the
 * header and the groups against the table's bounds before it allocates, so the lookups work on its
 * own array and not on the font's bytes. GetGlyphId and EnumRanges both walk the groups in file
 * order and convert the start glyph on each use.
 */
#include "fonts/charmaps/SegTable12.h"
#include "core/base/Except.h"
#include "core/sets/Set.h"
#include "fonts/charmaps/FontData.h"
#include <algorithm>
#include <cstring>

CSegTable12::CSegTable12(unsigned numGroups) : numGroups(numGroups), groups(new Group[numGroups]) {}

CSegTable12* CSegTable12::Read(const CCmapBytes& bytes, std::size_t offset) {
    bytes.Require(offset, 16);
    const std::uint8_t* header = bytes.data + offset;
    if (ReadBigEndian16(header) != 12)
        throw CFontRangeException(IDS_CMAP_SUBTABLE_NOT_FORMAT_12, 1, bytes.face);
    std::uint32_t numGroups = ReadBigEndian32(header + 12);
    // The count comes from the font, so it is checked before it sizes the allocation; two groups
    // need 16 + 2 * 12 = 40 bytes from offset on.
    bytes.Require(offset + 16, numGroups, 12);

    std::unique_ptr<CSegTable12> table(AllocateTable([&] { return new CSegTable12(numGroups); }));
    const std::uint8_t* p = header + 16;
    for (std::uint32_t i = 0; i < numGroups; ++i, p += 12) {
        table->groups[i].startCharCode = ReadBigEndian32(p);
        table->groups[i].endCharCode = ReadBigEndian32(p + 4);
        std::memcpy(&table->groups[i].startGlyphID, p + 8, 4);
    }
    return table.release();
}

namespace {
std::uint32_t StartGlyph(const CSegTable12::Group& group) {
    return ReadBigEndian32(reinterpret_cast<const std::uint8_t*>(&group.startGlyphID));
}
} // namespace

unsigned CSegTable12::GetGlyphId(unsigned c) const {
    for (unsigned i = 0; i < numGroups; ++i) {
        const Group& group = groups[i];
        // The groups need not be sorted: the first that holds c answers. A group 0x20..0x7E with
        // start glyph 3 sends 0x41 to 3 + 0x21 = 36.
        if (group.startCharCode <= c && c <= group.endCharCode)
            return StartGlyph(group) + (c - group.startCharCode);
    }
    return 0;
}

void CSegTable12::EnumRanges(CBitSet& visitor) const {
    for (unsigned i = 0; i < numGroups; ++i) {
        const Group& group = groups[i];
        // Only the first code of a group can land on glyph 0.
        unsigned first = group.startCharCode + (StartGlyph(group) == 0 ? 1 : 0);
        unsigned last = std::min<std::uint32_t>(group.endCharCode, kLastCodePoint);
        // Skipping glyph 0 can leave nothing, as for a group 5..5, where first becomes 6. The
        // second test drops a start of 0xFFFFFFFF that wraps to 0.
        if (first <= last && first >= group.startCharCode)
            visitor.AddRange(first, last);
    }
}
