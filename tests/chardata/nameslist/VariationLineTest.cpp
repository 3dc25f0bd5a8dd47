/*
 * Checks the two stages of a "~" line. ValidateVariationLine takes the line as written in the
 * file, under the code of its entry, and returns its kind, or 0 after reporting the first fault.
 * SplitVariationLine takes the stored form, finds its parts and leaves them in a
 * VariationLineFields as pointers with lengths, from which further methods build new texts. The
 * stored form depends on no-break spaces around the base character, which mark where the sequence
 * ends and the description begins.
 */
#include "chardata/nameslist/VariationLine.h"
#include "chardata/nameslist/VariationLineFields.h"
#include "core/sets/Set.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/ItemRecords.h"
#include "tests/chardata/NameChecksSupport.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A "~" line as the names list stores it: the base and selector digits as code-label glyphs, the
// base character between two no-break spaces, the rest of the line behind them.
std::wstring StoredSequenceLine(const std::wstring& base, const std::wstring& selector,
                                const std::wstring& glyph, const std::wstring& rest) {
    // The swung dash and a blank take the place of "~ ", so the sequence starts at index 2, which
    // the length check below relies on.
    return L"\u2053 " + Glyphs(base) + L" " + Glyphs(selector) + L"\u00A0" + glyph + L"\u00A0" + rest;
}

// Takes over an array made with new[] and copies it into the returned string before the array is
// freed. The pointer must not be null.
std::wstring Taken(wchar_t* text) {
    std::unique_ptr<wchar_t[]> owned(text);
    return owned.get();
}

} // namespace

// Covers the parts from left to right: tag, base, selector and description. The blank after the
// selector is required even when no description follows: "~ 0030 FE00 " passes, the same line
// without it does not. The base needs four digits and must equal the entry's code, and a matching
// ideograph, Hangul or Tangut base is refused all the same. Parentheses must form one pair at the
// end of the line.
TEST(VariationLine, ValidatesEachPartOfTheLine) {
    const struct {
        const wchar_t* line;
        unsigned code;
        int kind;                   // VariationLineKind
        int error;                  // 0: no report
        // Square brackets enclose the character the report points at: in FE10 it is the last
        // digit, since FE1 could not continue to a selector the check accepts. Where there is no
        // current entry, the code is shown as (-1).
        const wchar_t* shown = L""; // part of the report
    } cases[] = {
        {L"~ 0030 FE00 short diagonal stroke form", 0x30, 1, 0},
        {L"~ 0030 FE0F emoji style", 0x30, 1, 0},
        {L"~ 1820 180D fourth form", 0x1820, 1, 0},
        {L"~ 10AC5 FE00 alternate form (isolate)", 0x10AC5, 1, 0},
        {L"~ 0030 ALT1 slashed form", 0x30, 2, 0},
        {L"~ 0030 FE00 ", 0x30, 1, 0},
        {L"~ 0030 FE10 not a selector", 0x30, 0, IDS_BAD_VARIATION_LINE, L"FE1[0]"},
        {L"~ 1820 180E not a selector", 0x1820, 0, IDS_BAD_VARIATION_LINE},
        {L"~ 0030 E0100 ideographic selector", 0x30, 0, IDS_BAD_VARIATION_LINE},
        {L"~ 0030 FE00x form", 0x30, 0, IDS_BAD_VARIATION_LINE},
        {L"~ 0030 ALTx form", 0x30, 0, IDS_BAD_VARIATION_LINE},
        {L"~ 003 FE00 form", 0x30, 0, IDS_BAD_VARIATION_LINE},
        {L"~ 0030FE00 form", 0x30, 0, IDS_BAD_VARIATION_LINE},
        {L"~0030 FE00 form", 0x30, 0, IDS_SPACE_EXPECTED, L"~[0]030"},
        {L"~ 0030\tFE00 form", 0x30, 0, IDS_SPACE_EXPECTED, L"0030[\\t]FE00"},
        {L"~ 0030 FE00", 0x30, 0, IDS_SPACE_EXPECTED},
        {L"~ 0030", 0x30, 0, IDS_SPACE_EXPECTED},
        {L"~ ", 0x30, 0, IDS_EMPTY_SECONDARY_LINE},
        {L"~ 0031 FE00 form", 0x30, 0, IDS_VARIATION_BASE_MISMATCH, L"0030"},
        {L"~ 0030 FE00 form", kNoCodePoint, 0, IDS_VARIATION_BASE_MISMATCH, L"(-1)"},
        {L"~ 4E00 FE00 form", 0x4E00, 0, IDS_IDEOGRAPH_VARIATION_SEQUENCE},
        {L"~ FA10 FE00 form", 0xFA10, 0, IDS_IDEOGRAPH_VARIATION_SEQUENCE},
        {L"~ AC00 FE00 form", 0xAC00, 0, IDS_IDEOGRAPH_VARIATION_SEQUENCE},
        {L"~ 17000 FE00 form", 0x17000, 0, IDS_IDEOGRAPH_VARIATION_SEQUENCE},
        {L"~ 0030 FE00 form (isolate", 0x30, 0, IDS_UNPAIRED_PAREN, L"form [(]isolate"},
        {L"~ 0030 FE00 form isolate)", 0x30, 0, IDS_UNPAIRED_PAREN},
        {L"~ 0030 FE00 form )isolate(", 0x30, 0, IDS_UNPAIRED_PAREN},
        {L"~ 0030 FE00 form (isolate) x", 0x30, 0, IDS_UNEXPECTED_CHARACTER, L"(isolate)[ ]x"},
    };
    // One object serves all cases, so each compares the number of reports with the number before
    // it.
    CCheckReports reports;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        size_t before = reports.Reports();
        // An answer is prepared only where a box is expected.
        if (c.error)
            reports.modal.AnswerMessageBox(IDRETRY);
        EXPECT_EQ(ValidateVariationLine(0, c.line, reports.context, c.code), c.kind);
        // A faulty line brings exactly one report, even when more than one part of it is wrong.
        ASSERT_EQ(reports.Reports(), before + (c.error ? 1 : 0));
        if (c.error) {
            EXPECT_TRUE(reports.LastHolds(c.error, {c.shown}));
        }
    }
}

