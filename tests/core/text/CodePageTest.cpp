#include "core/text/CodePage.h"
#include <gtest/gtest.h>
#include <string>

TEST(CodePage, ConvertsSingleCodesBothWays) {
    const struct {
        UINT codePage;
        unsigned code;
        wchar_t unit;
    } pairs[] = {
        {1252, 0x41, L'A'},       {1252, 0x80, L'\u20AC'},      {1252, 0xE9, L'\u00E9'},
        {932, 0x82A0, L'\u3042'}, {CP_UTF8, 0xC3A9, L'\u00E9'}, {1200, 0x4E00, L'\u4E00'},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(testing::Message() << pair.codePage << " " << std::hex << pair.code);
        EXPECT_EQ(CodePageToUnicode(pair.code, pair.codePage), pair.unit);
        bool lossy = true;
        EXPECT_EQ(UnicodeToCodePage(pair.unit, pair.codePage, &lossy), pair.code);
        EXPECT_FALSE(lossy);
        EXPECT_TRUE(IsCodeInCodePage(pair.code, pair.codePage));
    }
}

TEST(CodePage, CodesOutsideThePage) {
    bool lossy = false;
    EXPECT_EQ(UnicodeToCodePage(L'\u4E00', 1252, &lossy), 0u);
    EXPECT_TRUE(lossy);
    // A UTF-8 character of three bytes has no code of one or two bytes.
    EXPECT_EQ(UnicodeToCodePage(L'\u20AC', CP_UTF8, &lossy), 0u);
    EXPECT_FALSE(lossy);

    // A lead byte alone does not convert and stands for itself.
    EXPECT_EQ(CodePageToUnicode(0x82, 932), 0x82u);
    EXPECT_FALSE(IsCodeInCodePage(0x82, 932));
    EXPECT_EQ(CodePageToUnicode(0xFFFF, 1252), 0xFFFDu);
    EXPECT_FALSE(IsCodeInCodePage(0xFFFF, 1252));
    EXPECT_FALSE(IsCodeInCodePage(0x80, CP_UTF8));
    EXPECT_TRUE(IsCodeInCodePage(0x10FFFF, 1200));
    EXPECT_FALSE(IsCodeInCodePage(0x110000, 1200));
}

TEST(CodePage, StepsToTheNextAndPreviousCode) {
    const struct {
        UINT codePage;
        unsigned code, next, prev;
    } steps[] = {
        {1252, 0x41, 0x42, 0x40},
        // Nothing lies between the last hiragana of row 0x82 and the katakana row.
        {932, 0x82F1, 0x8340, 0x82F0},
        {932, 0x8340, 0x8341, 0x82F1},
        {1252, 0xFF, 0, 0xFE},
        {1252, 0, 1, 0xFFFF},
        {1200, 0x10FFFF, 0, 0x10FFFE},
        {1200, 0, 1, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.codePage << " " << std::hex << step.code);
        EXPECT_EQ(NextCodeInCodePage(step.code, step.codePage), step.next);
        EXPECT_EQ(PrevCodeInCodePage(step.code, step.codePage), step.prev);
    }
}

TEST(CodePage, NamesComeFromTheStringTableOrTheSystem) {
    wchar_t name[80];
    const struct {
        UINT codePage;
        const wchar_t* text;
    } tableNames[] = {
        {28592, L"28592 ISO/IEC 8859-2 - Eastern Europe (Latin-2)"},
        {28605, L"28605 ISO/IEC 8859-15 - Western Europe (Latin-9)"},
        {1252, L" 1252 Windows Western Europe"},
        {37, L"   37 IBM EBCDIC"},
        {10000, L"10000 Macintosh Roman"},
        {1200, L" 1200 Unicode"},
        {12345, L"12345 "},
    };
    for (const auto& table : tableNames) {
        EXPECT_EQ(LoadCodePageName(name, table.codePage, 80), static_cast<int>(wcslen(table.text)));
        EXPECT_STREQ(name, table.text);
    }
    // Code page 1200 is always the string table's; a page the system does not know falls back to it.
    EXPECT_EQ(FormatCodePageName(80, 1200, name), 13);
    EXPECT_STREQ(name, L" 1200 Unicode");
    FormatCodePageName(80, 709, name);
    EXPECT_STREQ(name, L"  709 Arabic (ASMO 449+, BCON V4)");
    // The system's own number in front of its name is dropped.
    EXPECT_EQ(GetSystemCodePageName(80, 65001, name), 13);
    EXPECT_STREQ(name, L"65001 (UTF-8)");
    FormatCodePageName(80, 437, name);
    EXPECT_EQ(std::wstring(name).substr(0, 6), L"  437 ");
    EXPECT_GT(wcslen(name), 6u);

    // A buffer must hold the number, its blank and the NUL; a name is cut to fit.
    EXPECT_EQ(LoadCodePageName(name, 28592, 6), 0);
    EXPECT_EQ(GetSystemCodePageName(6, 437, name), 0);
    EXPECT_EQ(FormatCodePageName(10, 28592, name), 9);
    EXPECT_EQ(LoadCodePageName(name, 28592, 10), 9);
    EXPECT_STREQ(name, L"28592 ISO");
}
