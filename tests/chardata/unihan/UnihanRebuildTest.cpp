/*
 * Joins small Unihan part files into one Unihan.txt in a temporary folder and follows the result
 * into the project. ConsolidateUnihanFiles does the joining, RebuildUnihanFile finds the parts and
 * points the project's slot at the joined file, and EnsureUnihanLoaded loads the file named there.
 * Dialogs are scripted, so an answer has to be queued before the call that opens the box. The
 * tests share the program-wide Unihan data, which the fixture frees, and compare the process's
 * current directory before and after to show that it is restored.
 */
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanRebuild.h"
#include "core/base/Except.h"
#include "core/win/HandleGuard.h"
#include "core/files/Path.h"
#include "tests/chardata/ProjectFixture.h"
#include <string>

namespace {

using Slot = ProjectFileSlot;
using Kind = CScriptedModal::Kind;

const char kSources[] = "# Unihan_IRGSources.txt\nU+4E00\tkIRG_GSource\tG0-523B\n";
const char kCounts[] = "U+4E00\tkRSUnicode\t1.0\n";
const char kReadings[] = "U+4E00\tkDefinition\tone; a, an; alone\n";

// Returns a copy, so a directory taken before a call can be compared by value with the one after
// it.
std::wstring CurrentDir() {
    CRefString folder;
    GetCurrentDir(folder);
    return folder.Chars();
}

// A project in the temporary folder whose UnicodeData file lies in ucd\ and whose Unihan file has
// its default name.
class UnihanRebuildTest : public ProjectTest {
protected:
    UnihanRebuildTest() : state(nullptr) {
        state.SetSlotPath(Slot::UnicodeDataFile, File(L"ucd\\UnicodeData.txt", kUnicodeDataLine).c_str());
        state.SetSlotPath(Slot::ProjectFile, Path(L"Test.tpj").c_str());
        // A bare name rather than a path: a test can then tell whether a call replaced it with the
        // full path of the file it found.
        state.SetSlotPath(Slot::UnihanDatabaseFile, L"Unihan.txt");
        state.UpdateProjectDir();
        state.UpdateDataDir();
        g_DiscardOnExit = true;
    }
    // The loaded data belong to the program, not to the state member, and would otherwise still be
    // there for the next test.
    ~UnihanRebuildTest() override { FreeUnihanData(); }

    // The three parts and files the consolidation must pass over, in the folder (ending in '\').
    void WriteParts(const std::wstring& folder) {
        File(folder + L"Unihan_IRGSources.txt", kSources);
        File(folder + L"Unihan_RadicalStrokeCounts.txt", kCounts);
        File(folder + L"Unihan_Readings.txt", kReadings);
        // The names from here on are near misses: a further extension, a part with no text, a name
        // without the Unihan_ prefix, and a folder whose name fits the pattern.
        File(folder + L"Unihan_Readings.txt.bak", "U+4E00\tkFoo\told\n");
        File(folder + L"Unihan_Empty.txt", "");
        File(folder + L"Readings.txt", "U+4E00\tkFoo\tother\n");
        CreateDirectoryW(Path(folder + L"Unihan_Folder.txt").c_str(), nullptr);
    }

    CProjState state;
};

// The second search starts one character after the first hit, so even an overlapping copy counts
// as a repeat. Text without the part gives false as well.
bool HoldsOnce(const std::string& text, const std::string& part) {
    size_t at = text.find(part);
    return at != std::string::npos && text.find(part, at + 1) == std::string::npos;
}

} // namespace

TEST_F(UnihanRebuildTest, TheConsolidationJoinsEveryPartWholeAndNothingElse) {
    WriteParts(L"all\\");
    std::wstring before = CurrentDir();
    CRefString path = ConsolidateUnihanFiles(Path(L"all").c_str(), false);
    EXPECT_EQ(CurrentDir(), before);
    EXPECT_EQ(std::wstring(path.Chars()), Path(L"all\\Unihan.txt"));
    std::string joined = CTempFolder::Read(path.Chars());
    // The exact sum of the three lengths rules out separators, added line ends and text from the
    // other files. Together with HoldsOnce it proves the content while leaving the order of the
    // parts open.
    EXPECT_EQ(joined.size(), strlen(kSources) + strlen(kCounts) + strlen(kReadings));
    EXPECT_TRUE(HoldsOnce(joined, kSources) && HoldsOnce(joined, kCounts) && HoldsOnce(joined, kReadings))
        << joined;

    // The odd case of this name shows that the minimal join, asked for with true, matches file
    // names without regard to case. The readings part is present but has to stay out.
    File(L"minimal\\unihan_irgsources.TXT", kSources);
    File(L"minimal\\Unihan_RadicalStrokeCounts.txt", kCounts);
    File(L"minimal\\Unihan_Readings.txt", kReadings);
    std::string minimal = CTempFolder::Read(ConsolidateUnihanFiles(Path(L"minimal").c_str(), true).Chars());
    EXPECT_EQ(minimal.size(), strlen(kSources) + strlen(kCounts));
    EXPECT_TRUE(HoldsOnce(minimal, kSources) && HoldsOnce(minimal, kCounts)) << minimal;

    CreateDirectoryW(Path(L"none").c_str(), nullptr);
    // A folder without parts is no error: the result is an empty file, which the next check finds
    // on disk.
    EXPECT_EQ(CTempFolder::Read(ConsolidateUnihanFiles(Path(L"none").c_str(), false).Chars()), "");
    EXPECT_TRUE(FileExists(Path(L"none\\Unihan.txt").c_str()));
}

