#pragma once
#include "core/sets/BitSet.h"
#include <cstddef>
#include <cstdint>
#include <new>

// One Windows subtable of a font's character map. Held by reference: the count starts at 1 and the
// holder that drops it to 0 deletes the table. A table is used by its holder's thread only, so the
// count is plain.
class CSegTable {
public:
    CSegTable() : refCount(1) {}
    CSegTable(const CSegTable&) = delete;
    CSegTable& operator=(const CSegTable&) = delete;

    // Adds to the visitor every run of code points the map sends to a glyph other than glyph 0.
    virtual void EnumRanges(CBitSet& visitor) const = 0;
    // The glyph index of the code point, 0 when the map does not send it anywhere.
    virtual unsigned GetGlyphId(unsigned c) const = 0;
    virtual ~CSegTable() = default;

    void AddReference() { ++refCount; }
    // Deletes the table when the last reference goes.
    void Release() {
        if (--refCount == 0)
            delete this;
    }

private:
    std::uint16_t refCount;
};

// The bytes of a whole 'cmap' table and the face it was read for (both borrowed), with the bounds
// every read of a subtable is checked against.
struct CCmapBytes {
    const std::uint8_t* data;
    std::size_t length;
    const wchar_t* face;

    // Whether count items of itemSize bytes from offset on lie inside the table.
    bool Holds(std::size_t offset, std::size_t count, std::size_t itemSize = 1) const {
        return offset <= length && count <= (length - offset) / itemSize;
    }
    // CFontRangeException IDS_NO_CMAP_TABLE with the face unless the bytes hold them.
    void Require(std::size_t offset, std::size_t count, std::size_t itemSize = 1) const;
};

// CFontRangeException IDS_NEW_FAILED (severity 0, no detail): a table object could not be allocated.
[[noreturn]] void ThrowTableAllocationFailed();

// What allocate() makes; a failed allocation is ThrowTableAllocationFailed.
template <class Allocate> auto AllocateTable(Allocate allocate) -> decltype(allocate()) {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        ThrowTableAllocationFailed();
    }
}
