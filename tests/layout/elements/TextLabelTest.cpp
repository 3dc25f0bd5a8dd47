/*
 * Checks that labels built from patterns and string table entries keep their full text, and that
 * character names draw without disturbing the device context. Text and font are known as soon as a
 * label is constructed, so only the character name needs a bitmap.
 */
#include "layout/elements/CharName.h"
#include "layout/elements/TextLabel.h"
#include "resources/ResourceIds.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <cwchar>
#include <string>

namespace {

const RECT kRect = {0, 0, 8000, 400};

// A pattern of 150 units and a block name of 300 fit into no 100-unit buffer; the label keeps all.
TEST(TextLabel, FormattedLabelsKeepTheWholeText) {
    std::wstring pattern = std::wstring(140, L'p') + L" %d: %s";
    std::wstring name(300, L'n');
    const CFormatArg args[] = {42, name.c_str()};
    CTextLabelFromStringAndInts label(kRect, nullptr, pattern.c_str(), FormatArgs(args), 30);
    EXPECT_EQ(std::wstring(label.Text()), std::wstring(140, L'p') + L" 42: " + name);
    // The middle part " 42: " is five units long.
    EXPECT_EQ(label.Length(), 140 + 5 + 300);
    EXPECT_EQ(label.GetFontId(), FixedFont::BlockHeader);

    const CFormatArg row[] = {12, 0x4A, L"Latin Extended-B"};
    CTextLabelFromIDSAndInts fromTable(kRect, nullptr, IDS_SINGLE_ROW_TEXT, FormatArgs(row), 30);
    EXPECT_STREQ(fromTable.Text(), L"Table 12 - Row 4A: Latin Extended-B");
    // "%s" in a pattern given integers only stays text.
    const CFormatArg ints[] = {12, 0x4A, 7};
    CTextLabelFromIDSAndInts hostile(kRect, nullptr, IDS_SINGLE_ROW_TEXT, FormatArgs(ints), 30);
    EXPECT_STREQ(hostile.Text(), L"Table 12 - Row 4A: %s");
}

TEST(TextLabel, StringTableLabels) {
    // The label shows the date pattern itself, quotes included; no date is filled in.
    CTextLabelFromIDS label(FixedFont::PageNumber, kRect, nullptr, IDS_DATE_PATTERN, 24);
    EXPECT_STREQ(label.Text(), L"'Printed 'dd-MMM-yyyy");
    EXPECT_EQ(label.GetFontId(), FixedFont::PageNumber);
    // An id without a string gives an empty label rather than a null text.
    CTextLabelFromIDS missing(FixedFont::PageNumber, kRect, nullptr, 65000, 24);
    EXPECT_STREQ(missing.Text(), L"");
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(TextLabel, CharacterNamesDrawInTheirColourAndAreNeverHit) {
    CTwipBitmap bitmap(8000, 1000, 96);
    HDC dc = bitmap.Bitmap().Dc();
    // Mode and colour are set to values that differ from what the name draws with, so a missing
    // restore would show in the checks after Draw.
    SetBkMode(dc, OPAQUE);
    ::SetTextColor(dc, RGB(9, 9, 9));
    wchar_t* text = new wchar_t[16];
    wcscpy(text, L"LATIN 0041");
    CCharName name(text, nullptr, RECT{100, 100, 8000, 500}, FixedFont::NameLine, 24, RGB(0, 0, 0));
    name.Draw(bitmap.Context(), RECT{});
    EXPECT_GT(bitmap.DarkIn(name.Rect()), 0);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9));
    // The point lies inside the rectangle given to the name, so null here means a refusal and not
    // a miss.
    EXPECT_EQ(name.HitTest(POINT{200, 200}), nullptr);
}

} // namespace
