#pragma once
#include <cstdint>

// The bits of g_AsciiClassTable.
struct AsciiClass {
    enum Value : std::uint16_t {
        LowerHex = 0x1, // 0-9 and a-f
        UpperHex = 0x2, // 0-9 and A-F
        Digit = 0x4,
        DashOrDot = 0x8,
        Quote = 0x10, // the quotation mark and the apostrophe
        Space = 0x20,
        Tab = 0x40,
        Upper = 0x80, // A-Z
        Lower = 0x100 // a-z
    };
};

// The AsciiClass bits of each character below 128; every other character has none.
extern const std::uint16_t g_AsciiClassTable[128];

// True when c is below 128 and its entry has a bit of mask.
inline bool TestAsciiClass(unsigned c, unsigned mask) {
    return c < 128 && (g_AsciiClassTable[c] & mask) != 0;
}
