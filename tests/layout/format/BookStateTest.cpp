#include "layout/format/BookState.h"
#include "core/text/Modules.h"
#include "core/settings/SettingsText.h"
#include "core/base/GlyphSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::wstring, std::wstring>;

const wchar_t kGroup[] = L"Configuration";

std::wstring Dword(DWORD value) {
    return L"dword " + std::to_wstring(value);
}

std::wstring Text(const std::wstring& text) {
    return L"text " + text;
}

// What a group with nothing stored writes, in the group's own order.
const Values& ResetValues() {
    static const Values values = {
        {L"CharsetType", Dword(4128)},
        {L"CodePage", Dword(1200)},
        {L"HighlightFG", Dword(0xFFFFFFFF)},
        {L"HighlightBG", Dword(0xFFFFFFFF)},
        {L"Mode", Dword(0xF07CDFF0)},
        {L"Format", Dword(0x780085)},
        {L"Margin_Top", Dword(1080)},
        {L"Margin_Left", Dword(720)},
        {L"Margin_Right", Dword(10800)},
        {L"Margin_Bottom", Dword(14760)},
        {L"Header_Top", Dword(288)},
        {L"Header_Left", Dword(720)},
        {L"Header_Right", Dword(10800)},
        {L"Header_Bottom", Dword(720)},
        {L"Footer_Top", Dword(15120)},
        {L"Footer_Left", Dword(720)},
        {L"Footer_Right", Dword(10800)},
        {L"Footer_Bottom", Dword(25200)},
        {L"PlaneOffset", Dword(1)},
        {L"PageOffset", Dword(1)},
        {L"ChapterOffset", Dword(1)},
        {L"TableOffset", Dword(1)},
        {L"Indent_1", Dword(0)},
        {L"Indent_2", Dword(0)},
        {L"Indent_3", Dword(360)},
        {L"Indent_4", Dword(360)},
        {L"Indent_5", Dword(360)},
        {L"Tab_1", Dword(360)},
        {L"Tab_2", Dword(432)},
        {L"Tab_3", Dword(864)},
        {L"Tab_4", Dword(720)},
        {L"LineSpacing", Dword(20)},
        {L"LineSpacing_2", Dword(15)},
        {L"LineSpacing_3", Dword(static_cast<DWORD>(-30))},
        {L"SubheadSpacing", Dword(90)},
        {L"MaxLineHeight", Dword(0)},
        {L"Cell_Cx", Dword(633)},
        {L"Cell_Cy", Dword(792)},
        {L"TranslateAscii", Dword(0)},
        {L"TranslateAsciiLimit", Dword(0x2FF)},
        {L"ReservedGlyph", Dword(0x25A8)},
        {L"NotACharGlyph", Dword(0x2588)},
        {L"BaseChar", Dword(0x25CC)},
        {L"HeaderLeft", Text(L"")},
        {L"HeaderCenter", Text(L"")},
        {L"HeaderRight", Text(L"")},
        {L"FooterText", Text(L"Printed using Tessera\u2122\n(https://tessera.example.org/)")},
        {L"Format2", Dword(0)},
        {L"NamelistColumns", Dword(2)},
        {L"PrintSelected", Dword(0)},
        {L"DateFormat", Text(L"'Printed 'dd-MMM-yyyy")},
        {L"NumberFormat", Text(L"##")},
        {L"IsoHeaderLeft", Text(L" ")},
        {L"IsoHeaderRight", Text(L"ISO/IEC 10646 ")},
        {L"Reserved", Text(L"<reserved>")},
        {L"ReservedIso", Text(L"(This position shall not be used)")},
        {L"NonCharacterIso", Text(L"(This position is permanently reserved)")},
        {L"RowIso", Text(L"Row %02X")},
        {L"HexIso", Text(L"HEX")},
        {L"NameIso", Text(L"NAME")},
        {L"PlaneIso", Text(L"Plane %02X")},
        {L"GroupIso", Text(L"Group %02X")},
        {L"SingleRow", Text(L"Table %d - Row %02X: %s")},
        {L"MultiRow", Text(L"Table %d - Rows %02X-%02X: %s")},
        {L"HighlightFGAlt", Dword(0xFFFFFFFF)},
        {L"HighlightBGAlt", Dword(0xFFFFFFFF)},
        {L"PaperWidth", Dword(12240)},
        {L"PaperHeight", Dword(15840)},
        {L"PageWidth", Dword(12240)},
        {L"PageHeight", Dword(15840)},
        {L"PrintScale", Dword(100)},
        {L"UseHighlight", Dword(0)},
        {L"UseHighlightAlt", Dword(0)},
        {L"UseHighlightThree", Dword(0)},
        {L"UseHighlightFour", Dword(0)},
        {L"HighlightFGThree", Dword(0xFFFFFFFF)},
        {L"HighlightBGThree", Dword(0xFFFFFFFF)},
        {L"HighlightFGFour", Dword(0xFFFFFFFF)},
        {L"HighlightBGFour", Dword(0xFFFFFFFF)},
        {L"SubheadColor", Dword(0xFFFFFFFF)},
        {L"TitleColor", Dword(0xFFFFFFFF)},
        {L"BlockHeadColor", Dword(0xFFFFFFFF)},
        {L"FooterColor", Dword(0xFFFFFFFF)},
        {L"Version", Dword(2816)},
    };
    return values;
}

