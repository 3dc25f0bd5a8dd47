/*
 * Checks that error boxes stay readable when a data line holds an enormous or awkward token. Each
 * case puts one bad line after a good one, runs a reader over the file with reports answered by
 * Retry, and examines the text of the boxes. The same helper serves both readers, which are passed
 * in as a lambda.
 */
#include "chardata/properties/UCDPropPredefined.h"
#include "chardata/properties/UniDataProp.h"
#include "core/files/TextFile.h"
#include "tests/support/ReadableReport.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Far longer than a box can show, so a report has to shorten the token it quotes.
const std::string kLong(300000, 'Q');
// A token whose 40th and 41st units are the two halves of U+1F600.
const std::string kPairAtTheCut = std::string(39, 'Q') + "\xF0\x9F\x98\x80" + std::string(100, 'Q');

struct HostileLine {
    const char* name;
    std::string line; // the second line of the file
    std::wstring shows;
};

// Reads the file with the reader, every report answered with Retry, and checks every box.
template <class Read>
void ExpectReadableReports(const std::string& firstLine, const HostileLine& c, Read read) {
    SCOPED_TRACE(c.name);
    CTempFolder folder;
    // The byte order mark marks the file as UTF-8. The first line brings its own line end, which
    // makes the tested line number 2.
    std::wstring path = folder.Write(L"data.txt", "\xEF\xBB\xBF" + firstLine + c.line + "\n");
    CScriptedModal modal;
    // One bad line may raise several reports, so more answers are queued than the one that is
    // required.
    for (int i = 0; i < 5; ++i)
        modal.AnswerMessageBox(IDRETRY);
    CTextFile file(path.c_str(), false, CP_UTF8);
    read(file);
    // Stops here if no box appeared, because the next line takes the first call.
    ASSERT_GT(modal.Count(CScriptedModal::Kind::MessageBox), 0u);
    const std::wstring& first = modal.Calls().at(0).text;
    EXPECT_EQ(ReportedLine(first), 2);
    EXPECT_NE(first.find(c.shows), std::wstring::npos) << testing::PrintToString(first);
    // Later boxes are checked too, as they may quote the same token in another way.
    for (const CScriptedModal::Call& call : modal.Calls())
        EXPECT_TRUE(IsReadableReport(call.text));
}

} // namespace

TEST(PropertyReports, UnicodeDataBoxesCanBeReadWhateverTheLine) {
    // Each case spoils one place and keeps the fields before it valid, so the first box is known
    // to be about that place.
    const HostileLine cases[] = {
        {"no code, no field", kLong, L"Character code expected: QQQQ"},
        {"no code", kLong + ";NAME;Lu;0;L;;;;;N;;;;;", L"Character code expected: QQQQ"},
        {"bad category", "0042;NAME;" + kLong + ";0;L;;;;;N;;;;;", L"General Category property token QQQ"},
        {"bad combining class", "0042;NAME;Lu;" + kLong + ";L;;;;;N;;;;;", L"Combining class token: QQQ"},
        {"pair at the cut", kPairAtTheCut, L"expected: " + std::wstring(39, L'Q') + L"..."},
    };
    for (const HostileLine& c : cases)
        ExpectReadableReports("0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n", c, [](CTextFile& file) {
            CUniDataProp reader(file);
            reader.Read();
        });
}

TEST(PropertyReports, PropertyFileBoxesCanBeReadWhateverTheLine) {
    const HostileLine cases[] = {
        {"no code", kLong, L"Character code or range expected: QQQQ"},
        {"no code before the value", kLong + " ; L", L"Character code or range expected: QQQQ"},
        {"bad value", "0042 ; " + kLong, L"Corrupt or unsupported value: QQQQ"},
        {"bad directive", "# @" + kLong + ": 0000..10FFFF; L", L"Unknown directive: QQQQ"},
        {"pair at the cut", kPairAtTheCut, L"expected: " + std::wstring(39, L'Q') + L"..."},
    };
    // The first line is valid for the Bidi group, so the first report has to come from the second
    // line.
    for (const HostileLine& c : cases)
        ExpectReadableReports("0041 ; L # LATIN\n", c, [](CTextFile& file) {
            CUCDPropPredefined reader(file, PredefinedGroup::Bidi);
            reader.Read();
        });
}
