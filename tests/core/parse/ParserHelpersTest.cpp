/*
 * Runs the parsers' value readers on single tokens, the message boxes behind their error reports,
 * and the free helpers for hex codes, character names and ASCII classes. Each reader is wrapped in
 * a lambda that folds its success flag and output values into one string, so one table can pair
 * tokens, readers and expected strings. A parser has to be moved onto a token with NextToken
 * before a reader is called. Where a report is expected, the scripted modal is created first and
 * given its answer before the call that raises the box.
 */
#include "core/text/AsciiClass.h"
#include "core/text/CharNames.h"
#include "core/base/Except.h"
#include "core/text/HexCodes.h"
#include "core/parse/StdParser.h"
#include "core/text/TextFunctions.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

// What one parsing operation makes of the current token: its result and the values it gave.
using Operation = std::function<std::wstring(CParser&)>;

// Values are dropped on failure, so no case depends on what a failed call leaves in its output
// parameters.
std::wstring Result(bool ok, const std::wstring& values = L"") {
    return ok ? L"ok " + values : L"fail";
}

// The digits are not padded, so the token 0041 comes back as 41. Twelve characters hold the eight
// digits of a 32-bit value and the terminator.
std::wstring Hex(unsigned value) {
    wchar_t text[12];
    swprintf(text, 12, L"%X", value);
    return text;
}

// The digit count is part of the result because the reader may stop inside the token: 0041G gives
// 41/4 with the G left over, while 0041A gives 41A/5.
const Operation kCodePoint = [](CParser& p) {
    unsigned value = 0;
    int count = 0;
    bool ok = p.ParseCodePoint(value, 0, count);
    return Result(ok, Hex(value) + L"/" + std::to_wstring(count));
};
const Operation kHexDigits = [](CParser& p) {
    unsigned value = 0;
    int count = 0;
    bool ok = p.ParseHexDigits(value, 0, count);
    return Result(ok, Hex(value));
};
const Operation kHex0x = [](CParser& p) {
    unsigned value = 0;
    bool ok = p.ParseHex0x(value, 0);
    return Result(ok, Hex(value));
};
const Operation kUPlus = [](CParser& p) {
    unsigned value = 0;
    int count = 0;
    bool ok = p.ParseUPlusCode(value, count);
    return Result(ok, Hex(value));
};
// The dots in the result are added here, so 0041..007F reads back as 41..7F without its leading
// zeros.
const Operation kRange = [](CParser& p) {
    unsigned first = 0, last = 0;
    int count = 0;
    bool ok = p.ParseCodeRange(first, last, count);
    return Result(ok, Hex(first) + L".." + Hex(last));
};
const Operation kInt = [](CParser& p) {
    int value = 0;
    bool ok = p.ParseInt(value, 0);
    return Result(ok, std::to_wstring(value));
};
const Operation kUnsigned = [](CParser& p) {
    int value = 0;
    bool ok = p.ParseUnsigned(value, 0);
    return Result(ok, std::to_wstring(value));
};
// %g prints six significant digits, which hides the binary rounding of a value such as 12.34.
const Operation kReal = [](CParser& p) {
    double value = 0;
    wchar_t text[32];
    bool ok = p.ParseReal(value, 0);
    swprintf(text, 32, L"%g", value);
    return Result(ok, text);
};
// If the call leaves the letter at zero, the string built here holds a null character, but Result
// discards it on failure.
const Operation kSwitch = [](CParser& p) {
    wchar_t letter = 0;
    bool ok = p.ParseSwitch(letter);
    return Result(ok, std::wstring(1, letter));
};
const Operation kSwitchInt = [](CParser& p) {
    wchar_t letter = 0;
    int value = 0;
    bool ok = p.ParseSwitchInt(letter, value);
    return Result(ok, std::wstring(1, letter) + L"=" + std::to_wstring(value));
};
const Operation kSwitchReal = [](CParser& p) {
    wchar_t letter = 0;
    double value = 0;
    wchar_t text[32];
    bool ok = p.ParseSwitchReal(letter, value);
    swprintf(text, 32, L"%g", value);
    return Result(ok, std::wstring(1, letter) + L"=" + text);
};
const Operation kSwitchCode = [](CParser& p) {
    wchar_t letter = 0;
    unsigned code = 0;
    bool ok = p.ParseSwitchCode(letter, code);
    return Result(ok, std::wstring(1, letter) + L"=" + Hex(code));
};
// Also used by the test of reversed ranges, which expects the same "ok X=first-last" form.
const Operation kSwitchRange = [](CParser& p) {
    wchar_t letter = 0;
    unsigned first = 0, last = 0;
    bool ok = p.ParseSwitchRange(letter, first, last);
    return Result(ok, std::wstring(1, letter) + L"=" + Hex(first) + L"-" + Hex(last));
};

} // namespace