// Flag words of a book-style format that the stored forms carry.
const DWORD kChangedView = ViewMode::BookStyle | ViewFlag::AllBlocksShown | ViewFlag::Hangul |
                           ViewFlag::CjkExtensionB | ViewFlag::TitlePages | ViewFlag::SealScript |
                           ViewFlag::ProposalStyle;
const DWORD kChangedLayout = LayoutFlag::PrintMarginsOnScreen | LayoutFlag::MirrorMargins |
                             LayoutFlag::IndexTab | LayoutFlag::DateInFooter | LayoutFlag::DefaultIsoTexts |
                             LayoutFlag::NoFooterLine;
const DWORD kChangedDisplay = DisplayFlag::MarkUnassigned | DisplayFlag::GrayControlCodes |
                              DisplayFlag::ProposalStyle | DisplayFlag::NoVariantBaseMark |
                              DisplayFlag::Frames10 | DisplayFlag::ChartCommand;

// Every value differs from its reset value, so that a value loaded as its default shows.
Values ChangedValues() {
    Values values;
    for (const auto& value : ResetValues()) {
        const std::wstring& stored = value.second;
        if (stored.compare(0, 5, L"text ") == 0)
            values[value.first] = stored + L"x";
        else
            values[value.first] = Dword(std::stoul(stored.substr(6)) + 1);
    }
    values[L"Version"] = Dword(2816);
    values[L"Mode"] = Dword(PackModeWord(kChangedView));
    values[L"Format"] = Dword(PackFormatWord(kChangedDisplay, kChangedLayout));
    values[L"Format2"] = Dword(PackFormat2Word(kChangedDisplay, kChangedLayout));
    return values;
}

void Store(HKEY key, const Values& values) {
    for (const auto& value : values) {
        if (value.second.compare(0, 5, L"text ") == 0)
            PutText(key, value.first.c_str(), value.second.substr(5));
        else
            PutDword(key, value.first.c_str(), std::stoul(value.second.substr(6)));
    }
}

// Each test starts from the initial glyph settings and leaves them so.
class BookStateTest : public ::testing::Test {
protected:
    BookStateTest()
        : offset(g_AsciiQuoteOffset), limit(g_AsciiQuoteLimit), reserved(g_ReservedGlyph),
          notAChar(g_NotACharGlyph), base(g_MarkBaseChar) {}
    ~BookStateTest() override {
        g_AsciiQuoteOffset = offset;
        g_AsciiQuoteLimit = limit;
        g_ReservedGlyph = reserved;
        g_NotACharGlyph = notAChar;
        g_MarkBaseChar = base;
    }

    Values Stored() const {
        CRegCloseKey key(root.Open(kGroup));
        return KeyValues(key.Get());
    }
    // The group's key holds these values and no others.
    void Put(const Values& values) const {
        RegDeleteTreeW(HKEY_CURRENT_USER, root.Path(kGroup).c_str());
        CRegCloseKey key(root.Open(kGroup));
        Store(key.Get(), values);
    }

    CTestSettingsRoot root;

private:
    unsigned short offset, limit, reserved, notAChar, base;
};

} // namespace

TEST_F(BookStateTest, AGroupWithNothingStoredWritesItsResetValues) {
    {
        CBookState state(g_ResourceModule);
        EXPECT_FALSE(state.IsModified());
        EXPECT_EQ(state.Format().viewFlags, 0x3E6FFF0u);
        EXPECT_EQ(state.Format().layoutFlags, 0x780080u);
        EXPECT_EQ(state.Format().displayFlags, 5u);
        EXPECT_EQ(g_AsciiQuoteOffset, 0);
        EXPECT_EQ(g_ReservedGlyph, 0x25A8);
        // The values the group does not store keep the format's own defaults.
        EXPECT_EQ(state.Format().gutterWidth, 135);
        EXPECT_EQ(state.Format().frameInsetX, 90);
    }
    EXPECT_EQ(Stored(), ResetValues());
}