TEST_F(UnihanRebuildTest, TheMinimalPartsAreKnownByNameWithoutRegardToCase) {
    for (const wchar_t* name :
         {L"Unihan_RadicalStrokeCounts.txt", L"UNIHAN_IRGSOURCES.TXT", L"unihan_irgsources.txt"})
        EXPECT_TRUE(IsMinimalUnihanFile(name)) << name;
    // These are refused for different reasons: a part outside the minimal ones, an extension after
    // the right name, the name of the joined file itself, and an empty name.
    for (const wchar_t* name : {L"Unihan_Readings.txt", L"Unihan_IRGSources.txt.bak", L"Unihan.txt", L""})
        EXPECT_FALSE(IsMinimalUnihanFile(name)) << name;
}

TEST_F(UnihanRebuildTest, ARebuildFindsThePartsBesideTheDataAndAsksBeforeReplacingTheFile) {
    WriteParts(L"ucd\\unihan\\");
    std::wstring before = CurrentDir();
    // No answer is queued here, because with no Unihan.txt in the folder there is nothing to
    // replace.
    ASSERT_TRUE(RebuildUnihanFile(false));
    EXPECT_EQ(modal.Calls().size(), 0u) << "no file to ask about yet";
    std::wstring consolidated = Path(L"ucd\\unihan\\Unihan.txt");
    EXPECT_EQ(state.GetSlotPath(Slot::UnihanDatabaseFile), consolidated);
    EXPECT_EQ(CurrentDir(), before);
    ASSERT_TRUE(LoadUnihanDatabase(consolidated.c_str()));
    // The definition comes from the readings part, so the joined file can be loaded and not merely
    // compared as text.
    EXPECT_STREQ(FindUnihanValue(14, 0x4E00), L"one; a, an; alone");

    // The new part serves as a marker: kZVariant appears in Unihan.txt only if the file is written
    // again after this point.
    File(L"ucd\\unihan\\Unihan_Variants.txt", "U+4E00\tkZVariant\tU+5F0C\n");
    modal.AnswerMessageBox(IDNO);
    // Answering No still counts as success, since a usable consolidated file exists. Only its
    // content stays as it was.
    ASSERT_TRUE(RebuildUnihanFile(false));
    ASSERT_EQ(modal.Count(Kind::MessageBox), 1u);
    EXPECT_NE(modal.Last(Kind::MessageBox).text.find(consolidated), std::wstring::npos);
    EXPECT_EQ(CTempFolder::Read(consolidated).find("kZVariant"), std::string::npos) << "No keeps the file";

    modal.AnswerMessageBox(IDYES);
    ASSERT_TRUE(RebuildUnihanFile(false));
    EXPECT_NE(CTempFolder::Read(consolidated).find("kZVariant"), std::string::npos);
    EXPECT_EQ(CurrentDir(), before);
}