// The line and its code are valid, so the flag alone causes the report. The second call still
// returns 0 but shows no box, because the parse context remembers that this was reported.
TEST(VariationLine, OutsideTheBlockListTheLineIsReportedOncePerLoad) {
    CCheckReports reports;
    reports.modal.AnswerMessageBox(IDRETRY);
    const wchar_t line[] = L"~ 0030 FE00 short diagonal stroke form";
    int flags = VariationLineFlag::CommandsNotAllowed;
    EXPECT_EQ(ValidateVariationLine(flags, line, reports.context, 0x30), 0);
    EXPECT_EQ(ValidateVariationLine(flags, line, reports.context, 0x30), 0);
    EXPECT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(reports.LastIs(IDS_UNSUPPORTED_COMMAND));

    // A fresh context counts as another load and has no memory of the first report, so the box
    // comes again and needs an answer of its own.
    CParseContext nextLoad;
    reports.modal.AnswerMessageBox(IDRETRY);
    EXPECT_EQ(ValidateVariationLine(flags, line, nextLoad, 0x30), 0);
    EXPECT_EQ(reports.Reports(), 2u);
}

// The rows cover a plain sequence, one with a note in parentheses, and an alternate glyph. The
// note becomes part of the font name, FE00_isolate, but is kept apart from the description. For
// ALT1 the sequence text is the base alone, and the display text leaves the ALT1 out.
TEST(VariationLineFields, SplitsStoredLinesAndBuildsTheirTexts) {
    const struct {
        std::wstring line;
        std::wstring second, third, glyph, description, parenthesised;
        std::wstring fontName, descriptionText, sequenceText, display, displayWithoutGlyph;
    } cases[] = {
        {StoredSequenceLine(L"0030", L"FE00", L"0", L" short diagonal stroke form"), Glyphs(L"0030"),
         Glyphs(L"FE00"), L"0", L"short diagonal stroke form", L"", L"FE00", L"short diagonal stroke form",
         L"0030 FE00",
         L"\u2053 " + Glyphs(L"0030") + L" " + Glyphs(L"FE00") +
             L"\u00A0\u2591\u00A0 short diagonal stroke form",
         L"\u2053 " + Glyphs(L"0030") + L" " + Glyphs(L"FE00") + L"\u00A0 short diagonal stroke form"},
        {StoredSequenceLine(L"10AC5", L"FE00", L"\U00010AC5", L" alternate form (isolate)"), Glyphs(L"10AC5"),
         Glyphs(L"FE00"), L"\U00010AC5", L"alternate form", L"isolate", L"FE00_isolate",
         L"alternate form (isolate)", L"10AC5 FE00",
         L"\u2053 " + Glyphs(L"10AC5") + L" " + Glyphs(L"FE00") +
             L"\u00A0\u2591\u00A0 alternate form (isolate)",
         L"\u2053 " + Glyphs(L"10AC5") + L" " + Glyphs(L"FE00") + L"\u00A0 alternate form (isolate)"},
        {L"\u2053 " + Glyphs(L"0031") + L" ALT1 \u00A01\u00A0open form", Glyphs(L"0031"), L"ALT1", L"1",
         L"open form", L"", L"ALT1", L"open form", L"0031",
         L"\u2053 " + Glyphs(L"0031") + L" \u00A0\u2591\u00A0open form",
         L"\u2053 " + Glyphs(L"0031") + L" \u00A0open form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        VariationLineFields fields;
        // The fields are read right after this, so a failed split must end the test.
        ASSERT_TRUE(SplitVariationLine(c.line.c_str(), fields));
        EXPECT_EQ(std::wstring(fields.second, fields.secondLength), c.second);
        EXPECT_EQ(std::wstring(fields.third, fields.thirdLength), c.third);
        // The width is in wchar_t units, not characters: U+10AC5 takes two of them where wchar_t
        // has 16 bits.
        EXPECT_EQ(std::wstring(fields.glyph, fields.glyphWidth), c.glyph);
        EXPECT_EQ(std::wstring(fields.description, fields.descriptionLength), c.description);
        // The pointer is null when the line has no parentheses, and a string must not be built
        // from that.
        EXPECT_EQ(fields.parenthesised ? std::wstring(fields.parenthesised, fields.parenthesisedLength) : L"",
                  c.parenthesised);
        // Runs from behind the tag and its blank to the first no-break space, so for "ALT1 " it
        // includes the blank at the end.
        EXPECT_EQ(fields.sequenceLength, static_cast<int>(c.line.find(L'\u00A0')) - 2);
        EXPECT_EQ(Taken(fields.GlyphFontName()), c.fontName);
        EXPECT_EQ(Taken(fields.DescriptionText()), c.descriptionText);
        EXPECT_EQ(Taken(fields.SequenceText()), c.sequenceText);
        // The given character replaces the glyph between the two no-break spaces.
        EXPECT_EQ(Taken(fields.DisplayText(0x2591)), c.display);
        // Given a no-break space, the method leaves the glyph out and a single no-break space
        // remains, instead of three in a row.
        EXPECT_EQ(Taken(fields.DisplayText(0x00A0)), c.displayWithoutGlyph);
    }
}

// The split also takes a line with a plain "~" and ordinary digits. With nothing behind the
// no-break space the glyph has width 0, and the display text equals the line, since there is
// nothing to replace.
TEST(VariationLineFields, ALineThatEndsAtTheNoBreakSpaceHasNoGlyph) {
    const wchar_t line[] = L"~ 349E FE00\u00A0";
    VariationLineFields fields;
    ASSERT_TRUE(SplitVariationLine(line, fields));
    EXPECT_EQ(fields.glyphWidth, 0);
    EXPECT_EQ(Taken(fields.SequenceText()), L"349E FE00");
    EXPECT_EQ(Taken(fields.DisplayText(0x2591)), line);

    // A line with a base but no second part, or with the tag alone, cannot be split.
    EXPECT_FALSE(SplitVariationLine(L"~ 0030", fields));
    EXPECT_FALSE(SplitVariationLine(L"~", fields));
}
