/*
 * Loads files whose second line is faulty and hugely long, and checks that the report still shows
 * a readable, shortened excerpt with the right line number. Each case queues Retry, which passes
 * over the bad line and lets the load succeed.
 */
#include "chardata/unihan/UnihanDatabase.h"
#include "tests/support/ReadableReport.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

TEST(UnihanReports, BoxesCanBeReadWhateverTheLine) {
    const std::string longText(300000, 'Q');
    // The four bytes are one character outside the BMP, which takes two UTF-16 units. After 39
    // letters its halves would be units 40 and 41, and the expected text ends after the 39
    // letters, so the pair is dropped whole rather than split.
    const std::string pairAtTheCut = std::string(39, 'Q') + "\xF0\x9F\x98\x80" + longText;
    const struct {
        const char* name;
        std::string line; // the second line, after a kDefinition of U+4E00
        std::wstring shows;
    } cases[] = {
        {"no code", longText, L"prefix expected: QQQQ"},
        {"no code after U+", "U+" + longText + "\tkDefinition\tx", L"prefix expected: U+QQQ"},
        {"no key", "U+4E01\t" + longText + "\tx", L"Corrupt token: QQQQ"},
        {"duplicated value", "U+4E00\tkDefinition\t" + longText, L"Definition Entry: QQQQ"},
        {"pair at the cut", "U+4E00\tkDefinition\t" + pairAtTheCut,
         L"Definition Entry: " + std::wstring(39, L'Q') + L"...\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        std::wstring path = folder.Write(L"Unihan.txt", "U+4E00\tkDefinition\tone\n" + c.line + "\n");
        CScriptedModal modal;
        modal.AnswerMessageBox(IDRETRY);
        EXPECT_TRUE(LoadUnihanDatabase(path.c_str()));
        ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
        const std::wstring& text = modal.Calls()[0].text;
        EXPECT_TRUE(IsReadableReport(text));
        EXPECT_EQ(ReportedLine(text), 2);
        EXPECT_NE(text.find(c.shows), std::wstring::npos) << testing::PrintToString(text);
        // The data are program-wide, so each case has to begin without those of the one before.
        FreeUnihanData();
    }
}
