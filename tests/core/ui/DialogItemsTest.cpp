/*
 * Checks reading and writing numbers and texts in dialog items, and the decimal parser behind the
 * real number field. The parser is tested on plain strings; the rest uses a window with three edit
 * controls, created afresh for each test. Put and Text go through the Windows calls directly, so
 * each function under test is checked against something other than its counterpart.
 */
#include "core/ui/DialogItems.h"
#include "core/base/Except.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

struct DecimalCase {
    const wchar_t* text;
    int start;
    bool isNumber;
    double expected;
};

TEST(DialogItems, ParseDecimal) {
    // The start is an index into the text: A=2.5 is read from 2. The whole rest has to be a number
    // with a point and no sign, space or comma, and a start at or past the end gives no number.
    const DecimalCase cases[] = {
        {L"1.25", 0, true, 1.25}, {L"12", 0, true, 12},  {L"12.", 0, true, 12}, {L"0.125", 0, true, 0.125},
        {L"A=2.5", 2, true, 2.5}, {L"1,5", 0, false, 0}, {L"", 0, false, 0},    {L"1.2.3", 0, false, 0},
        {L"-1", 0, false, 0},     {L" 1", 0, false, 0},  {L"12", 2, false, 0},  {L"12", 3, false, 0},
    };
    for (const DecimalCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "text " << testing::PrintToString(std::wstring(c.text)) << " from " << c.start);
        // A failed parse must leave the value alone; -7 can show this because no signed number is
        // ever accepted.
        double value = -7;
        EXPECT_EQ(ParseDecimal(value, c.text, c.start), c.isNumber);
        EXPECT_DOUBLE_EQ(value, c.isNumber ? c.expected : -7);
    }
    double value = 0;
    EXPECT_FALSE(ParseDecimal(value, nullptr, 0));
}

// The items are edit controls of an ordinary window: the functions only need GetDlgItem to find them.
class DialogItemsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dialog =
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the item's number, which is how GetDlgItem
        // finds it.
        for (int item : {kCodeItem, kRealItem, kOtherItem})
            CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, dialog,
                            reinterpret_cast<HMENU>(INT_PTR(item)), nullptr, nullptr);
    }
    // The edit controls are children and go with the window.
    void TearDown() override { DestroyWindow(dialog); }
    void Put(int item, const wchar_t* text) { SetDlgItemTextW(dialog, item, text); }
    std::wstring Text(int item) {
        wchar_t text[64] = L"";
        GetDlgItemTextW(dialog, item, text, 64);
        return text;
    }

    static constexpr int kOtherItem = 100;
    HWND dialog = nullptr;
};

TEST_F(DialogItemsWindow, NumbersInAndOut) {
    // The last argument is the number base: 0x1F is written as 1F in base 16, and 5 as 101 in base
    // 2. A base of 1 throws.
    SetDlgItemHex(0x1F, dialog, 16);
    EXPECT_EQ(Text(kCodeItem), L"1F");
    EXPECT_EQ(GetDlgItemNumber(kCodeItem, dialog, 16), 31u);
    SetDlgItemHex(0x10FFFF, dialog, 16);
    EXPECT_EQ(Text(kCodeItem), L"10FFFF");
    SetDlgItemHex(5, dialog, 2);
    EXPECT_EQ(Text(kCodeItem), L"101");
    EXPECT_THROW(SetDlgItemHex(5, dialog, 1), CInvalidArgsException);

    Put(kOtherItem, L"42");
    EXPECT_EQ(GetDlgItemDecimal(kOtherItem, dialog), 42u);
    // Text that is no number reads as 0, so the caller cannot tell it from a typed 0. The real
    // number field does the same below.
    Put(kOtherItem, L"abc");
    EXPECT_EQ(GetDlgItemDecimal(kOtherItem, dialog), 0u);

    SetDlgItemReal(dialog, 2.5);
    EXPECT_EQ(Text(kRealItem), L"2.5");
    EXPECT_DOUBLE_EQ(GetDlgItemReal(dialog), 2.5);
    SetDlgItemReal(dialog, 3);
    EXPECT_EQ(Text(kRealItem), L"3");
    Put(kRealItem, L"1,5");
    EXPECT_EQ(GetDlgItemReal(dialog), 0);
}

TEST_F(DialogItemsWindow, TextsInAndOut) {
    Put(kOtherItem, L"Liberation Sans");
    std::unique_ptr<wchar_t[]> text(GetDlgItemTextAlloc(kOtherItem, dialog));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), L"Liberation Sans");
    CRefString string(L"unchanged");
    EXPECT_TRUE(GetDlgItemString(string, dialog, kOtherItem));
    EXPECT_STREQ(string.Chars(), L"Liberation Sans");

    // An item that exists but is empty gives an allocated empty string, while a missing item gives
    // null; callers can tell the two apart.
    Put(kOtherItem, L"");
    text.reset(GetDlgItemTextAlloc(kOtherItem, dialog));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), L"");

    EXPECT_EQ(GetDlgItemTextAlloc(999, dialog), nullptr);
    // On failure the string keeps the text it had from the earlier read.
    EXPECT_FALSE(GetDlgItemString(string, dialog, 999));
    EXPECT_STREQ(string.Chars(), L"Liberation Sans");
    EXPECT_EQ(GetDlgItemNumber(999, dialog, 16), 0u);
}

} // namespace
