#include "layout/book/HiddenRanges.h"
#include "layout/format/BookFormat.h"
#include <gtest/gtest.h>

TEST(HiddenRanges, HideWhatTheViewWordLeavesOut) {
    constexpr DWORD kNone = 0;
    constexpr DWORD kAll = ViewFlag::All;
    struct Case {
        DWORD view;
        unsigned code, start;
        bool hidden;
        unsigned startAfter;
    } cases[] = {
        {kNone, 0x4E00, 0x4E00, true, 0x4E00},  // a page inside the unified ideographs
        {kAll, 0x4E00, 0x4E00, false, 0x4E00},  // shown when their bit is set
        {kNone, 0x4DFF, 0x4D00, false, 0x4DC0}, // the page runs past extension A: start moves past it
        {kNone, 0xD7FF, 0xD700, false, 0xD7B0}, // past the Hangul syllables, short of the surrogates
        {kNone, 0xDBFF, 0xDB00, true, 0xDB00},
        {kNone, 0xF8FF, 0xF800, true, 0xF800},
        {kNone, 0x187FF, 0x18700, true, 0x18700},
        {kNone, 0x18D7F, 0x18D00, true, 0x18D00}, // Tangut's supplement shares its bit
        {kNone, 0x313FF, 0x31300, true, 0x31350}, // extension G ends and H, of the same bit, goes on
        {ViewFlag::CjkExtensionG, 0x313FF, 0x31300, false, 0x31300},
        {kNone, 0x3AB5F, 0x3AB00, true, 0x3AB00},
        {kNone, 0x10FFFF, 0x10FF00, true, 0x10FF00}, // planes 15 and 16
        {ViewFlag::PrivateUsePlanes, 0x10FFFF, 0x10FF00, false, 0x10FF00},
        {kNone, 0x00FF, 0x0000, false, 0x0000},
    };
    for (const Case& c : cases) {
        unsigned start = c.start;
        EXPECT_EQ(IsInHiddenRange(c.view, c.code, start), c.hidden) << std::hex << c.start << ".." << c.code;
        EXPECT_EQ(start, c.startAfter) << std::hex << c.start << ".." << c.code;
    }
}