TEST_F(UnihanRebuildTest, WithoutPartsNearbyTheUserPicksTheFolderOrTheRebuildFails) {
    // This folder is not beside the data file, so the search finds nothing and the file dialog has
    // to open.
    WriteParts(L"elsewhere\\");
    std::wstring part = Path(L"elsewhere\\Unihan_RadicalStrokeCounts.txt");
    modal.AnswerFileDialog([part](OPENFILENAMEW* ofn) {
        // The dialog comes up with the name of the wanted part already filled in. The reply
        // overwrites that buffer as a user's choice would, and the folder of the chosen file then
        // supplies the parts and receives Unihan.txt.
        EXPECT_STREQ(ofn->lpstrFile, L"Unihan_RadicalStrokeCounts.txt");
        wcsncpy(ofn->lpstrFile, part.c_str(), ofn->nMaxFile - 1);
        return TRUE;
    });
    ASSERT_TRUE(RebuildUnihanFile(true));
    EXPECT_EQ(state.GetSlotPath(Slot::UnihanDatabaseFile), Path(L"elsewhere\\Unihan.txt"));

    state.SetSlotPath(Slot::UnihanDatabaseFile, L"Missing.txt");
    std::wstring before = CurrentDir();
    // With this part gone from the folder picked before, the rebuild has to ask again, and the
    // declined dialog then leaves it without a folder.
    DeleteFileW(part.c_str());
    modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(RebuildUnihanFile(false));
    EXPECT_NE(modal.Last(Kind::MessageBox).text.find(L"Cannot create a consolidated Unihan"),
              std::wstring::npos);
    // The icon values share bits, so the masked value is compared as a whole: MB_ICONHAND (0x10)
    // masked with MB_ICONEXCLAMATION (0x30) gives 0x10, which is not zero but is the wrong icon.
    EXPECT_EQ(modal.Last(Kind::MessageBox).flags & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_STREQ(state.GetSlotPath(Slot::UnihanDatabaseFile), L"Missing.txt");
    EXPECT_EQ(CurrentDir(), before);
}

TEST_F(UnihanRebuildTest, AFailureWhileJoiningIsShownAndTheCurrentDirectoryComesBack) {
    WriteParts(L"ucd\\unihan\\");
    std::wstring before = CurrentDir();
    // A part that another program holds open without sharing cannot be read.
    CCloseHandle held(CreateFileW(Path(L"ucd\\unihan\\Unihan_Readings.txt").c_str(), GENERIC_READ, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    // Without a valid handle the part would be readable and the failure below would not occur.
    ASSERT_TRUE(held.IsValid());
    // Called directly, the consolidation lets the exception out. The directory has to be restored
    // on that path too.
    EXPECT_THROW(ConsolidateUnihanFiles(Path(L"ucd\\unihan").c_str(), false), CExcept);
    EXPECT_EQ(CurrentDir(), before);

    // RebuildUnihanFile catches the same failure itself, so two boxes need answers and the caller
    // sees only false.
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(RebuildUnihanFile(false));
    ASSERT_EQ(modal.Count(Kind::MessageBox), 2u) << "the error, then the advice";
    EXPECT_NE(modal.Calls()[0].text.find(L"Unihan_Readings.txt"), std::wstring::npos)
        << modal.Calls()[0].text;
    EXPECT_STREQ(state.GetSlotPath(Slot::UnihanDatabaseFile), L"Unihan.txt");
    EXPECT_EQ(CurrentDir(), before);
}

TEST_F(UnihanRebuildTest, EnsureLoadsTheProjectsFileFoundWithoutAskingAndDoesNotRetryOneThatFails) {
    File(L"ucd\\unihan\\Unihan.txt", kReadings);
    ASSERT_TRUE(EnsureUnihanLoaded());
    EXPECT_EQ(state.GetSlotPath(Slot::UnihanDatabaseFile), Path(L"ucd\\unihan\\Unihan.txt"));
    EXPECT_TRUE(LocateUnihanDatabase());
    EXPECT_TRUE(EnsureUnihanLoaded()) << "loaded data are kept";

    // Loaded data would make the next call succeed without looking at the slot.
    FreeUnihanData();
    state.SetSlotPath(Slot::UnihanDatabaseFile, L"Missing.txt");
    EXPECT_FALSE(EnsureUnihanLoaded());
    EXPECT_STREQ(state.GetSlotPath(Slot::UnihanDatabaseFile), L"Missing.txt") << "the user's path stays";
    EXPECT_EQ(modal.Calls().size(), 0u);
    // The file now exists where the search would find it, so a false result can only come from
    // remembering the failed name. Changing the slot to another name lifts that.
    File(L"ucd\\unihan\\Missing.txt", kReadings);
    EXPECT_FALSE(EnsureUnihanLoaded()) << "a file that failed is not tried again";
    state.SetSlotPath(Slot::UnihanDatabaseFile, L"Unihan.txt");
    EXPECT_TRUE(EnsureUnihanLoaded()) << "another file is";
    state.ClearSlotPath(Slot::UnihanDatabaseFile);
    // Freed once more, so that the empty slot and not the data still in memory decides the result.
    FreeUnihanData();
    EXPECT_FALSE(EnsureUnihanLoaded()) << "an empty slot loads nothing";
}
