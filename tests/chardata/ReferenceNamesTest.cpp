/*
 * Tests the loading of the two named-sequence files into the name indexes, with the real Unicode
 * files, a small file that collides with a known name, and unusable pairs of files. The indexes
 * are global, so the fixture resets them before each test and empties them afterwards. Expected
 * reports need their answer scripted before the load that raises them.
 */
#include "chardata/DiagnosticFlags.h"
#include "chardata/NameIndexes.h"
#include "chardata/ReferenceNames.h"
#include "tests/chardata/NameChecksSupport.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class ReferenceNames : public testing::Test {
protected:
    ReferenceNames() { ResetNameIndexes(DiagnosticFlag::LooseNames | DiagnosticFlag::UniqueNames); }
    ~ReferenceNames() override { EmptyNameIndexes(); }

    CCheckReports reports;
    CTempFolder folder;
    const std::wstring sequences = UnicodeDataPath(L"NamedSequences.txt");
    const std::wstring provisional = UnicodeDataPath(L"NamedSequencesProv.txt");
};

} // namespace

TEST_F(ReferenceNames, TheNamedSequencesOfUnicode15RaiseNoReport) {
    EXPECT_TRUE(LoadNamedSequencesForCheck(reports.context, {sequences.c_str(), L"Named Sequences"},
                                           {provisional.c_str(), L"Named Sequences"}));
    EXPECT_EQ(reports.Reports(), 0u);
    // Without this count, a load that indexed nothing would also pass as free of reports.
    EXPECT_GT(g_LooseNameIndex.GetCount(), 400);
}

TEST_F(ReferenceNames, ASequenceNameEquivalentToANameOfTheListIsReportedInItsFile) {
    std::wstring fixture =
        folder.Write(L"Sequences.txt", "# comment\n\n \t\nLATIN SMALL A WITH GRAVE;0061 0300\n"
                                       "KEYCAP NUMBER SIGN;0023 FE0F 20E3\n");
    // The listed name goes in first, so the sequence is the one reported; the two differ only by
    // the word LETTER.
    CheckLooseName(reports.context, 0xE0, L"LATIN SMALL LETTER A WITH GRAVE", 31);
    reports.modal.AnswerMessageBox(IDRETRY);
    EXPECT_TRUE(LoadNamedSequencesForCheck(reports.context, {fixture.c_str(), L"Named Sequences"},
                                           {provisional.c_str(), L"Named Sequences"}));
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(reports.LastIs(1187));
    EXPECT_NE(reports.LastText().find(L"Sequences.txt(4)"), std::wstring::npos)
        << testing::PrintToString(reports.LastText());
    // A sequence has no single code, so the report shows a pseudo code for it, 100000 for the
    // first.
    EXPECT_NE(reports.LastText().find(L" for 100000 and 00E0"), std::wstring::npos);
    // Finding the second sequence shows that loading went on after the answered report.
    EXPECT_NE(g_LooseNameIndex.Find(HashKeyString(L"KEYCAPNUMBERSIGN")), nullptr) << "the next pseudo code";
}

TEST_F(ReferenceNames, BothSequenceFilesMustBeThereAndDiffer) {
    reports.modal.AnswerMessageBox(IDRETRY);
    std::wstring sameInOtherCase = sequences;
    // The file name is the last 18 characters, so the path still leads to the same file and
    // differs only in case.
    sameInOtherCase.replace(sameInOtherCase.size() - 18, 18, L"NAMEDSEQUENCES.TXT");
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context, {sequences.c_str(), L"Named Sequences"},
                                            {sameInOtherCase.c_str(), L"Named Sequences"}));
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(reports.LastIs(1201));
    EXPECT_NE(reports.LastText().find(L"NamedSequencesProv: " + sameInOtherCase), std::wstring::npos);

    std::wstring missing = folder.Path(L"missing.txt");
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context, {sequences.c_str(), L"Named Sequences"},
                                            {missing.c_str(), L"Named Sequences"}));
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context, {missing.c_str(), L"Named Sequences"},
                                            {provisional.c_str(), L"Named Sequences"}));
    // The count is still 1: a missing file, in either position, makes the load fail without a
    // report.
    EXPECT_EQ(reports.Reports(), 1u);
}