TEST_F(BookStateTest, AKeyWithEveryValueChangedComesBackWhole) {
    const Values changed = ChangedValues();
    Put(changed);
    {
        CBookState state(g_ResourceModule);
        const CBookFormat& f = state.Format();
        EXPECT_EQ(state.GetCharsetType(), 4129);
        EXPECT_EQ(f.codePage, 1201);
        EXPECT_EQ(f.viewFlags, kChangedView);
        EXPECT_EQ(f.layoutFlags, kChangedLayout);
        EXPECT_EQ(f.displayFlags, kChangedDisplay);
        EXPECT_EQ(f.lineSpacing[2], -29);
        EXPECT_EQ(f.tabs[2], 865);
        EXPECT_EQ(f.useHighlight[3], 1);
        EXPECT_EQ(f.highlightBg[3], 0u);
        EXPECT_STREQ(f.headerLeft, L"x");
        EXPECT_STREQ(f.multiRowText, L"Table %d - Rows %02X-%02X: %sx");
        EXPECT_EQ(state.GetStoredAsciiQuoteOffset(), 1);
        EXPECT_EQ(g_AsciiQuoteOffset, 1);
        EXPECT_EQ(state.GetStoredAsciiQuoteLimit(), 0x300);
        EXPECT_EQ(g_AsciiQuoteLimit, 0x300);
        EXPECT_EQ(g_NotACharGlyph, 0x2589);
        EXPECT_EQ(g_MarkBaseChar, 0x25CD);
    }
    EXPECT_EQ(Stored(), changed);
}

TEST_F(BookStateTest, EveryFlagTheWordsCarryComesBackAfterASaveAndALoad) {
    struct Case {
        DWORD view, layout, display;
    };
    std::vector<Case> cases;
    const DWORD book = ViewMode::BookStyle;
    for (DWORD mode : {0u, 1u, 2u, 3u, 7u})
        cases.push_back({mode, 0, 0});
    cases.push_back({ViewFlag::AllBlocks, 0, 0});
    for (int bit = 3; bit <= 26; ++bit)
        if (bit != 4)
            cases.push_back({book | (1u << bit), 0, 0});
    // The ISO-style words come from the style, and framed columns go with it.
    for (int bit = 6; bit <= 24; ++bit)
        if (bit < 16 || bit > 18)
            cases.push_back({book, 1u << bit, 0});
    for (int bit : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 24, 27})
        cases.push_back({book, 0, 1u << bit});
    cases.push_back({ViewMode::IsoStyle, 0, DisplayFlag::GrayControlCodes});
    cases.push_back({book | 0x7FFFFE8, 0x1F8FFC0, 0x90007FF});

    CBookState state(g_ResourceModule);
    for (const Case& c : cases) {
        CBookFormat& f = state.Format();
        f.layoutFlags = c.layout;
        f.displayFlags = c.display;
        f.viewFlags = ~c.view;
        f.SetViewFlags(c.view, ViewFlag::All);
        const DWORD view = f.viewFlags, layout = f.layoutFlags, display = f.displayFlags;
        ASSERT_TRUE(state.SaveToRegistry());
        state.Reopen(root.Path(kGroup).c_str());
        EXPECT_EQ(f.viewFlags, view) << std::hex << c.view << " " << c.layout << " " << c.display;
        EXPECT_EQ(f.layoutFlags, layout) << std::hex << c.view << " " << c.layout << " " << c.display;
        EXPECT_EQ(f.displayFlags, display) << std::hex << c.view << " " << c.layout << " " << c.display;
    }
}

