/*
 * Checks how the names, aliases and named sequences of the Unicode data files enter the name
 * indexes and how a clash between two of them is reported. The fixture sets the project's four
 * file slots to the real data and resets the indexes; a test then swaps a slot for a small file of
 * its own where it needs a fault, prepares the answer to the message box and calls a load
 * function. The indexes and g_ReferenceNamedCodes are global, so names entered earlier in a test
 * count for later calls, and each test has to leave them released.
 */
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/nameslist/ReferenceNames.h"
#include "tests/chardata/NameChecksSupport.h"
#include "tests/chardata/ProjectFixture.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "core/sets/BitSet.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using Slot = ProjectFileSlot;

// A project whose four reference files are those of the Unicode 15.0 data.
class ReferenceNames : public ProjectTest {
protected:
    ReferenceNames() : state(nullptr) {
        g_DiscardOnExit = true;
        Use(Slot::UnicodeDataFile, unicodeData);
        Use(Slot::NameAliasesFile, aliases);
        Use(Slot::NamedSequencesFile, sequences);
        Use(Slot::NamedSequencesProvFile, provisional);
        // Both checks get an index, whatever g_DiagnosticFlags holds at the time.
        ResetNameIndexes(DiagnosticFlag::LooseNames | DiagnosticFlag::UniqueNames);
    }
    // The indexes outlive the fixture. Names left in them would clash with those the next test
    // loads.
    ~ReferenceNames() override { EmptyNameIndexes(); }

    void Use(int slot, const std::wstring& path) { state.SetSlotPath(slot, path.c_str()); }
    // The open-file dialog a file that is nowhere to be found brings, cancelled.
    void CancelBrowsing() {
        reports.modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    }

    const std::wstring unicodeData = UnicodeDataPath(L"UnicodeData.txt");
    const std::wstring aliases = UnicodeDataPath(L"NameAliases.txt");
    const std::wstring sequences = UnicodeDataPath(L"NamedSequences.txt");
    const std::wstring provisional = UnicodeDataPath(L"NamedSequencesProv.txt");
    CProjState state;
    CCheckReports reports; // its seam answers, as it is installed last
};

} // namespace

TEST_F(ReferenceNames, TheNamedSequencesOfUnicode15RaiseNoReport) {
    EXPECT_TRUE(LoadNamedSequencesForCheck(reports.context));
    EXPECT_EQ(reports.Reports(), 0u);
    // Shows that the files were really read, since a load that took in nothing would raise no
    // report either.
    EXPECT_GT(g_LooseNameIndex.GetCount(), 400);
}

TEST_F(ReferenceNames, ASequenceNameEquivalentToANameOfTheListIsReportedInItsFile) {
    std::wstring fixture =
        temp.Write(L"Sequences.txt", "# comment\n\n \t\nLATIN SMALL A WITH GRAVE;0061 0300\n"
                                     "KEYCAP NUMBER SIGN;0023 FE0F 20E3\n");
    // Entered before the file is loaded, so the sequence is the second of the two and the one
    // reported. 31 is the length of the name. The loose comparison drops the word LETTER, which
    // makes both names equal.
    CheckLooseName(reports.context, 0xE0, L"LATIN SMALL LETTER A WITH GRAVE", 31);
    reports.modal.AnswerMessageBox(IDRETRY);
    Use(Slot::NamedSequencesFile, fixture);
    EXPECT_TRUE(LoadNamedSequencesForCheck(reports.context));
    ASSERT_EQ(reports.Reports(), 1u);
    // A sequence has no code of its own and is shown under a pseudo code, 100000 for the first.
    EXPECT_TRUE(reports.LastHolds(IDS_LOOSE_NAME_TWICE, {L"Sequences.txt(4)", L" for 100000 and 00E0"}));
    // Loading goes on after the clash: the next sequence is found under its key, the name without
    // its blanks.
    EXPECT_NE(g_LooseNameIndex.Find(HashKeyString(L"KEYCAPNUMBERSIGN")), nullptr) << "the next pseudo code";
}

TEST_F(ReferenceNames, BothSequenceFilesMustBeThereAndDiffer) {
    reports.modal.AnswerMessageBox(IDRETRY);
    std::wstring sameInOtherCase = sequences;
    // 18 is the length of the file name at the end of the path. Only its case changes, so both
    // slots still mean the same file, and the comparison must ignore case.
    sameInOtherCase.replace(sameInOtherCase.size() - 18, 18, L"NAMEDSEQUENCES.TXT");
    Use(Slot::NamedSequencesProvFile, sameInOtherCase);
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context));
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(
        reports.LastHolds(IDS_SAME_NAMED_SEQUENCES_FILES, {L"NamedSequencesProv: " + sameInOtherCase}));

    std::wstring missing = temp.Path(L"missing.txt");
    Use(Slot::NamedSequencesProvFile, missing);
    CancelBrowsing();
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context));
    // The provisional file is put back first, so that only the other one is missing in this load.
    Use(Slot::NamedSequencesProvFile, provisional);
    Use(Slot::NamedSequencesFile, missing);
    CancelBrowsing();
    EXPECT_FALSE(LoadNamedSequencesForCheck(reports.context));
    // Still the one report from the first load: cancelling the file dialog makes the load fail
    // without a message box.
    EXPECT_EQ(reports.Reports(), 1u);
}

