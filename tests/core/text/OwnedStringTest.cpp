/*
 * Checks the string class that owns its text alone: which edits reuse its buffer, which copy, and
 * what it holds when empty. Each test builds a string, runs a chain of edits and compares the
 * text, and where ownership matters also the pointer from Chars(). Empty strings are expected to
 * point at the one shared g_EmptyString, so pointer equality there is part of the contract. The
 * hexadecimal tests also depend on a global glyph base.
 */
#include "core/text/OwnedString.h"
#include "core/text/TextFunctions.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

TEST(OwnedString, EmptyTextIsTheSharedEmptyString) {
    COwnedString s(L"text");
    s.Assign(L"");
    EXPECT_EQ(s.Chars(), g_EmptyString);
    s.Assign(nullptr);
    EXPECT_EQ(s.Chars(), g_EmptyString);
    EXPECT_EQ(COwnedString(L"").Chars(), g_EmptyString);
    EXPECT_EQ(COwnedString(s).Chars(), g_EmptyString);
    // Edits that add or remove nothing must leave the pointer on the shared string too.
    s.AppendText(L"");
    s.TrimTrailingSpaces();
    EXPECT_EQ(s.Chars(), g_EmptyString);

    // The caller frees a detached text with delete[], so even an empty string has to hand out an
    // array of its own, not the shared one.
    std::unique_ptr<wchar_t[]> detached(s.Detach());
    EXPECT_NE(detached.get(), g_EmptyString);
    EXPECT_STREQ(detached.get(), L"");
}

TEST(OwnedString, CopiesAreDeep) {
    COwnedString a(L"alpha");
    COwnedString b(a);
    EXPECT_NE(a.Chars(), b.Chars());
    b.AppendText(L"!");
    EXPECT_STREQ(a.Chars(), L"alpha");
    // Assigning a text equal to the present one keeps the buffer, so pointers taken earlier still
    // hold.
    const wchar_t* before = a.Chars();
    a.Assign(L"alpha");
    EXPECT_EQ(a.Chars(), before);
    a = b;
    EXPECT_STREQ(a.Chars(), L"alpha!");
    EXPECT_NE(a.Chars(), b.Chars());
    EXPECT_STREQ(a.WithOtherSuffix().Chars(), L"alpha!_other");

    std::unique_ptr<wchar_t[]> detached(a.Detach());
    EXPECT_STREQ(detached.get(), L"alpha!");
    EXPECT_EQ(a.Chars(), g_EmptyString);
}

TEST(OwnedString, ReplaceRange) {
    // A count of -1 replaces up to the end: {2, -1, "Z"} turns abcdef into abZ. A position at or
    // past the end, a negative position, another negative count, a range reaching past the end, or
    // a null replacement leaves the text alone.
    struct {
        int position, count;
        const wchar_t* replacement;
        const wchar_t* result;
    } cases[] = {
        {2, 2, L"WXYZ", L"abWXYZef"}, {2, -1, L"Z", L"abZ"},   {0, 6, L"", L""},
        {2, 0, L"+", L"ab+cdef"},     {5, 1, L"F", L"abcdeF"}, {6, 0, L"x", L"abcdef"},
        {-1, 1, L"x", L"abcdef"},     {4, 3, L"x", L"abcdef"}, {1, -2, L"x", L"abcdef"},
        {1, 1, nullptr, L"abcdef"},
    };
    for (const auto& c : cases) {
        COwnedString s(L"abcdef");
        s.ReplaceRange(c.position, c.count, c.replacement);
        EXPECT_STREQ(s.Chars(), c.result) << c.position << "," << c.count;
    }
}

TEST(OwnedString, ShiftedHexDigits) {
    // The offset is added to each digit's character code: 0x41 is written 0041, and '4' (0x34)
    // plus 0xE200 gives 0xE234. With 0xFFC0 the zeros become 0xFFF0, while 'A' (0x41) would reach
    // 0x10001.
    struct {
        unsigned int code;
        unsigned short offset;
        std::wstring label;
    } cases[] = {
        {0x41, 0xE200, L"\xE230\xE230\xE234\xE231"},
        {0x1F600, 0, L"1F600"},
        {0x110000, 0xE200, L"######"},
        // A digit that would pass U+FFFF stops the shifting: it and the rest stay plain.
        {0xA0, 0xFFC0,
         L"\xFFF0\xFFF0"
         L"A0"},
    };
    for (const auto& c : cases) {
        COwnedString s;
        s.AppendCodePointHexShifted(c.code, c.offset);
        EXPECT_EQ(std::wstring(s.Chars()), c.label) << std::hex << c.code;
    }
    // The base is global, so it is put back before the check; otherwise later tests would see
    // plain digits.
    unsigned short saved = g_HexDigitGlyphBase;
    COwnedString s;
    s.AppendHexShifted(0x1F);
    g_HexDigitGlyphBase = 0;
    s.AppendHexShifted(0x1F);
    g_HexDigitGlyphBase = saved;
    EXPECT_EQ(std::wstring(s.Chars()), L"\xE231\xE246"
                                       L"1F");
}

TEST(OwnedString, AppendInsertAndTrim) {
    COwnedString s(L"b");
    s.InsertText(0, L"a");
    s.AppendTextN(L"cdef", 2);
    s.InsertTextN(4, L"xyz", 1);
    // Positions outside the text are ignored, not clamped to the nearest end.
    s.InsertText(9, L"never");
    s.InsertText(-1, L"never");
    s.AppendText(nullptr);
    s.AppendDecimal(-3);
    s.AppendCodePoint(0x10400);
    s.AppendText(L"   ");
    EXPECT_EQ(std::wstring(s.Chars()), L"abcdx-3\U00010400   ");
    s.TrimTrailingSpaces();
    EXPECT_EQ(std::wstring(s.Chars()), L"abcdx-3\U00010400");

    // Asking for fewer characters than the text has cuts it to that length, and writes through the
    // buffer show in Chars().
    wchar_t* buffer = s.GetBuffer(3);
    EXPECT_STREQ(buffer, L"abc");
    buffer[2] = L'Z';
    EXPECT_STREQ(s.Chars(), L"abZ");
}