TEST_F(BookStateTest, OlderStoredWordsAreRepacked) {
    const DWORD extensions = ViewFlag::CjkExtensionsAToD;
    struct Case {
        DWORD version, mode, format, format2;
        DWORD view;    // expected, within the extensions A-D
        DWORD layout;  // expected, within bit 24
        DWORD display; // expected, within bit 24
    };
    const Case cases[] = {
        {1024, 0x83, 0, 0, extensions, 0, 0},
        {1024, 0x03, 0, 0, 0, 0, 0},
        {1290, 0x20000083, 0, 0, extensions, 0, 0}, // only extension B
        {1300, 0x20000083, 0, 0, ViewFlag::CjkExtensionB, 0, 0},
        {2816, 0x10000083, 0, 0, ViewFlag::CjkExtensionA, 0, 0},
        {2816, 0x00000083, 0, 0, 0, 0, 0},
        {767, 0x03, 0x01000000, 0x01000000, 0, 0, DisplayFlag::ChartCommand},
        {768, 0x03, 0, 0x01000000, 0, LayoutFlag::NoFooterLine, 0},
    };
    for (const Case& c : cases) {
        Put({{L"Version", Dword(c.version)},
             {L"Mode", Dword(c.mode)},
             {L"Format", Dword(c.format)},
             {L"Format2", Dword(c.format2)}});
        CBookState state(g_ResourceModule);
        const CBookFormat& f = state.Format();
        EXPECT_EQ(f.viewFlags & extensions, c.view) << c.version << " " << std::hex << c.mode;
        EXPECT_EQ(f.viewFlags & ViewFlag::ModeMask, ViewMode::BookStyle) << c.version;
        EXPECT_EQ(f.layoutFlags & (1u << 24), c.layout) << c.version << " " << std::hex << c.format2;
        EXPECT_EQ(f.displayFlags & (1u << 24), c.display) << c.version << " " << std::hex << c.format;
    }
}

TEST_F(BookStateTest, ValuesNewerThanTheStoredVersionKeepTheirResetValues) {
    struct Case {
        DWORD version;
        int printSelected;
        bool textsRead; // from 1040
        bool paperRead; // from 1280
        short tab3;
        BYTE useFirstHighlight;
    };
    const Case cases[] = {
        {768, 0, false, false, 500, 1}, {1024, 2, false, false, 500, 1}, {1280, 2, true, true, 500, 1},
        {1296, 2, true, true, 500, 1},  {1297, 2, true, true, 900, 0},   {2816, 2, true, true, 900, 0},
    };
    for (const Case& c : cases) {
        Put({{L"Version", Dword(c.version)},
             {L"PrintSelected", Dword(2)},
             {L"DateFormat", Text(L"dd")},
             {L"IsoHeaderLeft", Text(L"left")},
             {L"PaperWidth", Dword(9999)},
             {L"Tab_2", Dword(500)},
             {L"Tab_3", Dword(900)},
             {L"Property", Dword(4007)},
             {L"SubProperty", Dword(0)}});
        CBookState state(g_ResourceModule);
        const CBookFormat& f = state.Format();
        EXPECT_EQ(state.GetPrintSelected(), c.printSelected) << c.version;
        EXPECT_STREQ(f.datePattern, c.textsRead ? L"dd" : L"'Printed 'dd-MMM-yyyy") << c.version;
        EXPECT_STREQ(f.isoHeaderLeft, c.textsRead ? L"left" : L" ") << c.version;
        EXPECT_EQ(f.paperWidth, c.paperRead ? 9999 : 12240) << c.version;
        EXPECT_EQ(f.paperHeight, 15840) << c.version;
        EXPECT_EQ(f.tabs[2], c.tab3) << c.version;
        EXPECT_EQ(f.useHighlight[0], c.useFirstHighlight) << c.version;
    }
}

