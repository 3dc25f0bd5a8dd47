/*
 * Pins down how a radical-stroke value, read together with the script of its code point, becomes
 * the text of a radical glyph, how seal values are cut and marked, and which keys a list shows.
 * The first two tests are tables of a value, a code point and the expected text, and load no data.
 * The last test makes the same calls before and after a CLoadedUnihan object exists, so its order
 * matters: one list first yields no keys and then the keys that have records.
 */
#include "layout/hansources/RadicalStroke.h"
#include "tests/layout/LoadedUnihan.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::wstring Glyph(const wchar_t* value, unsigned code) {
    return GetRadicalGlyphText(value, code).Chars();
}

// The glyph text of a radical: its code point, then a blank.
std::wstring GlyphOf(unsigned radical) {
    COwnedString text;
    // Several expected radicals lie beyond U+FFFF, such as 0x18800, which one 16-bit wchar_t
    // cannot hold, so the code point is appended as a whole and not cast to a character.
    text.AppendCodePoint(radical);
    text.AppendText(L" ");
    return text.Chars();
}

std::vector<int> ShownKeys(const CRSList& list) {
    std::vector<int> keys;
    CRSKeyIterator keysWithData(list);
    // Next fills the value and returns false once the list is used up, so the value is read only
    // after a successful call.
    for (RSTYPE::Value value; keysWithData.Next(value);)
        keys.push_back(value);
    return keys;
}

} // namespace

TEST(RadicalStroke, RadicalGlyphsOfEachScript) {
    // The number before the dot counts from the first radical of the script: 85 gives 0x2F00 + 84
    // = 0x2F54 for a Han character, and 755 gives 0x18800 + 754 = 0x18AF2 for a Tangut one. For
    // 0x38000 the hex digits after the dot are the radical's code point themselves.
    const struct {
        const wchar_t* value;
        unsigned code;
        unsigned glyph; // 0: no glyph, the text is empty
    } cases[] = {
        {L"85.3", 0x6C5F, 0x2F54},
        {L"1.0", 0x4E00, 0x2F00},
        {L"214.20", 0x2A6D6, 0x2FD5},
        {L"120'.0", 0x7E9F, 0x2EB0},
        {L"85'.3", 0x6C5F, 0x2F54}, // no simplified form listed
        {L"182'.5", 0x98CE, 0x2EDB},
        {L"182''.5", 0x322C4, 0x322C4},
        {L"208''.4", 0x9F21, 0x9F21},
        {L"1''.1", 0x4E00, 0x2F00},
        {L"0.5", 0x4E00, 0},
        {L"215.1", 0x4E00, 0},        // past the last Kangxi radical
        {L"4294967297.1", 0x4E00, 0}, // no wrap to radical 1
        {L"", 0x4E00, 0},
        {L"1.6", 0x17000, 0x18800},
        {L"755.2", 0x18D00, 0x18AF2},
        {L"768.1", 0x17000, 0x18AFF},
        {L"769.1", 0x17000, 0},
        {L"99999999999999.1", 0x17000, 0},
        {L"0.3", 0x17000, 0},
        {L"12.3A5F0", 0x38000, 0x3A5F0},
        {L"1.38000", 0x38000, 0x38000},
        {L"3A5F0", 0x3AB5F, 0x3A5F0}, // no radical number in front
        {L"12.3A5", 0x38000, 0},      // too few digits
        {L"12.3A5F0G", 0x38000, 0},
        {L"12.FFFFFF", 0x38000, 0}, // beyond U+10FFFF
        {L"12.D800", 0x38000, 0},   // a surrogate
        {L"36.01", 0x1B170, 0},     // Nushu has no radicals
        {L"1.0", 0x1B2FF, 0},
    };
    for (const auto& c : cases) {
        // GlyphOf would append its blank even for 0, so the case without a glyph is compared with
        // an empty string instead.
        EXPECT_EQ(Glyph(c.value, c.code), c.glyph ? GlyphOf(c.glyph) : L"")
            << "\"" << c.value << "\" of U+" << std::hex << c.code;
    }
    EXPECT_EQ(Glyph(nullptr, 0x4E00), L"");
}

TEST(RadicalStroke, SealRadicalValuesAreCutAtTheDotAndMarkedWhenTheCharacterIsItsOwnRadical) {
    const struct {
        const wchar_t* value;
        unsigned code;
        const wchar_t* shown;
    } cases[] = {
        {L"1.38000", 0x38000, L"1*"}, {L"12.3A5F0", 0x38000, L"12"},    {L"12.3A5F0", 0x3A5F0, L"12*"},
        {L"12", 0x38000, L"12"},      {L".38000", 0x38000, L".38000*"}, // a leading dot is no cut
        {L"12.3A5", 0x38000, L"12"},                                    // no glyph, no mark
    };
    for (const auto& c : cases) {
        // The mark depends on this glyph text: "12.3A5F0" yields the glyph 0x3A5F0, which equals
        // the code in one case and gives "12*", but differs from 0x38000 in another and gives
        // plain "12".
        COwnedString glyph = GetRadicalGlyphText(c.value, c.code);
        EXPECT_STREQ(MarkSelfRadical(c.value, glyph.Chars(), c.code).Chars(), c.shown) << c.value;
    }
}

TEST(RadicalStroke, TheShownKeysAreThoseOfTheDefaultListThatHaveData) {
    std::unique_ptr<CRSList> shown = CreateDefaultRSList();
    ASSERT_TRUE(shown);
    // These checks have to come before the data object below is constructed. A key without data
    // gives empty text, not null, which EXPECT_STREQ would tell apart.
    EXPECT_EQ(ShownKeys(*shown), std::vector<int>{}) << "no Unihan data";
    EXPECT_FALSE(RSKeyHasData(RSTYPE::kRSUnicode));
    EXPECT_STREQ(GetRSValue(RSTYPE::kRSUnicode, 0x4E00).Chars(), L"");

    CLoadedUnihan data("U+4E00\tkRSUnicode\t1.0\n"
                       "U+4E01\tkRSUnicode\t1.1 85.2\n"
                       "U+4E01\tkRSAlternate\t7.0\n"
                       "U+17000\tkRSTUnicode\t1.6\n"
                       "U+38000\tkSEAL_Rad\t1.38000\n");
    std::vector<int> defaults;
    for (int i = 0; i < shown->GetCount(); ++i)
        defaults.push_back(shown->At(i));
    EXPECT_EQ(defaults, (std::vector<int>{700, 702, 703, 704})) << "kRSAlternate is not shown";
    // The list itself still holds four keys; it is the iterator that passes over 704.
    EXPECT_EQ(ShownKeys(*shown), (std::vector<int>{700, 702, 703})) << "kSEAL_MCJK has no data";
    EXPECT_TRUE(RSKeyHasData(RSTYPE::kRSAlternate));
    EXPECT_FALSE(RSKeyHasData(RSTYPE::kSEAL_MCJK));
    EXPECT_STREQ(GetRSValue(RSTYPE::kRSUnicode, 0x4E01).Chars(), L"1.1 85.2");
    EXPECT_STREQ(GetRSValue(RSTYPE::kRSTUnicode, 0x17000).Chars(), L"1.6");
    // The key has data, but none for this character, and the answer is again empty text.
    EXPECT_STREQ(GetRSValue(RSTYPE::kSEAL_Rad, 0x4E00).Chars(), L"");
}
