/*
 * Checks the string class whose copies share one counted buffer until one of them is changed. The
 * tests watch the sharing through Buffer() and Refs(), then go through the ways to fill, search,
 * edit and format a string and to load it from resources. Many cases edit one string while a copy
 * is alive, because a change must never show in the other. The last test drives the buffer class
 * directly, with the counting done by hand.
 */
#include "core/text/RefString.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>

TEST(RefString, CopiesShareUntilOneChanges) {
    CRefString original(L"Names");
    CRefString copy(original);
    EXPECT_EQ(copy.Buffer(), original.Buffer());
    EXPECT_EQ(original.Buffer()->Refs(), 2);

    // The first change to a shared string moves it to a buffer of its own, which drops the
    // original's count from 2 to 1.
    copy.AppendText(L"List");
    EXPECT_STREQ(original.Chars(), L"Names");
    EXPECT_STREQ(copy.Chars(), L"NamesList");
    EXPECT_NE(copy.Buffer(), original.Buffer());
    EXPECT_EQ(original.Buffer()->Refs(), 1);
    EXPECT_EQ(copy.Buffer()->Refs(), 1);

    // As sole owner the string keeps its buffer record through further edits, even where the text
    // grows.
    const CRefStringBuffer* record = copy.Buffer();
    copy.AppendText(L".txt");
    copy.AppendDecimal(-12);
    copy.InsertTextN(0, L"C:\\", 3);
    EXPECT_EQ(copy.Buffer(), record);
    EXPECT_STREQ(copy.Chars(), L"C:\\NamesList.txt-12");

    CRefString assigned;
    assigned = original;
    EXPECT_EQ(assigned.Buffer(), original.Buffer());
    // Self-assignment must leave the count at 2: a release before the add could free the buffer
    // that is being assigned.
    assigned = assigned;
    EXPECT_EQ(original.Buffer()->Refs(), 2);
}

TEST(RefString, WritingThroughASharedStringLeavesTheCopy) {
    CRefString original(L"abc");
    CRefString copy(original);
    *copy.WritableAt(1) = L'X';
    EXPECT_STREQ(copy.Chars(), L"aXc");
    EXPECT_STREQ(original.Chars(), L"abc");

    // A request longer than the text keeps the text and makes room for that many characters plus
    // the terminator, so the five written below fit. A shorter request cuts the text.
    wchar_t* buffer = copy.GetBuffer(5);
    EXPECT_STREQ(buffer, L"aXc");
    wcscpy(buffer, L"12345");
    EXPECT_STREQ(copy.Chars(), L"12345");
    EXPECT_STREQ(copy.GetBuffer(2), L"12");
}

TEST(RefString, InitialisationAndAdoption) {
    CRefString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_NE(s.Chars(), nullptr);
    // A count of -1 takes the whole text, and any other negative count tried here gives an empty
    // string.
    s.InitFromTextN(L"abcdef", 3);
    EXPECT_STREQ(s.Chars(), L"abc");
    s.InitFromTextN(L"abcdef", -1);
    EXPECT_STREQ(s.Chars(), L"abcdef");
    s.InitFromTextN(L"abcdef", -2);
    EXPECT_STREQ(s.Chars(), L"");
    s.InitFromAnsi("ansi");
    EXPECT_STREQ(s.Chars(), L"ansi");
    s.InitFromAnsi(nullptr);
    EXPECT_STREQ(s.Chars(), L"");

    // AdoptText takes over the array itself, without copying, so the test must not delete it. The
    // string s shared its buffer with the copy and has to keep its own text.
    wchar_t* array = DupText(L"adopted");
    CRefString copy(s);
    copy.AdoptText(array);
    EXPECT_EQ(copy.Chars(), array);
    EXPECT_STREQ(s.Chars(), L"");
    s.InitAdopt(nullptr);
    EXPECT_STREQ(s.Chars(), L"");
    CRefString fromNull(nullptr);
    EXPECT_STREQ(fromNull.Chars(), L"");
    fromNull.AssignText(L"x");
    fromNull.AssignText(nullptr);
    EXPECT_STREQ(fromNull.Chars(), L"");
}

TEST(RefString, SearchAndComparison) {
    CRefString s(L"Names.lst");
    EXPECT_EQ(s.Find(L".lst"), 5);
    EXPECT_EQ(s.Find(L"x"), -1);
    // An empty search text counts as not found, rather than as found at 0.
    EXPECT_EQ(s.Find(L""), -1);
    EXPECT_EQ(CRefString().Find(L"a"), -1);
    EXPECT_FALSE(s.DiffersFrom(L"Names.lst"));
    EXPECT_TRUE(s.DiffersFrom(L"names.lst"));
    EXPECT_TRUE(s.EqualsNoCase(L"NAMES.LST"));
    EXPECT_FALSE(s.EqualsNoCase(L"NAMES"));
    EXPECT_STREQ(CRefString::Concat(s, CRefString(L"!")).Chars(), L"Names.lst!");
    EXPECT_STREQ(CRefString::ConcatText(s, nullptr).Chars(), L"Names.lst");
}

