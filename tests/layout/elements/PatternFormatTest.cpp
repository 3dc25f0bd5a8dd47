/*
 * Checks that a pattern is filled only where a supported conversion meets an argument of its type,
 * and that output never passes the given buffer size. What cannot be filled stays in the text as
 * written.
 */
#include "layout/elements/PatternFormat.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A null result becomes "(null)", so it cannot be mistaken for an empty text.
std::wstring Format(const wchar_t* pattern, const CFormatArgs& args) {
    wchar_t* text = NewFormattedText(pattern, args);
    std::wstring result = text ? text : L"(null)";
    delete[] text;
    return result;
}

struct CFormatCase {
    const wchar_t* pattern;
    const wchar_t* expected;
};

TEST(PatternFormat, SubstitutesOnlyTypedKnownConversions) {
    // 0x4A is 74 in decimal, so both spellings occur below. A conversion left as text consumes no
    // argument: "%s=%d" still gives 12 to the %d.
    const CFormatArg mixed[] = {12, 0x4A, L"Latin"};
    const CFormatCase cases[] = {
        {L"Table %d - Row %02X: %s", L"Table 12 - Row 4A: Latin"},
        {L"%s", L"%s"}, // facing an integer: text, and the integer is left for the next conversion
        {L"%s=%d", L"%s=12"},
        {L"%n%d", L"%n12"},
        {L"%999999d|%d", L"%999999d|12"},
        {L"%p %f %ls %lld %d", L"%p %f %ls %lld 12"},
        {L"100%% %d", L"100% 12"},
        {L"%5d|%-5d|%05d", L"   12|74   |%05d"},
        {L"%x %X %c", L"c 4A %c"},
        {L"trailing %", L"trailing %"},
        {L"%d %d %s %d", L"12 74 Latin %d"},
    };
    for (const CFormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << testing::PrintToString(std::wstring(c.pattern)));
        EXPECT_EQ(Format(c.pattern, FormatArgs(mixed)), c.expected);
    }
    const CFormatArg negative[] = {-42, -1};
    EXPECT_EQ(Format(L"%d %03d %u", FormatArgs(negative)), L"-42 -01 %u");
    // INT_MIN has no positive counterpart in an int, so simply flipping the sign would overflow.
    const CFormatArg minimum[] = {INT_MIN};
    EXPECT_EQ(Format(L"%d", FormatArgs(minimum)), L"-2147483648");
}

TEST(PatternFormat, LongPatternsAndTextsAreNeitherCutNorOverrun) {
    std::wstring pattern(200, L'x');
    pattern += L"%s";
    std::wstring name(500, L'N');
    const CFormatArg args[] = {name.c_str()};
    EXPECT_EQ(Format(pattern.c_str(), FormatArgs(args)), std::wstring(200, L'x') + name);

    wchar_t small[6];
    wmemset(small, L'#', 6);
    const CFormatArg one[] = {123456};
    // The result is the full length, 2 + 6 = 8, although only four units and the terminator fit.
    // The sixth unit guards against an overrun.
    EXPECT_EQ(FormatPattern(L"ab%d", FormatArgs(one), small, 5), 8);
    EXPECT_STREQ(small, L"ab12");
    EXPECT_EQ(small[5], L'#');
    EXPECT_EQ(FormatPattern(L"ab", FormatArgs(one), nullptr, 0), 2);
    EXPECT_EQ(Format(nullptr, FormatArgs(one)), L"");
}

} // namespace