TEST_F(BookStateTest, AValueThatCannotBeReadKeepsItsDefaultAloneAndStaysStored) {
    enum Fault { Missing, WrongType, TooLong };
    struct Case {
        const wchar_t* name;
        Fault fault;
        std::function<bool(const CBookState&)> hasDefault;
    };
    const DWORD changedFormat2Display = kChangedDisplay & 0x7C0;
    const Case cases[] = {
        {L"CharsetType", Missing, [](const CBookState& s) { return s.GetCharsetType() == 4128; }},
        {L"Margin_Top", Missing, [](const CBookState& s) { return s.GetBodyTop() == 1080; }},
        {L"CodePage", WrongType, [](const CBookState& s) { return s.Format().codePage == 1200; }},
        {L"Indent_2", WrongType, [](const CBookState& s) { return s.Format().indents[1] == 0; }},
        {L"Mode", WrongType, [](const CBookState& s) { return s.Format().viewFlags == 0x3E6FFF0; }},
        {L"Format", WrongType,
         [=](const CBookState& s) {
             return s.Format().displayFlags == (5 | changedFormat2Display) &&
                    s.Format().layoutFlags == (0x780080 | (kChangedLayout & 0x01800000));
         }},
        {L"TranslateAscii", WrongType,
         [](const CBookState& s) { return s.GetStoredAsciiQuoteOffset() == 0 && g_AsciiQuoteOffset == 0; }},
        {L"ReservedGlyph", WrongType, [](const CBookState&) { return g_ReservedGlyph == 0x25A8; }},
        {L"HeaderLeft", WrongType, [](const CBookState& s) { return s.Format().headerLeft[0] == 0; }},
        {L"FooterText", TooLong,
         [](const CBookState& s) {
             return wcscmp(s.Format().runningText,
                           L"Printed using Tessera\u2122\n(https://tessera.example.org/)") == 0;
         }},
        {L"DateFormat", Missing,
         [](const CBookState& s) { return wcscmp(s.Format().datePattern, L"'Printed 'dd-MMM-yyyy") == 0; }},
        {L"UseHighlightThree", WrongType,
         [](const CBookState& s) { return s.Format().useHighlight[2] == 0; }},
        {L"FooterColor", WrongType,
         [](const CBookState& s) { return s.Format().footerColor == CLR_INVALID; }},
    };
    for (const Case& c : cases) {
        Values stored = ChangedValues();
        Put(stored);
        {
            CRegCloseKey key(root.Open(kGroup));
            if (c.fault == Missing)
                RegDeleteValueW(key.Get(), c.name);
            else if (c.fault == TooLong)
                PutText(key.Get(), c.name, std::wstring(200, L't'));
            else if (stored[c.name].compare(0, 5, L"text ") == 0)
                PutDword(key.Get(), c.name, 7);
            else
                PutText(key.Get(), c.name, L"7");
        }
        const Values corrupted = Stored();
        {
            CBookState state(g_ResourceModule);
            EXPECT_TRUE(c.hasDefault(state)) << c.name;
        }
        // Every other value was read, since each is written back as it was; the bad one is still there.
        Values expected = corrupted;
        if (c.fault == Missing)
            expected[c.name] = ResetValues().at(c.name);
        EXPECT_EQ(Stored(), expected) << c.name;
    }
}

TEST_F(BookStateTest, AFormatFileCarriesTheGroupOutAndBack) {
    CTempFolder temp;
    std::wstring path = temp.Path(L"book.fmt");
    g_SettingsFileKind = [](const CTextFile&) { return 1; };
    CBookState state(g_ResourceModule);
    CBookFormat& f = state.Format();
    f.codePage = 1252;
    f.SetViewFlags(ViewMode::IsoStyle, ViewFlag::All);
    f.displayFlags |= DisplayFlag::GrayControlCodes;
    g_ReservedGlyph = 0xE010;
    ASSERT_TRUE(state.ExportFile(path.c_str()));
    const std::string text = CTempFolder::Read(path);
    for (const char* line : {"CodePage=0x4e4\r\n", "ReservedGlyph=0xe010\r\n", "Version=0xb00\r\n",
                             "FooterText=Printed using Tessera\x99\\n(https://tessera.example.org/)\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    const DWORD view = f.viewFlags, display = f.displayFlags;
    f.codePage = 437;
    f.SetViewFlags(ViewMode::BookStyle, ViewFlag::All);
    g_ReservedGlyph = 0x25A8;
    ASSERT_TRUE(state.SaveToRegistry());
    ASSERT_TRUE(state.ImportFile(path.c_str()));
    g_SettingsFileKind = nullptr;
    EXPECT_EQ(state.GetImportedCount(), static_cast<int>(ResetValues().size()));
    EXPECT_EQ(f.codePage, 1252);
    EXPECT_EQ(f.viewFlags, view);
    EXPECT_EQ(f.displayFlags, display);
    EXPECT_EQ(g_ReservedGlyph, 0xE010);
}

TEST_F(BookStateTest, ExitWithDiscardLeavesTheKeyAsItWas) {
    for (bool discard : {true, false}) {
        Put({{L"Version", Dword(2816)}, {L"CodePage", Dword(1252)}});
        {
            CBookState state(g_ResourceModule);
            state.Format().codePage = 437;
            state.SetModified();
            g_DiscardOnExit = discard;
        }
        g_DiscardOnExit = false;
        Values stored = Stored();
        EXPECT_EQ(stored[L"CodePage"], Dword(discard ? 1252 : 437));
        EXPECT_EQ(stored.size(), discard ? 2u : ResetValues().size());
    }
}

TEST_F(BookStateTest, CreateBookStateLoadsTheStoredFormat) {
    Put({{L"Version", Dword(2816)}, {L"CodePage", Dword(1252)}});
    g_StateUseDefaultsOnce = true;
    std::unique_ptr<CBookState> state = CreateBookState(g_ResourceModule);
    ASSERT_TRUE(state);
    EXPECT_FALSE(g_StateUseDefaultsOnce);
    EXPECT_EQ(state->Format().codePage, 1252);
    EXPECT_FALSE(state->IsModified());
}