TEST(RefString, EditsOutsideTheTextChangeNothing) {
    CRefString s(L"abc");
    s.InsertTextN(4, L"x", 1);
    s.InsertTextN(-1, L"x", 1);
    s.InsertTextN(1, L"x", -1);
    s.InsertTextN(1, nullptr, 2);
    s.AppendTextN(nullptr, 3);
    s.AppendText(nullptr);
    // Position 3 is the terminator of abc, not a character, so there is no extension to replace
    // there.
    s.SetTxtExtension(3);
    s.SetTxtExtension(-1);
    EXPECT_STREQ(s.Chars(), L"abc");
    // Inserting at the very end is allowed: one character of "de" gives abcd, then two of "xyz" in
    // front give xyabcd.
    s.InsertTextN(3, L"de", 1);
    s.InsertTextN(0, L"xyz", 2);
    EXPECT_STREQ(s.Chars(), L"xyabcd");
}

TEST(RefString, SetTxtExtensionReplacesAnyExtension) {
    // The position is the index of the dot. The result may be longer than the name, as when a.c
    // becomes a.txt, or shorter, as with long.extension.
    struct {
        const wchar_t* name;
        int position;
        const wchar_t* result;
    } cases[] = {{L"Names.lst", 5, L"Names.txt"},
                 {L"a.c", 1, L"a.txt"},
                 {L"long.extension", 4, L"long.txt"},
                 {L"x.", 1, L"x.txt"}};
    for (const auto& c : cases) {
        CRefString s(c.name);
        s.SetTxtExtension(c.position);
        EXPECT_STREQ(s.Chars(), c.result);
    }
}

TEST(RefString, NumberFormats) {
    // Reals are rounded to three decimals and then lose trailing zeros and a bare point: 1234.5678
    // gives 1234.568, and 0.9996 rounds to 1.000 and prints as 1.
    struct {
        double value;
        const wchar_t* text;
    } reals[] = {{3.0, L"3"},        {2.5, L"2.5"},  {0.05, L"0.05"},          {-0.25, L"-0.25"},
                 {100.0, L"100"},    {0.0, L"0"},    {1234.5678, L"1234.568"}, {0.9996, L"1"},
                 {-12.0004, L"-12"}, {10.1, L"10.1"}};
    for (const auto& c : reals) {
        CRefString s(L"x=");
        s.AppendReal(c.value);
        EXPECT_EQ(std::wstring(s.Chars()), std::wstring(L"x=") + c.text) << c.value;
    }
    // Labels are padded to at least four digits and grow to six; values above 0x10FFFF give six
    // number signs.
    struct {
        unsigned int code;
        const wchar_t* label;
    } labels[] = {{0, L"0000"},        {0x41, L"0041"},       {0xFFF, L"0FFF"},      {0x1000, L"1000"},
                  {0x1F600, L"1F600"}, {0x10FFFF, L"10FFFF"}, {0x110000, L"######"}, {0xFFFFFFFF, L"######"}};
    for (const auto& c : labels) {
        CRefString s;
        s.AppendCodePointHex(c.code);
        EXPECT_STREQ(s.Chars(), c.label);
    }
    CRefString s;
    // Unlike the label above, AppendHex does not pad, so zero is a single digit. The code point
    // 0x110000 further down adds nothing.
    s.AppendHex(0);
    s.AppendHex(0xDEADBEEF);
    s.AppendDecimal(-7);
    s.AppendCodePoint(0x1F600);
    s.AppendCodePoint(0xE9);
    s.AppendCodePoint(0x110000);
    EXPECT_STREQ(s.Chars(), L"0DEADBEEF-7\U0001F600\u00E9");
}

TEST(RefString, ResourceStrings) {
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself and
    // returns its length. That text need not end in a terminator, so the comparisons pass n along.
    const wchar_t* resource = nullptr;
    int n = LoadStringW(g_ResourceModule, IDS_READING_CANCELLED, reinterpret_cast<LPWSTR>(&resource), 0);
    ASSERT_GT(n, 128) << "a message longer than the first load buffer";
    CRefString s(L"old");
    EXPECT_TRUE(s.LoadFromResource(g_ResourceModule, IDS_READING_CANCELLED));
    EXPECT_EQ(std::wstring(s.Chars()), std::wstring(resource, n));
    // A failed load empties the string it was called on, but must not touch the text shared with
    // s.
    CRefString copy(s);
    EXPECT_FALSE(copy.LoadFromResource(g_ResourceModule, 9999));
    EXPECT_STREQ(copy.Chars(), L"");
    EXPECT_EQ(std::wstring(s.Chars()), std::wstring(resource, n));

    CRefString title(L"[");
    title.AppendResString(IDS_APP_TITLE);
    // An unknown id adds nothing and keeps what was there.
    title.AppendResString(9999);
    EXPECT_STREQ(title.Chars(), L"[Tessera Character Browser");
}

TEST(RefString, BufferReleaseHandsOverTheText) {
    // With two references, ReleaseText gives the caller a copy and drops one reference. With one
    // left it hands over the buffer's own array, so both results are separate arrays for the test
    // to delete.
    CRefStringBuffer* buffer = CRefStringBuffer::Create(4);
    buffer->AddRef();
    buffer->AddRef();
    wchar_t* copy = buffer->ReleaseText();
    EXPECT_NE(copy, buffer->Chars());
    EXPECT_EQ(buffer->Refs(), 1);
    const wchar_t* own = buffer->Chars();
    wchar_t* text = buffer->ReleaseText();
    EXPECT_EQ(text, own);
    delete[] copy;
    delete[] text;

    buffer = CRefStringBuffer::Create(0);
    buffer->AddRef();
    // Recreate returns the same record with its count at zero, so a reference has to be added
    // before Release can take one away.
    CRefStringBuffer* same = buffer->Recreate(10);
    EXPECT_EQ(same, buffer);
    EXPECT_EQ(same->Refs(), 0);
    same->AddRef();
    same->Release();
}
