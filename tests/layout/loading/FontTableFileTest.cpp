/*
 * Compares the number of fonts that a font-table file declares with the number it lists. A file
 * exported by the font table itself must agree and bring no message; files written with differing
 * counts must bring a warning that names the file and both numbers.
 */
#include "fonts/fonttable/FontIds.h"
#include "layout/loading/FontTableFile.h"
#include "tests/fonts/fonttable/FontTableTestSupport.h"

namespace {

using FontTableFileTest = FontTableTest;

// A font-table file that declares one number of fonts and lists the first fonts of another.
std::string FontTableText(int declared, int listed) {
    char number[32];
    // The count is written in hex, so 42 becomes 0x2a; the buffer has ample room for the digits of
    // an int.
    sprintf(number, "0x%x", declared);
    std::string text = "Version=0x1510\r\nNumberOfFonts=" + std::string(number) + "\r\n";
    for (FontId id = kFirstStoredFontId; id < kFirstStoredFontId + listed; ++id) {
        std::wstring name = FontValueName(id);
        text += std::string(name.begin(), name.end()) + "=Arial, 9\r\n";
    }
    return text;
}

} // namespace

TEST_F(FontTableFileTest, SavedFileAgreesWithItself) {
    CFontTable table;
    std::wstring path = temp.Path(L"saved.ftb");
    ASSERT_TRUE(table.ExportFile(path.c_str()));
    FontTableFileCount count = CountFontTableFile(path.c_str());
    // Fonts with ids below the first stored one are not in the file, so they are taken off the
    // fixed count.
    EXPECT_EQ(count.declared, kFixedFontCount - kFirstStoredFontId);
    EXPECT_EQ(count.listed, count.declared);
    EXPECT_TRUE(CheckFontTableFileCount(path.c_str()));
    EXPECT_TRUE(modal.Calls().empty());
}

TEST_F(FontTableFileTest, FileListingOtherThanItDeclaresWarnsWithBothCounts) {
    // A difference counts in both directions: too few lines, too many, and lines where none were
    // declared.
    struct Case {
        int declared, listed;
        const wchar_t* shown;
    } cases[] = {
        {42, 40, L"declared 42 and listed 40"},
        {40, 42, L"declared 40 and listed 42"},
        {0, 3, L"declared 0 and listed 3"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same path, so counts remembered from the case before would show
        // up as wrong numbers in the text.
        std::wstring path = temp.Write(L"short.ftb", FontTableText(c.declared, c.listed));
        modal.AnswerMessageBox(IDOK);
        EXPECT_FALSE(CheckFontTableFileCount(path.c_str()));
        const std::wstring& text = modal.Last(CScriptedModal::Kind::MessageBox).text;
        EXPECT_NE(text.find(std::wstring(L"Mismatch between number of fonts ") + c.shown), std::wstring::npos)
            << text;
        EXPECT_NE(text.find(path), std::wstring::npos) << text;
    }
    // The check leaves no key of its own behind.
    HKEY key = nullptr;
    // The open is expected to fail, so there is no key handle to close.
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, root.Path(L"FontTableFileCount").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
}
