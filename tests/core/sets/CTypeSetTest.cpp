/*
 * Checks a set that has no stored members but answers from the character types that Windows
 * assigns to UTF-16 units, chosen by three masks.
 */
#include "core/sets/CTypeSet.h"
#include <gtest/gtest.h>

TEST(CTypeSet, MembersFollowTheWindowsCharacterTypes) {
    struct Case {
        WORD c1, c2, c3;
        wchar_t in, out;
    };
    // A character belongs if one of the masks accepts it: U+0301 is no upper-case letter but
    // passes by C3_NONSPACING.
    const Case cases[] = {
        {C1_UPPER, 0, 0, L'A', L'a'},
        {C1_DIGIT | C1_SPACE, 0, 0, L' ', L'x'},
        {0, C2_RIGHTTOLEFT, 0, L'\u05D0', L'A'},
        {0, 0, C3_NONSPACING, L'\u0301', L'e'},
        {C1_UPPER, 0, C3_NONSPACING, L'\u0301', L'a'},
        // Neither mask: the CT_CTYPE2 value alone decides, here "not applicable", as for an unassigned code
        // point.
        {0, C2_NOTAPPLICABLE, 0, L'\u0378', L'A'},
    };
    for (const Case& c : cases) {
        CCTypeSet set(c.c1, c.c2, c.c3);
        EXPECT_TRUE(set.Contains(c.in)) << std::hex << int(c.in);
        EXPECT_FALSE(set.Contains(c.out)) << std::hex << int(c.out);
    }
}

TEST(CTypeSet, AnswersOnlyForTheBasicPlane) {
    CCTypeSet set(C1_DEFINED, 0, 0);
    EXPECT_EQ(set.CountRange(0x10000, 0x10FFFF), 0u);
    EXPECT_FALSE(set.Contains(0x10000));
    EXPECT_FALSE(set.ContainsAny(0x10000, 0x10FFFF));
    // A range that starts below 0x10000 is still answered for its part in the basic plane.
    EXPECT_TRUE(set.ContainsAny(0xFF00, 0x10FFFF));
}
