/*
 * Builds font tables in memory so that the font readers can be tested without an installed font.
 * Format4 and Format12 write character map subtables through CTableBytes, Cmap wraps them in a
 * table with its directory, and CFixtureFont serves the result by table tag. The builders do not
 * validate their input, so tests can also make malformed tables.
 */
#pragma once
#include "fonts/charmaps/FontData.h"
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

// A font made of hand-built tables, read as GetFontData reads a real one.
class CFixtureFont : public CFontData {
public:
    std::map<DWORD, std::vector<std::uint8_t>> tables;

    DWORD Read(DWORD table, DWORD offset, void* buffer, DWORD size) const override {
        auto found = tables.find(table);
        // An offset equal to the table size passes and leaves 0 bytes; only one beyond it fails.
        if (found == tables.end() || offset > found->second.size())
            return GDI_ERROR;
        DWORD left = static_cast<DWORD>(found->second.size()) - offset;
        // A null buffer with size 0 asks for the length from the offset to the end.
        if (size == 0 && !buffer)
            return left;
        // A request past the end fails as a whole; nothing is copied in part.
        if (size > left)
            return GDI_ERROR;
        std::memcpy(buffer, found->second.data() + offset, size);
        return size;
    }
};

// Big-endian table bytes.
class CTableBytes {
public:
    std::vector<std::uint8_t> bytes;
    // Keeps the low 16 bits, high byte first: 0x1234 becomes 0x12, 0x34.
    CTableBytes& U16(unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    CTableBytes& U32(std::uint32_t value) { return U16(value >> 16).U16(value & 0xFFFF); }
    CTableBytes& Append(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

// Fields are in reading order, while the table stores each as a separate array with the ends
// first.
struct CFormat4Segment {
    unsigned start, end, delta, rangeOffset;
};

// A format 4 subtable of the segments (the closing 0xFFFF segment not added) and glyph index array.
inline std::vector<std::uint8_t> Format4(std::initializer_list<CFormat4Segment> segments,
                                         std::initializer_list<unsigned> glyphIds = {}) {
    unsigned n = static_cast<unsigned>(segments.size());
    CTableBytes table;
    // The length is 14 header bytes, 2 of padding after the end codes, 8 per segment and 2 per
    // glyph index: two segments and four indexes give 40.
    table.U16(4)
        .U16(16 + 8 * n + 2 * static_cast<unsigned>(glyphIds.size()))
        .U16(0)
        .U16(2 * n)
        .U16(0)
        .U16(0)
        .U16(0);
    for (const CFormat4Segment& s : segments)
        table.U16(s.end);
    table.U16(0);
    for (const CFormat4Segment& s : segments)
        table.U16(s.start);
    for (const CFormat4Segment& s : segments)
        table.U16(s.delta);
    // A nonzero offset counts bytes from its own entry, so with two segments a 4 in the first
    // reaches the first glyph index.
    for (const CFormat4Segment& s : segments)
        table.U16(s.rangeOffset);
    for (unsigned glyph : glyphIds)
        table.U16(glyph);
    return table.bytes;
}

// The glyph belongs to start and rises with the code: start 0x41 with glyph 10 puts 0x5A at 35.
struct CFormat12Group {
    std::uint32_t start, end, glyph;
};

inline std::vector<std::uint8_t> Format12(std::initializer_list<CFormat12Group> groups) {
    CTableBytes table;
    auto n = static_cast<std::uint32_t>(groups.size());
    table.U16(12).U16(0).U32(16 + 12 * n).U32(0).U32(n);
    for (const CFormat12Group& g : groups)
        table.U32(g.start).U32(g.end).U32(g.glyph);
    return table.bytes;
}

struct CCmapRecord {
    unsigned platform, encoding;
    std::vector<std::uint8_t> subtable;
};

// A 'cmap' table of the records, each subtable placed after the records in their order.
inline std::vector<std::uint8_t> Cmap(std::initializer_list<CCmapRecord> records) {
    CTableBytes table;
    auto n = static_cast<unsigned>(records.size());
    table.U16(0).U16(n);
    // Offsets count from the table's start, past a 4-byte header and 8 bytes per record: a single
    // subtable begins at 12, the first of two at 20.
    std::uint32_t offset = 4 + 8 * n;
    for (const CCmapRecord& r : records) {
        table.U16(r.platform).U16(r.encoding).U32(offset);
        offset += static_cast<std::uint32_t>(r.subtable.size());
    }
    for (const CCmapRecord& r : records)
        table.Append(r.subtable);
    return table.bytes;
}
