/*
 * Checks how a text list of code points and ranges becomes a bit set, and how LoadSetFile puts
 * such a set into a slot. A line that cannot be read leads to a message box, which CScriptedModal
 * answers from a queue, so each answer has to be queued before the read that needs it. Retry and
 * Ignore go on with the next line, Ignore without further boxes for that message, and Abort ends
 * the reading with an exception. CFileSet passes that exception to its caller, while LoadSetFile
 * turns it into a box of its own and a false result.
 */
#include "core/base/Except.h"
#include "core/parse/FileSet.h"
#include "core/sets/SetSlots.h"
#include "core/files/TextFile.h"
#include "tests/support/ReadableReport.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Sets are given back through ReleaseSet, so the holder must not call delete on them.
struct SetRelease {
    void operator()(CBitSet* set) const { ReleaseSet(set); }
};
using SetHolder = std::unique_ptr<CBitSet, SetRelease>;

class FileSet : public testing::Test {
protected:
    // The slots are global and outlive the test. Storing null empties the one used here, so that
    // the next test does not find its set.
    ~FileSet() override { StoreInSetSlot(nullptr, SetSlot::Highlight1); }

    // The constructor of CFileSet reads the whole list, so the set no longer needs the file, which
    // is closed on return. The file name turns up in the expected reports.
    SetHolder Read(const std::string& bytes, bool stopAtAsterisk) {
        std::wstring path = folder.Write(L"marks.set", bytes);
        CTextFile file(path.c_str(), false, 1252);
        return SetHolder(new CFileSet(file, stopAtAsterisk));
    }
    std::wstring BoxText(size_t i) const { return modal.Calls().at(i).text; }
    size_t Boxes() const { return modal.Count(CScriptedModal::Kind::MessageBox); }

    CTempFolder folder;
    CScriptedModal modal;
};

} // namespace

TEST_F(FileSet, ReadsCodesAndRangesAndReportsAReversedRange) {
    modal.AnswerMessageBox(IDRETRY);
    SetHolder set =
        Read("0041..005A\r\n0061\tLATIN SMALL LETTER A\r\n; comment\r\n \t \r\n005A..0041\r\n", false);
    EXPECT_EQ(set->Count(), 27u);
    EXPECT_TRUE(set->Contains(0x5A) && set->Contains(0x61));
    ASSERT_EQ(Boxes(), 1u);
    const auto& box = modal.Last(CScriptedModal::Kind::MessageBox);
    EXPECT_EQ(box.caption, L"Error Parsing file");
    EXPECT_NE(box.text.find(L"marks.set(5):\n\nThe character range is invalid:\n\n005A..0041"),
              std::wstring::npos);
}

TEST_F(FileSet, AnAsteriskLineEndsTheListOnlyWhenAsked) {
    const std::string bytes = "0041\n*\n0042\n";
    // Reading ends at the asterisk, so 0042 is not taken. Without the flag the asterisk is an
    // unexpected line like others, and 0042 behind it is still read.
    SetHolder stopped = Read(bytes, true);
    EXPECT_EQ(stopped->Count(), 1u);
    EXPECT_EQ(Boxes(), 0u);

    modal.AnswerMessageBox(IDRETRY);
    SetHolder whole = Read(bytes, false);
    EXPECT_EQ(whole->Count(), 2u);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_NE(BoxText(0).find(L"Unexpected input:\n\n*"), std::wstring::npos);
}

