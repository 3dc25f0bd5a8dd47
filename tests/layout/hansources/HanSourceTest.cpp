/*
 * Checks how a Han source number and a code lead to a label, a font and the answer whether the
 * source is present, and how a source list walks the present ones in the order of its format.
 * Labels and presence draw on the Unihan data that CLoadedUnihan holds for the length of a test,
 * while fonts depend on the source number and the current glyph settings. A list remembers its
 * position, so a new walk needs Restart.
 */
#include "layout/hansources/HanSource.h"
#include "layout/hansources/SourceList.h"
#include "core/base/GlyphSettings.h"
#include "tests/layout/LoadedUnihan.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// References as the IRG writes them, and the shapes older data used: a reference without its
// source letter, and "KX" for a character known by its Kangxi dictionary position.
const char kSources[] = "U+4E00\tkIRG_GSource\tG0-523B\n"
                        "U+4E00\tkIRG_HSource\tHB1-A440\n"
                        "U+4E00\tkIRG_JSource\tJ0-306C\n"
                        "U+4E00\tkIRG_VSource\tV1-4A21\n"
                        "U+4E01\tkIRG_GSource\t0-5121\n"
                        "U+4E01\tkIRG_HSource\t8BF8\n"
                        "U+4E01\tkIRG_KPSource\t0-FCD6\n"
                        "U+4E01\tkIRG_UKSource\tUK-02537\n"
                        "U+4E02\tkIRG_GSource\tKX\n"
                        "U+4E02\tkIRGKangXi\t0078.010\n"
                        "U+4E03\tkIRG_TSource\tKX\n"
                        "U+4E03\tkIRGKangXi\t0078.101\n"
                        "U+4E04\tkIRG_KSource\tKX\n"
                        "U+4E05\tkIRG_HSource\tH-9D70\n"
                        "U+20000\tkIRG_GSource\tGHZ-10001.01\n"
                        "U+17000\tkTGT_MergedSrc\tL2008-0008\n"
                        "U+38000\tkSEAL_THXSrc\t1.1\n"
                        "U+38000\tkSEAL_QJZSrc\t1.5\n"
                        "U+38000\tkSEAL_DYCSrc\t2.16\n";

// Copies the characters into the result while the temporary label still lives.
std::wstring Label(int source, unsigned code) {
    return GetSourceGlyphLabel(source, code).Chars();
}

// The source numbers the list finds present for the code, in its order.
std::vector<int> PresentSources(CSourceList& list, unsigned code) {
    std::vector<int> found;
    // Without it a list used for an earlier code would go on from where that walk ended. The loop
    // then gets positions in the list, not source numbers, and SourceAt translates them; -1 ends
    // the walk.
    list.Restart();
    for (int i; (i = list.NextPresentSource(code)) >= 0;)
        found.push_back(list.SourceAt(i));
    return found;
}

} // namespace

