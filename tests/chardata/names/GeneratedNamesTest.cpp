/*
 * Checks character names that are made by rule from the code, and the predicates for the ranges
 * these rules cover. Predicates are tried at the edges of their ranges, then makers and predicates
 * are compared with the names of UnicodeData.txt over the whole code space, and picked values
 * cover Hangul readings, decomposition lines and noncharacters. A maker returns null for a code
 * outside its rule, otherwise an array that the caller must free with delete[].
 */
#include "chardata/names/GeneratedNames.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace {

// Takes ownership of the array and frees it after copying. Null becomes a visible text, so a
// missing name shows up as a failed comparison instead of a crash.
std::wstring Take(wchar_t* text) {
    std::unique_ptr<wchar_t[]> owned(text);
    return owned ? std::wstring(owned.get()) : L"(null)";
}

} // namespace

TEST(GeneratedNames, RangePredicatesHoldFromTheFirstToTheLastCodeOfEachRange) {
    // IsTangutRange and IsTangutIdeograph differ at the end of each range: the first runs to 187FF
    // and 18D7F, the second stops at 187F7 and 18D08.
    const struct {
        const char* name;
        bool (*holds)(unsigned);
        std::vector<std::pair<unsigned, unsigned>> ranges;
    } predicates[] = {
        {"IsCjkExtensionGOrH", IsCjkExtensionGOrH, {{0x30000, 0x323AF}}},
        {"IsCjkUnifiedIdeograph",
         IsCjkUnifiedIdeograph,
         {{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0x20000, 0x2A6DF}, {0x2A700, 0x2EBEF}, {0x30000, 0x323AF}}},
        {"IsCjkCompatibilityIdeograph", IsCjkCompatibilityIdeograph, {{0xF900, 0xFAFF}, {0x2F800, 0x2FA1F}}},
        {"IsTangutRange", IsTangutRange, {{0x17000, 0x187FF}, {0x18D00, 0x18D7F}}},
        {"IsTangutIdeograph", IsTangutIdeograph, {{0x17000, 0x187F7}, {0x18D00, 0x18D08}}},
        {"IsKhitanCharacter", IsKhitanCharacter, {{0x18B00, 0x18CD5}}},
        {"IsNushuCharacter", IsNushuCharacter, {{0x1B170, 0x1B2FB}}},
        {"IsSealIdeograph", IsSealIdeograph, {{0x38000, 0x3AB5F}}},
        {"IsHangulSyllable", IsHangulSyllable, {{0xAC00, 0xD7A3}}},
    };
    for (const auto& p : predicates) {
        SCOPED_TRACE(p.name);
        // The codes just outside a range must fail, so touching blocks have to be written as one
        // range: 2A700..2EBEF spans several extension blocks, and a split at 2B740 would make the
        // check of its neighbour 2B73F fail.
        for (const auto& range : p.ranges) {
            EXPECT_FALSE(p.holds(range.first - 1)) << HexCode(range.first - 1);
            EXPECT_TRUE(p.holds(range.first)) << HexCode(range.first);
            EXPECT_TRUE(p.holds(range.second)) << HexCode(range.second);
            EXPECT_FALSE(p.holds(range.second + 1)) << HexCode(range.second + 1);
        }
    }
    // The inner joins of the extension blocks leave no gap.
    for (unsigned join : {0x2B73Fu, 0x2B740u, 0x2B81Fu, 0x2B820u, 0x2CEAFu, 0x2CEB0u, 0x3134Fu, 0x31350u})
        EXPECT_TRUE(IsCjkUnifiedIdeograph(join)) << HexCode(join);
}

// Over every code point: a name made by rule is the name UnicodeData.txt gives the code, and every
// code point UnicodeData names that way gets it; no rule names a character UnicodeData names
// otherwise. The predicates cover exactly the ideographs of their kind that UnicodeData lists.
TEST(GeneratedNames, AreTheNamesOfUnicodeDataForEveryCodePoint) {
    const std::map<unsigned, std::wstring> names = UnicodeDataNames();
    const struct {
        const wchar_t* prefix;
        wchar_t* (*make)(unsigned);
    } makers[] = {
        {L"CJK UNIFIED IDEOGRAPH-", MakeCjkIdeographName},
        {L"TANGUT IDEOGRAPH-", MakeTangutIdeographName},
        {L"KHITAN SMALL SCRIPT CHARACTER-", MakeKhitanCharacterName},
        {L"NUSHU CHARACTER-", MakeNushuCharacterName},
        {L"SEAL IDEOGRAPH-", MakeSealIdeographName},
        {L"HANGUL SYLLABLE ", [](unsigned c) { return MakeHangulSyllableName(c, false); }},
    };
    int failures = 0;
    // The limit keeps a broken rule from reporting thousands of codes. It is tested between codes,
    // so one code with several failures can take the count past ten.
    for (unsigned c = 0; c <= 0x10FFFF && failures < 10; ++c) {
        auto named = names.find(c);
        std::wstring dataName = named == names.end() ? L"" : named->second;
        for (const auto& maker : makers) {
            std::unique_ptr<wchar_t[]> made(maker.make(c));
            // Searching backwards from position 0 can match only at the start, which makes this a
            // test for the prefix.
            bool byThisRule = dataName.rfind(maker.prefix, 0) == 0;
            // Where the data name has this prefix, the maker must give exactly that name. Where it
            // has not, a made name is a failure only if the data names the code, so a rule may
            // cover codes that the data file does not list.
            if (byThisRule ? !made || dataName != made.get() : made && named != names.end()) {
                ADD_FAILURE() << HexCode(c) << ": " << testing::PrintToString(dataName) << " made "
                              << testing::PrintToString(made ? made.get() : L"(null)");
                ++failures;
            }
        }
        bool unified = dataName.rfind(L"CJK UNIFIED IDEOGRAPH-", 0) == 0;
        bool compatibility = dataName.rfind(L"CJK COMPATIBILITY IDEOGRAPH-", 0) == 0;
        bool tangut = dataName.rfind(L"TANGUT IDEOGRAPH-", 0) == 0;
        // Codes without a name are skipped because a range predicate may reach past the assigned
        // characters, as IsTangutRange does from 187F8 to 187FF.
        if (named != names.end() &&
            (unified != IsCjkUnifiedIdeograph(c) || compatibility != IsCjkCompatibilityIdeograph(c) ||
             tangut != IsTangutRange(c))) {
            ADD_FAILURE() << HexCode(c) << " " << testing::PrintToString(dataName)
                          << " against the predicates";
            ++failures;
        }
    }
}