TEST_F(FileSet, CodesBeyondTheCodeSpaceAndBrokenRangesAreReported) {
    for (int i = 0; i < 5; ++i)
        modal.AnswerMessageBox(IDRETRY);
    // 110000 is one above the last code point. A range is refused as a whole, even if its first
    // code is good, so neither 0041 nor the start of the third line gets in. The single member
    // comes from the last line.
    SetHolder set = Read("110000\nFFFFFFF\n10FFFF..110000\n0041..5A\n0041..ZZZZZZ\n10FFFF\n", false);
    EXPECT_EQ(set->Count(), 1u);
    EXPECT_TRUE(set->Contains(0x10FFFF));
    ASSERT_EQ(Boxes(), 5u);
    const wchar_t* expected[] = {L"Unexpected input:\n\n110000", L"Unexpected input:\n\nFFFFFFF",
                                 L"range is invalid:\n\n10FFFF..110000", L"range is invalid:\n\n0041..5A",
                                 L"range is invalid:\n\n0041..ZZZZZZ"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NE(BoxText(i).find(expected[i]), std::wstring::npos) << i;
}

TEST_F(FileSet, LoadingStoresTheSetOrEmptiesTheSlot) {
    std::wstring path = folder.Write(L"highlight.txt", "\xEF\xBB\xBF"
                                                       "00C0..00C5\n");
    EXPECT_TRUE(LoadSetFile(path.c_str(), SetSlot::Highlight1));
    ASSERT_NE(g_SetSlots.GetAt(SetSlot::Highlight1), nullptr);
    // The range includes both ends, C0 to C5. The UTF-8 mark in front is not taken for input.
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::Highlight1)->Count(), 6u);

    // The slot holds a set at this point. A failed load has to empty it, not leave the old set
    // behind.
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(LoadSetFile(folder.Path(L"missing.set").c_str(), SetSlot::Highlight1));
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::Highlight1), nullptr);
    EXPECT_NE(BoxText(0).find(L"missing.set"), std::wstring::npos);

    // Abort in a report ends the reading; the loader reports the abort and leaves the slot empty.
    EXPECT_TRUE(LoadSetFile(path.c_str(), SetSlot::Highlight1));
    std::wstring bad = folder.Write(L"bad.set", "0041\nxyz\n0042\n");
    // Abort answers the report about the second line, and OK the box in which the loader names the
    // file. The 0041 read before is not kept.
    modal.AnswerMessageBox(IDABORT);
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(LoadSetFile(bad.c_str(), SetSlot::Highlight1));
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::Highlight1), nullptr);
    ASSERT_EQ(Boxes(), 3u);
    EXPECT_NE(BoxText(2).find(L"bad.set"), std::wstring::npos);
}

TEST_F(FileSet, TextAfterACodeIsReportedAndTheCodeStillTaken) {
    const std::string bytes = "0041ZZZZ\n0042 ZZZ\n0043;x\n0044..0045ZZ\n"
                              "0046\n0047 # comment\n0048..0049 ; range\n004A\tname\n";
    for (int i = 0; i < 4; ++i)
        modal.AnswerMessageBox(IDRETRY);
    SetHolder set = Read(bytes, false);
    // The codes 41 to 43 give three, 44..45 two, 46 and 47 one each, 48..49 two and 4A one, ten in
    // all. A blank followed by a comment sign, or a tab and a name, may follow a code without a
    // report; a semicolon directly behind it may not.
    EXPECT_EQ(set->Count(), 10u);
    ASSERT_EQ(Boxes(), 4u);
    const wchar_t* expected[] = {L"marks.set(1):\n\nIncorrect format? Unexpected input:\n\n0041ZZZZ",
                                 L"(2):\n\nIncorrect format? Unexpected input:\n\n0042 ZZZ",
                                 L"(3):\n\nIncorrect format? Unexpected input:\n\n0043;x",
                                 L"(4):\n\nIncorrect format? Unexpected input:\n\n0044..0045ZZ"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(BoxText(i).find(expected[i]), std::wstring::npos) << i;

    modal.AnswerMessageBox(IDIGNORE);
    set = Read(bytes, false);
    EXPECT_EQ(set->Count(), 10u) << "Ignore takes the codes";
    EXPECT_EQ(Boxes(), 5u) << "and mutes the later reports";

    // The same lines bring up a box again, so an Ignore holds for one reading and not for the
    // next.
    modal.AnswerMessageBox(IDABORT);
    EXPECT_THROW(Read(bytes, false), CUserAbortException);
    EXPECT_EQ(Boxes(), 6u);
}

TEST_F(FileSet, BoxesCanBeReadWhateverTheLine) {
    // Lines far longer than a message box can show, with the long part in different places: as the
    // code, behind it, as the end of a range and after a blank.
    const std::string longText(300000, 'Q');
    const std::string lines[] = {longText, "0041" + longText, "0041.." + longText, "0041 " + longText,
                                 std::string(39, 'Q') + "\xF0\x9F\x98\x80" + longText};
    for (const std::string& line : lines) {
        modal.AnswerMessageBox(IDRETRY);
        Read("\xEF\xBB\xBF"
             "0030\n" +
                 line + "\n",
             false);
    }
    ASSERT_EQ(Boxes(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(IsReadableReport(BoxText(i)));
        EXPECT_EQ(ReportedLine(BoxText(i)), 2);
    }
    // The excerpt is 40 characters and dots. In the last line the fortieth unit is the first half
    // of a surrogate pair, so the cut moves back to 39.
    EXPECT_NE(BoxText(0).find(L"\n\n" + std::wstring(40, L'Q') + L"...\n"), std::wstring::npos);
    EXPECT_NE(BoxText(4).find(L"\n\n" + std::wstring(39, L'Q') + L"...\n"), std::wstring::npos);
}
