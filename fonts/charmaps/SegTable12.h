#pragma once
#include "fonts/charmaps/SegTable.h"
#include <memory>

// A format 12 subtable: groups of consecutive code points of the whole code space mapped to
// consecutive glyphs.
class CSegTable12 : public CSegTable {
public:
    struct Group {
        std::uint32_t startCharCode; // host order
        std::uint32_t endCharCode;   // host order
        std::uint32_t startGlyphID;  // as in the font (big-endian), converted when used
    };

    // The subtable at offset of the bytes. Throws CFontRangeException: IDS_CMAP_SUBTABLE_NOT_FORMAT_12,
    // IDS_NO_CMAP_TABLE when its groups do not fit in the table, IDS_NEW_FAILED when it cannot be
    // allocated.
    static CSegTable12* Read(const CCmapBytes& bytes, std::size_t offset);

    void EnumRanges(CBitSet& visitor) const override;
    unsigned GetGlyphId(unsigned c) const override;

    unsigned NumGroups() const { return numGroups; }

private:
    explicit CSegTable12(unsigned numGroups);

    unsigned numGroups;
    std::unique_ptr<Group[]> groups;
};