TEST(GeneratedNames, HangulNamesWithAlternativesAndDecompositionLines) {
    // The codes include the first and last syllables. A syllable's index is its distance from
    // AC00, with 588 per leading consonant and 28 per vowel: D4DB is 10459 = 17 * 588 + 16 * 28 +
    // 15, which gives P, WI and LH. C544 has a silent leading consonant, so nothing stands before
    // its vowel.
    const struct {
        unsigned code;
        const wchar_t* plain;
        const wchar_t* alternative;
    } cases[] = {
        {0xAC00, L"HANGUL SYLLABLE GA", L"HANGUL SYLLABLE GA (ka)"},
        {0xAC01, L"HANGUL SYLLABLE GAG", L"HANGUL SYLLABLE GAG (kak)"},
        {0xC544, L"HANGUL SYLLABLE A", L"HANGUL SYLLABLE A (a)"},
        {0xC54A, L"HANGUL SYLLABLE ANH", L"HANGUL SYLLABLE ANH (anh)"},
        {0xD7A3, L"HANGUL SYLLABLE HIH", L"HANGUL SYLLABLE HIH (hih)"},
        {0xD4DB, L"HANGUL SYLLABLE PWILH", L"HANGUL SYLLABLE PWILH (phwilh)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Take(MakeHangulSyllableName(c.code, false)), c.plain);
        EXPECT_EQ(Take(MakeHangulSyllableName(c.code, true)), c.alternative);
    }
    // These are the direct neighbours of the syllable range AC00..D7A3.
    for (unsigned outside : {0xABFFu, 0xD7A4u}) {
        EXPECT_EQ(MakeHangulSyllableName(outside, true), nullptr);
        EXPECT_EQ(MakeHangulDecompositionLine(outside), nullptr);
    }
    std::wstring line = Take(MakeHangulDecompositionLine(0xD7A3));
    // The line has two leading units, three parts of six (four digits, a no-break space, the
    // letter) and two separators of two. The indexes below rely on this length of 24.
    ASSERT_EQ(line.size(), 2u + 3 * 6 + 2 * 2);
    EXPECT_EQ(line.substr(0, 2), L"\u2261 ");
    // The digits are shifted glyphs, not plain characters; this one is the first digit of 1112.
    EXPECT_EQ(line[2], static_cast<wchar_t>(L'1' + g_HexDigitGlyphBase));
    // The first part's digits fill positions 2 to 5, so position 6 starts with its no-break space
    // and letter, followed by the separator.
    EXPECT_EQ(line.substr(6, 4), std::wstring({0xA0, 0x1112, 0xA0, L' '}));
    EXPECT_EQ(line.substr(line.size() - 2), std::wstring({0xA0, 0x11C2}));
}

TEST(GeneratedNames, NamesCarryFourToSixHexDigits) {
    EXPECT_EQ(Take(MakeCjkIdeographName(0x4E00)), L"CJK UNIFIED IDEOGRAPH-4E00");
    EXPECT_EQ(Take(MakeCjkIdeographName(0x323AF)), L"CJK UNIFIED IDEOGRAPH-323AF");
    EXPECT_EQ(Take(MakeSealIdeographName(0x38000)), L"SEAL IDEOGRAPH-38000");
    // 2EBF0 is the first code after the range that ends at 2EBEF, so no name is made.
    EXPECT_EQ(Take(MakeCjkIdeographName(0x2EBF0)), L"(null)");
}

TEST(GeneratedNames, Noncharacters) {
    for (unsigned c : {0xFDD0u, 0xFDEFu, 0xFFFEu, 0xFFFFu, 0x1FFFEu, 0x10FFFFu})
        EXPECT_TRUE(IsNoncharacter(c)) << HexCode(c);
    // Each of these borders on a noncharacter, so a range that is one code too wide fails here.
    for (unsigned c : {0xFDCFu, 0xFDF0u, 0xFFFDu, 0x10000u, 0x1FFFDu})
        EXPECT_FALSE(IsNoncharacter(c)) << HexCode(c);
}
