#pragma once
#include <cstddef>
#include <cstdint>
#include <windows.h>

// The tag GetFontData expects for a table: its four letters in file order, read as a little-endian
// DWORD.
constexpr DWORD FontTableTag(const char (&name)[5]) {
    return static_cast<DWORD>(static_cast<unsigned char>(name[0])) |
           static_cast<DWORD>(static_cast<unsigned char>(name[1])) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(name[2])) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(name[3])) << 24;
}

// The tables of one font, read as GetFontData reads them: the bytes copied, or GDI_ERROR; a null
// buffer with size 0 answers the size of the table from the offset on. Tests give fonts of their
// own through it.
class CFontData {
public:
    virtual ~CFontData() = default;
    virtual DWORD Read(DWORD table, DWORD offset, void* buffer, DWORD size) const = 0;

    // Whether exactly size bytes were read.
    bool ReadExactly(DWORD table, DWORD offset, void* buffer, DWORD size) const {
        return Read(table, offset, buffer, size) == size;
    }
    // The table's size in bytes; 0 when the font has no such table.
    DWORD TableSize(DWORD table) const;
};

// The font selected in a device context (borrowed).
class CSelectedFontData : public CFontData {
public:
    explicit CSelectedFontData(HDC dc) : dc(dc) {}
    DWORD Read(DWORD table, DWORD offset, void* buffer, DWORD size) const override {
        return GetFontData(dc, table, offset, buffer, size);
    }

private:
    HDC dc;
};

// Big-endian values of a font's bytes.
inline std::uint16_t ReadBigEndian16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