// A names list checked with Unique Names, Loose Names, Use Unicode Data and Use Named Sequences: the
// Unicode 15.0 files together raise no report, and neither do the names and formal aliases of the
// 15.0 names list checked against them.
TEST_F(ReferenceNames, TheNamesOfTheUnicode15FilesAndNamesListAreUnique) {
    // Saved here and put back at the end, as the flags are global and other tests read them.
    DWORD flags = g_DiagnosticFlags;
    g_DiagnosticFlags = DiagnosticFlag::UniqueNames | DiagnosticFlag::LooseNames;
    // Has to exist before the name data is loaded, which records in it the codes that have a name.
    g_ReferenceNamedCodes = new CBitSet;
    EXPECT_TRUE(LoadNamedSequencesForCheck(reports.context));
    EXPECT_TRUE(LoadNameDataForCheck(reports.context));
    EXPECT_GT(g_LooseNameIndex.GetCount(), 30000);
    // UnicodeData.txt gives large ranges only by their first and last lines. Both ends of two such
    // ranges are asked for here, and below codes just behind a range, such as D7A4 after D7A3.
    for (unsigned named : {0x0000u, 0x0041u, 0x4E00u, 0x9FFFu, 0xAC00u, 0xD7A3u, 0x3134Au, 0xE0100u})
        EXPECT_TRUE(g_ReferenceNamedCodes->Contains(named)) << HexCode(named);
    for (unsigned unnamed : {0x0378u, 0x2B73Au, 0xD7A4u, 0xE01F0u})
        EXPECT_FALSE(g_ReferenceNamedCodes->Contains(unnamed)) << HexCode(unnamed);

    unsigned code = 0;
    int checked = 0;
    // Passes each entry name and each formal alias to the unique-name check. A "% " line has no
    // code, so it is checked under that of the entry above it, which code keeps from line to line.
    // The same names are already in the index from the data files; they raise nothing because they
    // belong to the same codes.
    ForEachLine(L"NamesList.txt", [&](const std::wstring& line) {
        size_t tab = line.find(L'\t');
        std::wstring name;
        if (tab >= 4 && tab <= 6 && line.find_first_not_of(L"0123456789ABCDEF") == tab) {
            code = HexValue(line);
            name = line.substr(tab + 1);
        } else if (line.compare(0, 3, L"\t% ") == 0) {
            name = line.substr(3);
        }
        if (!name.empty()) {
            CheckUniqueName(static_cast<int>(name.size()), name.c_str(), reports.context, code);
            ++checked;
        }
    });
    // Guards against a pass in which hardly a line was recognised.
    EXPECT_GT(checked, 34000);
    EXPECT_EQ(reports.Reports(), 0u) << testing::PrintToString(reports.LastText());
    ReleaseReference(g_ReferenceNamedCodes);
    g_DiagnosticFlags = flags;
}

TEST_F(ReferenceNames, AnAliasEquivalentToTheNameOfAnotherCodeIsReportedInTheAliasesFile) {
    g_ReferenceNamedCodes = new CBitSet;
    // 0041 is the name the alias will clash with, and the First and Last lines stand for a whole
    // range.
    std::wstring data =
        temp.Write(L"UnicodeData.txt", "0000;<control>;Cc;0;BN;;;;;N;NULL;;;;\n"
                                       "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n"
                                       "3400;<CJK Ideograph Extension A, First>;Lo;0;L;;;;;N;;;;;\n"
                                       "4DBF;<CJK Ideograph Extension A, Last>;Lo;0;L;;;;;N;;;;;\n");
    std::wstring names =
        temp.Write(L"NameAliases.txt", "# aliases\n0000;NULL;control\n0042;LATIN CAPITAL A;correction\n");
    reports.modal.AnswerMessageBox(IDRETRY);
    Use(Slot::UnicodeDataFile, data);
    Use(Slot::NameAliasesFile, names);
    EXPECT_TRUE(LoadNameDataForCheck(reports.context));
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(reports.LastHolds(IDS_LOOSE_NAME_TWICE,
                                  {L"NameAliases.txt(3)", L"\"LATINCAPITALA\"\n for 0042 and 0041"}));
    // 0000, 0041 and 0042, the last known only from its alias, and the 6592 codes from 3400 to
    // 4DBF make 6595.
    EXPECT_EQ(g_ReferenceNamedCodes->CountRange(0, kLastCodePoint), 3u + 0x4DBF - 0x3400 + 1);
    ReleaseReference(g_ReferenceNamedCodes);
}