TEST(HanSource, GlyphLabelsKeepTheirSourceLetterAndGetThePrefixWhenTheyLackIt) {
    CLoadedUnihan data(kSources);
    // A reference without its letter gets the prefix: "0-5121" becomes G0-5121 and "8BF8" becomes
    // H-8BF8. A missing reference gives an empty label, as do the numbers 299 and 316 outside the
    // sources. Source 300 is labelled even for 0x4E00, where it is not present, so a label alone
    // does not prove presence.
    const struct {
        int source;
        unsigned code;
        const wchar_t* label;
    } cases[] = {
        {301, 0x4E00, L"G0-523B"},
        {307, 0x4E00, L"HB1-A440"}, // the prefix is "H-", but the letter is there
        {307, 0x4E05, L"H-9D70"},
        {301, 0x4E01, L"G0-5121"},
        {307, 0x4E01, L"H-8BF8"},
        {305, 0x4E01, L"KP0-FCD6"},
        {310, 0x4E01, L"UK-02537"},
        {301, 0x4E02, L"KX0078.01"},  // one trailing 0 of the position goes
        {302, 0x4E03, L"KX0078.101"}, // no 0 to drop
        {304, 0x4E04, L"KX"},         // no kIRGKangXi value for the code
        {300, 0x4E00, L"UCS2003"},
        {300, 0x20000, L"UCS2003"},
        {301, 0x20000, L"GHZ-10001.01"},
        {303, 0x4E01, L""},
        {312, 0x17000, L"L2008-0008"},
        {313, 0x38000, L"1.1"},
        {314, 0x38000, L"1.5"},
        {315, 0x38000, L"2.16"},
        {299, 0x4E00, L""},
        {316, 0x4E00, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Label(c.source, c.code), c.label) << c.source << " U+" << std::hex << c.code;
}

TEST(HanSource, WithoutUnihanDataNoSourceIsPresentAndOnlyTheFixedLabelRemains) {
    // Source 300 is asked about 0x20000, a code it does have once data is loaded, so the false
    // answer comes from the missing data and not from the code.
    for (int source = kFirstHanSource; source <= kLastHanSource; ++source)
        EXPECT_FALSE(IsSourcePresent(source, source == kUcs2003Source ? 0x20000 : 0x4E00)) << source;
    EXPECT_EQ(Label(301, 0x4E00), L"");
    EXPECT_EQ(Label(300, 0x4E00), L"UCS2003");
    std::unique_ptr<CSourceList> list = CreateSourceList(13);
    ASSERT_TRUE(list);
    // The list can be created without data; it just finds nothing on its first step.
    EXPECT_EQ(list->NextPresentSource(0x4E00), -1);
}

TEST(HanSource, TheListWalksThePresentSourcesInTheFormatsOrder) {
    CLoadedUnihan data(kSources);
    std::unique_ptr<CSourceList> uro = CreateSourceList(13); // C H T J K KP V M U UK S
    ASSERT_TRUE(uro);
    // H, source 307, comes before J, source 303, because the format's order counts and not the
    // numbers.
    EXPECT_EQ(PresentSources(*uro, 0x4E00), (std::vector<int>{301, 307, 303, 306}));
    EXPECT_EQ(uro->NextPresentSource(0x4E00), -1) << "a finished walk stays finished";
    EXPECT_EQ(PresentSources(*uro, 0x4E01), (std::vector<int>{301, 307, 305, 310}));
    EXPECT_EQ(PresentSources(*uro, 0x9FFF), std::vector<int>{});

    std::unique_ptr<CSourceList> extB = CreateSourceList(9); // B first
    ASSERT_TRUE(extB);
    EXPECT_EQ(PresentSources(*extB, 0x20000), (std::vector<int>{300, 301}));
    // The same four sources as above, but format 9 puts 307 last.
    EXPECT_EQ(PresentSources(*extB, 0x4E00), (std::vector<int>{301, 303, 306, 307}))
        << "source 300 only has the codes of Extension B as first encoded";
    // The range includes its last code; the next one is already outside.
    EXPECT_TRUE(IsSourcePresent(300, kUcs2003Last));
    EXPECT_FALSE(IsSourcePresent(300, kUcs2003Last + 1));

    std::unique_ptr<CSourceList> seal = CreateSourceList(16);
    ASSERT_TRUE(seal);
    // The code has three seal references, each with a label, but the walk reports 313 alone.
    EXPECT_EQ(PresentSources(*seal, 0x38000), std::vector<int>{313});

    // Valid formats run from 0 to kSrcFormatCount - 1; the values on either side give a null
    // pointer.
    EXPECT_FALSE(CreateSourceList(-1));
    EXPECT_FALSE(CreateSourceList(kSrcFormatCount));
}

TEST(HanSource, GlyphsOfNoncharactersAndReservedPositionsUseTheChartFont) {
    // Keeps the current settings, both to compare with and to put back at the end. The checks are
    // EXPECTs, which go on after a failure, so the restoring line is still reached.
    const unsigned short notAChar = g_NotACharGlyph, reserved = g_ReservedGlyph;
    EXPECT_EQ(GetSourceFontId(301, 0x4E00), FixedFont::GSource);
    EXPECT_EQ(GetSourceFontId(300, 0x20000), FixedFont::BSource);
    EXPECT_EQ(GetSourceFontId(315, 0x38000), FixedFont::SealDYC);
    EXPECT_EQ(GetSourceFontId(303, notAChar), FixedFont::ChartFont);
    EXPECT_EQ(GetSourceFontId(303, reserved), FixedFont::ChartFont);
    // A number outside the sources falls back to the chart font, even for an ordinary character.
    EXPECT_EQ(GetSourceFontId(316, 0x4E00), FixedFont::ChartFont);
    // The glyphs follow the current settings, which the format may have changed.
    g_NotACharGlyph = 0x2588;
    EXPECT_EQ(GetSourceFontId(303, 0x2588), FixedFont::ChartFont);
    // The former glyph has lost its special meaning, so it gets the font of source 303 like other
    // characters.
    EXPECT_EQ(GetSourceFontId(303, notAChar), FixedFont::JSource);
    // The setting is global, and later tests would otherwise run with 0x2588.
    g_NotACharGlyph = notAChar;
}
