/*
 * Loads short lists with one faulty line each, often stretched to 300,000 characters, and checks
 * that the right report comes for the right line and that its box stays readable. Each case is put
 * behind kHead, loaded with its own flags, and looked up in the load's reports; the text shown for
 * that report is then searched for the expected excerpt. A long line can raise other reports as
 * well, so the expected one may stand anywhere among them, and the boxes of all of them must be
 * readable.
 */
#include "tests/chardata/NamesListFixture.h"
#include "tests/support/ReadableReport.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

// Far longer than any screen; lines of this length reach the item limit too, whose report is
// checked with the others.
const std::string kLong(300000, 'Q');
// Holds only the letter A, so the character put into it below is the one thing a name check can
// object to.
const std::string kLongName(300000, 'A');
const std::string kGrinning = "\xF0\x9F\x98\x80"; // U+1F600 in UTF-8

const std::string kHead = "\xEF\xBB\xBF"
                          "@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n";

} // namespace

TEST(NamesListReports, EveryBoxOfAHostileLineCanBeReadAndNamesTheLine) {
    const struct {
        const char* name;
        std::string lines; // after kHead: the first is line 3
        DWORD flags;
        ReportSeen expected;
        std::wstring shows; // empty: nothing in particular
    } cases[] = {
        {"line without its TAB", "* " + kLong + "\n", 0, {IDS_MISSING_TAB, 3}, L" * QQQQ"},
        {"name with a leading space", "0042\t " + kLong + "\n", 0, {IDS_NAME_LEADING_SPACE, 3}, L"[ QQQ"},
        {"code without its TAB", "0042 " + kLong + "\n", 0, {IDS_TAB_EXPECTED, 3}, L"0042[ ]QQQ"},
        {"unsupported header", "@@@@\t" + kLong + "\n", 0, {IDS_UNSUPPORTED_COMMAND, 3}, L"@@@@\tQQQ"},
        {"text after a further TAB", "\t* note\t" + kLong + "\n", 0, {IDS_LINE_TRUNCATED_NEAR_CODE, 3}, L""},
        {"entry line without an entry",
         "@\tSub\n\t" + kLong + "\n",
         0,
         {IDS_MISSING_CHARACTER_ENTRY, 4},
         L"\n\nQQQQ"},
        {"refused summary header", "@~\tA\n@~\t" + kLong + "\n", 0, {IDS_SUMMARY_HEADER_REFUSED, 4}, L""},
        {"long name twice",
         "0042\t" + kLongName + "\n0043\t" + kLongName + "\n",
         DiagnosticFlag::UniqueNames,
         {IDS_NAME_TWICE, 4},
         L"...\"\n for 0043 and 0042"},
        {"pair in a name",
         "0042\tLATIN B" + kGrinning + " C\n",
         0,
         {IDS_NAME_DISALLOWED_CHARACTER, 3},
         L"LATIN B[\U0001F600] C"},
        {"pair in a long name",
         "0042\t" + kLongName + kGrinning + kLongName + "\n",
         0,
         {IDS_NAME_DISALLOWED_CHARACTER, 3},
         std::wstring(40, L'A') + L"[\U0001F600]" + std::wstring(40, L'A') + L"..."},
        {"pair after an alias tag",
         "\t=" + kGrinning + " x\n",
         0,
         {IDS_SPACE_EXPECTED, 3},
         L"=[\U0001F600] x"},
        {"pair after a decomposition tag",
         "\t:" + kGrinning + " 0041\n",
         0,
         {IDS_SPACE_EXPECTED, 3},
         L":[\U0001F600] 0041"},
        {"pair after a compatibility tag",
         "\t# <compat>" + kGrinning + "0041\n",
         0,
         {IDS_SPACE_EXPECTED, 3},
         L"# <compat>[\U0001F600]0041"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNamesListLoad load(c.flags);
        load.Answer(10);
        load.Load(kHead + c.lines);
        const std::vector<ReportSeen> reports = load.Reports();
        auto expected = std::find(reports.begin(), reports.end(), c.expected);
        // Has to stop the test on failure, since the position found is used as an index next.
        ASSERT_NE(expected, reports.end()) << testing::PrintToString(reports);
        // Reports and message boxes are taken to run in step, so the index of the report is also
        // that of its box.
        const std::wstring& text = load.modal.Calls().at(expected - reports.begin()).text;
        EXPECT_NE(text.find(c.shows), std::wstring::npos) << testing::PrintToString(text);
        // Goes through the boxes of the other reports too, such as the one for the item limit.
        for (const CScriptedModal::Call& call : load.modal.Calls())
            EXPECT_TRUE(IsReadableReport(call.text));
    }
}