// The rows sit in pairs around the limits. A code point passes with four to seven digits up to
// 10FFFF, so 010FFFF is read but 0010FFFF, with eight digits, is not. Both ends of a range obey
// the four-digit minimum, hence 0041..5A fails. Lowercase digits pass for ParseHexDigits but not
// for ParseCodePoint. ParseUnsigned stops at 2147483647, the largest 32-bit int.
TEST(ParserHelpers, NumbersCodesAndSwitchesOfTheCurrentToken) {
    struct {
        const wchar_t* token;
        // Binds to the namespace-level constants, which outlive the table, so no std::function is
        // copied for a row.
        const Operation& operation;
        std::wstring expected;
    } cases[] = {
        {L"0041", kCodePoint, L"ok 41/4"},
        {L"0041G", kCodePoint, L"ok 41/4"},
        {L"00410", kCodePoint, L"ok 410/5"},
        {L"0041A", kCodePoint, L"ok 41A/5"},
        {L"010FFFF", kCodePoint, L"ok 10FFFF/7"},
        {L"00e9", kCodePoint, L"fail"},
        {L"041", kCodePoint, L"fail"},
        {L"110000", kCodePoint, L"fail"},
        {L"FFFFFFF", kCodePoint, L"fail"},
        {L"0010FFFF", kCodePoint, L"fail"},
        {L"00e9", kHexDigits, L"ok E9"},
        {L"FFFFFFFF", kHexDigits, L"ok FFFFFFFF"},
        {L"100000000", kHexDigits, L"fail"},
        {L"0x1f", kHex0x, L"ok 1F"},
        {L"0X1F", kHex0x, L"fail"},
        {L"0x", kHex0x, L"fail"},
        {L"U+0041", kUPlus, L"ok 41"},
        {L"U+1F600", kUPlus, L"ok 1F600"},
        {L"U-0041", kUPlus, L"fail"},
        {L"X+0041", kUPlus, L"fail"},
        {L"U+110000", kUPlus, L"fail"},
        {L"0041..007F", kRange, L"ok 41..7F"},
        {L"00041..10FFFF", kRange, L"ok 41..10FFFF"},
        {L"0041.007F", kRange, L"fail"},
        {L"0041..110000", kRange, L"fail"},
        {L"0041..5A", kRange, L"fail"},
        {L"-42", kInt, L"ok -42"},
        {L"-", kInt, L"fail"},
        {L"4-2", kInt, L"fail"},
        {L"2147483647", kUnsigned, L"ok 2147483647"},
        {L"2147483648", kUnsigned, L"fail"},
        {L"99999999999", kUnsigned, L"fail"},
        {L"12a", kUnsigned, L"fail"},
        {L"12.34", kReal, L"ok 12.34"},
        {L"-1.5", kReal, L"ok -1.5"},
        {L"1.2.3", kReal, L"fail"},
        {L"/b", kSwitch, L"ok b"},
        {L"b", kSwitch, L"fail"},
        {L"/S=1", kSwitchInt, L"ok S=1"},
        {L"/S=100", kSwitchInt, L"ok S=100"},
        {L"/S=1000", kSwitchInt, L"fail"},
        {L"/S:10", kSwitchInt, L"fail"},
        {L"/O=-0.5", kSwitchReal, L"ok O=-0.5"},
        {L"/B=25CC", kSwitchCode, L"ok B=25CC"},
        {L"/X=0041-00FF", kSwitchRange, L"ok X=41-FF"},
        {L"/X=00041-00FF", kSwitchRange, L"ok X=41-FF"},
        {L"/X=10000-10FFFF", kSwitchRange, L"ok X=10000-10FFFF"},
        {L"/X=0041+00FF", kSwitchRange, L"fail"},
    };
    // Each row gets its own parser, so a position or an error state left by one token cannot
    // affect the next.
    for (const auto& c : cases) {
        CStdLineParser parser(c.token);
        ASSERT_TRUE(parser.NextToken());
        EXPECT_EQ(c.operation(parser), c.expected) << testing::PrintToString(std::wstring(c.token));
    }
}

// The range 0100-00FF has its first code above its last. The answer is queued before the call
// because the box comes up inside it.
TEST(ParserHelpers, AReversedSwitchRangeIsReportedAndCutToItsLastCode) {
    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    CStdLineParser parser(L"/X=0100-00FF");
    ASSERT_TRUE(parser.NextToken());
    // After the report, the first code 100 is lowered to the last code FF and the call still
    // succeeds, giving FF-FF.
    EXPECT_EQ(kSwitchRange(parser), L"ok X=FF-FF");
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    const auto& box = modal.Last(CScriptedModal::Kind::MessageBox);
    EXPECT_EQ(box.caption, L"Error Parsing Font Range");
    EXPECT_NE(box.text.find(L"One or more values out of range: /X=0100-00FF"), std::wstring::npos);
}

