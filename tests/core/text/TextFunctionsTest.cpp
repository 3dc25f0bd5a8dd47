/*
 * Checks the free text functions: UTF-8 decoding and encoding, copying and duplicating, number
 * formatting, comparisons and the lower-case table. Functions that return a new array go through
 * Take, which frees it and gives a value to compare. Most tests are tables of inputs chosen at the
 * edges of a range, such as the first and last code point of each UTF-8 length. The lower-case
 * table is compared with Unicode's own data file, read at run time.
 */
#include "core/text/LowerCaseTable.h"
#include "core/text/TextFunctions.h"
#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Owns the array from here on, so a failing comparison leaks nothing. Null becomes a visible
// marker and cannot be mistaken for an empty text.
std::wstring Take(wchar_t* text) {
    std::unique_ptr<wchar_t[]> owned(text);
    return text ? std::wstring(text) : L"<null>";
}

} // namespace

// Decoding, length and code point count run over the same bytes and must stop at the same place; a
// length that disagreed with the decoder would give buffers of the wrong size.
TEST(TextFunctions, Utf8DecodingKeepsWhatPrecedesABrokenSequence) {
    struct {
        const char* name;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"one to four bytes", "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", L"A\u00E9\u20AC\U0001F600"},
        {"boundaries", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         L"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
        {"last before surrogates", "\xED\x9F\xBF", L"\uD7FF"},
        {"broken off two of three", "ab\xE2\x82", L"ab"},
        {"broken off three of four", "x\xF0\x9F\x98", L"x"},
        {"continuation missing mid-text",
         "a\xE2\x82"
         "b",
         L"a"},
        {"stray continuation", "a\x80z", L"a"},
        {"overlong two bytes", "a\xC0\xAFz", L"a"},
        {"overlong three bytes", "a\xE0\x9F\xBFz", L"a"},
        {"overlong four bytes", "a\xF0\x8F\xBF\xBFz", L"a"},
        {"encoded surrogate", "a\xED\xA0\x80z", L"a"},
        {"above 10FFFF", "a\xF4\x90\x80\x80z", L"a"},
        {"invalid lead", "a\xF5\x80\x80\x80z", L"a"},
        {"NUL ends the text", std::string("ab\0cd", 5), L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int n = static_cast<int>(c.bytes.size());
        EXPECT_EQ(Take(DupUtf8Text(n, c.bytes.data())), c.text);
        EXPECT_EQ(Utf8TextLength(n, c.bytes.data()), static_cast<int>(c.text.size()));
        // Low surrogates are skipped, so a pair counts once: the first case has five UTF-16 units
        // but four code points.
        int codePoints = 0;
        for (size_t i = 0; i < c.text.size(); ++i)
            codePoints += !(c.text[i] >= 0xDC00 && c.text[i] <= 0xDFFF);
        EXPECT_EQ(CountUtf8CodePoints(n, c.bytes.data()), codePoints);
    }
    // The byte count ends the input even where more bytes follow, so a four-byte sequence given
    // only three bytes yields nothing.
    EXPECT_EQ(Take(DupUtf8Text(2, "abc")), L"ab");
    EXPECT_EQ(Take(DupUtf8Text(3, "\xF0\x9F\x98\x80")), L"");
}

TEST(TextFunctions, WidenAsciiWritesTheBytesGivenAndNothingBehind) {
    const std::string bytes = "The quick brown fox jumps over the lazy dog 0123456789";
    // Running through every count from 0 to 40 covers short, odd and longer lengths alike. The
    // number signs behind the output show any write past the count.
    for (int n = 0; n <= 40; ++n) {
        std::wstring out(48, L'#');
        WidenAscii(n, bytes.data(), &out[0]);
        EXPECT_EQ(out, std::wstring(bytes.begin(), bytes.begin() + n) + std::wstring(48 - n, L'#')) << n;
    }
}

TEST(TextFunctions, EncodeUtf8RoundTripsEveryLengthAndRefusesNonScalars) {
    for (unsigned int cp :
         {0x24u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        // Four bytes is the longest encoding; the fifth stays zero.
        char bytes[5] = {};
        char* end = EncodeUtf8(cp, bytes);
        int n = static_cast<int>(end - bytes);
        EXPECT_EQ(n, cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4) << std::hex << cp;
        std::unique_ptr<wchar_t[]> text(DupUtf8Text(n, bytes));
        unsigned int decoded = 0;
        // Decoding the bytes and reading the first character back must return the same value,
        // which for 0x10000 and above also passes through a surrogate pair.
        ReadCodePoint(decoded, text.get());
        EXPECT_EQ(decoded, cp);
    }
    // A refused value returns the start pointer unchanged, which means zero bytes written.
    char bytes[4];
    for (unsigned int cp : {0xD800u, 0xDFFFu, 0x110000u})
        EXPECT_EQ(EncodeUtf8(cp, bytes), bytes) << std::hex << cp;
}

TEST(TextFunctions, ReadCodePointCombinesPairsOnly) {
    // A starting value no case produces shows whether a failed read wrote to cp. The pair D83D
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    unsigned int cp = 0x1234;
    EXPECT_EQ(ReadCodePoint(cp, L"\xD83D\xDE00"), 2);
    EXPECT_EQ(cp, 0x1F600u);
    EXPECT_EQ(ReadCodePoint(cp, L"A"), 1);
    EXPECT_EQ(cp, 0x41u);
    cp = 0x1234;
    EXPECT_EQ(ReadCodePoint(cp, L"\xD83Dx"), 0);
    EXPECT_EQ(ReadCodePoint(cp, L"\xDE00"), 0);
    EXPECT_EQ(cp, 0x1234u);
}

TEST(TextFunctions, CopyTextNAlwaysTerminates) {
    wchar_t dst[8];
    // Filling with number signs first keeps an old zero in the array from passing for the
    // terminator.
    wmemset(dst, L'#', 8);
    EXPECT_EQ(CopyTextN(dst, L"abcdef", 3), 3);
    // Four units are compared so that the terminator after the three copied characters is checked
    // as well.
    EXPECT_EQ(std::wstring(dst, 4), std::wstring(L"abc\0", 4));
    wmemset(dst, L'#', 8);
    EXPECT_EQ(CopyTextN(dst, L"ab", 5), 2);
    EXPECT_STREQ(dst, L"ab");
    wmemset(dst, L'#', 8);
    EXPECT_EQ(CopyTextN(dst, nullptr, 5), 0);
    EXPECT_STREQ(dst, L"");
    EXPECT_EQ(CopyTextN(nullptr, L"ab", 5), 0);
}

TEST(TextFunctions, DuplicatesAndConversions) {
    EXPECT_EQ(DupText(nullptr), nullptr);
    EXPECT_EQ(DupTextN(nullptr, 3), nullptr);
    EXPECT_EQ(DupAnsiText(nullptr), nullptr);
    int length = -1;
    EXPECT_EQ(Take(DupTextLen(L"hello", &length)), L"hello");
    EXPECT_EQ(length, 5);
    EXPECT_EQ(Take(DupTextN(L"hello", 3)), L"hel");
    // The count is an upper limit; the copy ends at the terminator if that comes first.
    EXPECT_EQ(Take(DupTextN(L"hi", 9)), L"hi");
    EXPECT_EQ(Take(DupAnsiText("plain ASCII")), L"plain ASCII");
}

TEST(TextFunctions, FormatIntAlignedPadsAndGroups) {
    // The width is a minimum: 1,234,567 has nine characters and gets three spaces at width 12,
    // while 999 at width 2 is not cut. INT_MIN is included because its positive value does not fit
    // in an int.
    struct {
        int value, width;
        bool grouping;
        std::wstring text;
    } cases[] = {
        {1234567, 12, true, L"   1,234,567"}, {-5, 3, true, L" -5"},  {-1234, 0, true, L"-1,234"},
        {-123456, 0, true, L"-123,456"},      {999, 2, true, L"999"}, {1000, 0, true, L"1,000"},
        {1234567, 9, false, L"  1234567"},    {0, 3, true, L"  0"},   {INT_MIN, 0, true, L"-2,147,483,648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Take(FormatIntAligned(c.value, c.width, c.grouping)), c.text) << c.value;
    EXPECT_EQ(Take(FormatIntAligned8(12345)), L"  12,345");
}

TEST(TextFunctions, Comparisons) {
    // The first argument is the prefix, so a longer prefix than text fails.
    EXPECT_TRUE(StartsWithNoCase(L"NAME", L"names list"));
    EXPECT_TRUE(StartsWithNoCase(L"", L"x"));
    EXPECT_FALSE(StartsWithNoCase(L"names list", L"NAME"));
    EXPECT_TRUE(StartsWithNoCase(L"Name", L"NAME"));
    // The suffix comes first here too, but case matters.
    EXPECT_TRUE(EndsWith(L".lst", L"Names.lst"));
    EXPECT_FALSE(EndsWith(L".LST", L"Names.lst"));
    EXPECT_FALSE(EndsWith(L"long.lst", L".lst"));
    EXPECT_TRUE(ContainsText(L"@@", L"x@@y"));
    EXPECT_FALSE(ContainsText(L"@@@", L"x@@y"));
    EXPECT_TRUE(IsUpperHexDigits(L"09AF", 4));
    // Only the first count characters are looked at. A text shorter than the count fails, as "12"
    // does with 4.
    EXPECT_TRUE(IsUpperHexDigits(L"09AFxyz", 4));
    EXPECT_FALSE(IsUpperHexDigits(L"09af", 4));
    EXPECT_FALSE(IsUpperHexDigits(L"0G", 2));
    EXPECT_FALSE(IsUpperHexDigits(L"12", 4));
}

TEST(TextFunctions, PrivateUseRanges) {
    // These are the first and last code points of the three private use ranges; the list below
    // holds their neighbours, including 0xFFFFE and 0x10FFFE.
    for (unsigned int cp : {0xE000u, 0xF8FFu, 0xF0000u, 0xFFFFDu, 0x100000u, 0x10FFFDu})
        EXPECT_TRUE(IsPrivateUse(cp)) << std::hex << cp;
    for (unsigned int cp : {0xDFFFu, 0xF900u, 0xEFFFFu, 0xFFFFEu, 0x10FFFEu, 0x110000u})
        EXPECT_FALSE(IsPrivateUse(cp)) << std::hex << cp;
}

TEST(TextFunctions, LowerCaseTableFollowsUnicodeDataButForTwoCharacters) {
    FILE* file = _wfopen(TESSERA_UNICODE_DATA L"\\UnicodeData.txt", L"r");
    ASSERT_NE(file, nullptr);
    // A character without a lower-case mapping stands for itself, so each entry starts as its own
    // index.
    wchar_t expected[384];
    for (int i = 0; i < 384; ++i)
        expected[i] = static_cast<wchar_t>(i);
    char line[512];
    // The data file is sorted by code point, so reading can end at the first one beyond the table.
    while (fgets(line, sizeof line, file)) {
        unsigned int cp = 0;
        sscanf(line, "%x", &cp);
        if (cp >= 384)
            break;
        // The simple lower-case mapping is the 14th field.
        const char* field = line;
        // Thirteen semicolons are passed to reach the field; a line with fewer leaves field null.
        for (int i = 0; i < 13 && field; ++i)
            field = strchr(field, ';') ? strchr(field, ';') + 1 : nullptr;
        unsigned int lower = 0;
        // An empty field starts with its closing semicolon, so sscanf reads no number and the
        // character keeps mapping to itself.
        if (field && sscanf(field, "%x", &lower) == 1)
            expected[cp] = static_cast<wchar_t>(lower);
    }
    fclose(file);
    // Unicode maps 0x130 to 0x69 and 0x178 to 0xFF; the table differs on these two, so the
    // expected values are replaced after the file is read.
    expected[0x130] = 0x131;
    expected[0x178] = 0x178;
    for (int i = 0; i < 384; ++i)
        EXPECT_EQ(g_LowerCaseTable[i], expected[i]) << std::hex << i;
}