// The three answers are tried on one parser in an order that matters: ignoring mutes its later
// reports, so it has to come last.
TEST(ParserHelpers, ReportsGoOnAfterRetryAndIgnoreAndThrowOnAbort) {
    CScriptedModal modal;
    CStdLineParser parser(L"bad");
    ASSERT_TRUE(parser.NextToken());
    modal.AnswerMessageBox(IDRETRY);
    EXPECT_TRUE(parser.ReportError(L"Unexpected %t", nullptr));
    EXPECT_FALSE(parser.ErrorsMuted());
    modal.AnswerMessageBox(IDABORT);
    EXPECT_THROW(parser.ReportErrorId(IDS_UNEXPECTED_INPUT, nullptr), CUserAbortException);
    modal.AnswerMessageBox(IDIGNORE);
    EXPECT_TRUE(parser.ReportError(L"Unexpected %t", nullptr));
    EXPECT_TRUE(parser.ErrorsMuted());
    // No answer is queued here: the parser is muted, so the call returns true without a box. That
    // is why four reports and one repeat after muting leave a count of three.
    EXPECT_TRUE(parser.ReportErrorId(IDS_UNEXPECTED_INPUT, nullptr));
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 3u);
    // The %t of the message has been replaced by the current token, bad.
    EXPECT_NE(modal.Calls()[0].text.find(L"(1):\n\nUnexpected bad"), std::wstring::npos);
    EXPECT_NE(modal.Calls()[1].text.find(L"Unexpected input:\n\nbad"), std::wstring::npos);
}

// Valid codes have at least four digits and end at white space or the end of the text. The value
// is returned even when the code is invalid: 1234567 gives 123456 after six digits. Hex glyphs are
// E200 plus the ASCII code of the digit, so E234 reads as 4.
TEST(ParserHelpers, HexCodesAndTheirTextForms) {
    struct {
        const wchar_t* text;
        unsigned value;
        int digits;
        bool valid;
    } codes[] = {
        {L"0041 LATIN", 0x41, 4, true},
        {L"1F600\t", 0x1F600, 5, true},
        {L"10FFFF", 0x10FFFF, 6, true},
        {L"0041G", 0x41, 4, false},
        {L"004", 0x4, 3, false},
        {L"1234567", 0x123456, 6, false},
        {L"\xE230\xE230\xE234\xE231", 0x41, 4, true},
    };
    for (const auto& c : codes) {
        const wchar_t* end = nullptr;
        // Starts as the opposite of the expected flag, so the check fails if the call never writes
        // it.
        bool valid = !c.valid;
        EXPECT_EQ(ParseHexCode(c.text, &end, &valid), c.value)
            << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(end - c.text, c.digits);
        EXPECT_EQ(valid, c.valid);
    }
    // Only three of the four glyphs are read, giving 123 and not 1234.
    EXPECT_EQ(ParseHexN(L"\xE231\xE232\xE233\xE234", 3), 0x123u);

    unsigned value = 0;
    int count = 0;
    // The length argument bounds the read, since the text itself goes on with more hex digits.
    EXPECT_TRUE(ParseHexCodePointNarrow("0041ABC", 4, value, count));
    EXPECT_EQ(value, 0x41u);
    EXPECT_FALSE(ParseHexCodePointNarrow("1234567", 7, value, count));

    wchar_t text[9];
    struct {
        unsigned code;
        const wchar_t* text;
    } forms[] = {{0x41, L"0041"},
                 {0xFFFF, L"FFFF"},
                 {0x1F600, L"1F600"},
                 {0x10FFFF, L"10FFFF"},
                 {0x110000, L"110000"}};
    // The returned pointer marks the end of the text, so its distance from the start is the
    // length. Codes are padded to four digits, and 110000 is formatted although it lies above the
    // last code point.
    for (const auto& f : forms) {
        EXPECT_EQ(FormatCodePointHex(f.code, text) - text, static_cast<int>(wcslen(f.text)));
        EXPECT_STREQ(text, f.text);
    }
    FormatHexGlyphs4(text, 0x12AF);
    EXPECT_STREQ(text, L"\xE231\xE232\xE241\xE246");
}

// An annotation in parentheses or a trailing star does not count, but a further word does: BULLET
// X sorts after BULLET. Case is ignored beyond ASCII too, as C9 and E9 show.
TEST(ParserHelpers, CharacterNamesCompareLooselyAtCaseApostrophesAndAnnotations) {
    struct {
        const wchar_t *a, *b;
        int order;
    } cases[] = {
        {L"LATIN CAPITAL LETTER A", L"latin capital letter a", 0},
        {L"DOESN'T", L"DOESN\x2019T", 0},
        {L"BULLET", L"BULLET (ANNOTATED)", 0},
        {L"BULLET *", L"BULLET", 0},
        {L"BULLET X", L"BULLET", 1},
        {L"A", L"B", -1},
        {L"\x00C9", L"\x00E9", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareCharNames(c.a, c.b), c.order) << testing::PrintToString(std::wstring(c.a));
    EXPECT_TRUE(TestAsciiClass('e', AsciiClass::LowerHex));
    EXPECT_FALSE(TestAsciiClass('e', AsciiClass::UpperHex));
    // E9 is a lowercase letter in Latin-1 but lies outside ASCII, so it belongs to no lowercase
    // class here.
    EXPECT_FALSE(TestAsciiClass(0xE9, AsciiClass::Lower));
}
