/*
 * Checks how CProjState turns the name stored in a slot into a file that exists. The fixture gives
 * the UnicodeData slot a path first, because the folder of that file is where bare names are
 * looked up. A test then writes small files into the temporary folder, stores a name in a slot,
 * calls LocateSlotFile or RepairSlotPath and compares the stored path. Answers for message boxes
 * and file dialogs are queued in the scripted modal before the call that uses them up. The last
 * test runs the same search over the real Unicode data package.
 */
#include "chardata/project/ProjState.h"
#include "tests/chardata/ProjectFixture.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "core/files/Path.h"
#include <set>

namespace {

using Slot = ProjectFileSlot;
using Kind = CScriptedModal::Kind;

// Content that the Name Aliases slot accepts, whereas the same slot refuses a file holding
// kPropertyLines.
constexpr const char* kNameAliasLines = "# NameAliases\r\n0000;NULL;control\r\n";

// A file-dialog answer that chooses path.
CScriptedModal::FileAnswer Choose(const std::wstring& path) {
    // The path is captured by value, because the answer is queued and runs after the caller's
    // argument may be gone.
    return [path](OPENFILENAMEW* ofn) {
        // Copying at most nMaxFile - 1 units keeps the last unit of the dialog's buffer free for
        // the terminator.
        wcsncpy(ofn->lpstrFile, path.c_str(), ofn->nMaxFile - 1);
        return TRUE;
    };
}

// A project in the temporary folder whose UnicodeData file lies in ucd\.
class SlotFileSearchTest : public ProjectTest {
protected:
    SlotFileSearchTest() : state(nullptr) {
        state.SetSlotPath(Slot::UnicodeDataFile, File(L"ucd\\UnicodeData.txt", kUnicodeDataLine).c_str());
        g_DiscardOnExit = true;
    }

    CProjState state;
};

} // namespace

// The three files lie in ucd\extracted, ucd\auxiliary and ucd itself, so each place of the search
// is hit once.
TEST_F(SlotFileSearchTest, ARelativeNameIsFoundInTheDataFolderAndItsSubfolders) {
    std::wstring numeric = File(L"ucd\\extracted\\DerivedNumericType.txt", kPropertyLines);
    std::wstring grapheme = File(L"ucd\\auxiliary\\GraphemeBreakProperty.txt", kPropertyLines);
    std::wstring age = File(L"ucd\\DerivedAge.txt", kPropertyLines);
    const std::pair<int, std::wstring> cases[] = {{Slot::NumericTypeFile, numeric},
                                                  {Slot::GraphemeBreakPropertyFile, grapheme},
                                                  {Slot::DerivedAgeFile, age}};
    for (const auto& c : cases) {
        // Storing the bare name removes the folder, so a match with the full path proves that the
        // search supplied it.
        state.SetSlotPath(c.first, FileNamePart(c.second.c_str()));
        // Clearing the flag after SetSlotPath makes the check below measure the search alone:
        // filling in the full path must not mark the slot as changed.
        state.SetSlotChanged(c.first, false);
        EXPECT_TRUE(state.LocateSlotFile(c.first, false)) << c.first;
        EXPECT_EQ(state.GetSlotPath(c.first), c.second);
        EXPECT_FALSE(state.IsSlotChanged(c.first));
    }
}

TEST_F(SlotFileSearchTest, TheNamesListIsAlsoFoundUnderItsTxtName) {
    std::wstring names = File(L"ucd\\NamesList.txt", kNamesListLines);
    state.SetSlotPath(Slot::NameList, L"NamesList.lst");
    EXPECT_TRUE(state.LocateSlotFile(Slot::NameList, false));
    EXPECT_EQ(state.GetSlotPath(Slot::NameList), names);

    // Only the default name has that fallback.
    state.SetSlotPath(Slot::NameList, L"MyNames.lst");
    // This file would be found if the search merely swapped .lst for .txt, so the failure below
    // shows that the fallback is tied to the default name.
    File(L"ucd\\MyNames.txt", kNamesListLines);
    EXPECT_FALSE(state.LocateSlotFile(Slot::NameList, false));
    EXPECT_STREQ(state.GetSlotPath(Slot::NameList), L"MyNames.lst");
}

TEST_F(SlotFileSearchTest, AFileOfTheWrongKindIsReportedOnceAndPassedOver) {
    std::wstring wrong = File(L"ucd\\NameAliases.txt", kPropertyLines);
    std::wstring right = File(L"ucd\\auxiliary\\NameAliases.txt", kNameAliasLines);
    state.SetSlotPath(Slot::NameAliasesFile, L"NameAliases.txt");
    modal.AnswerMessageBox(IDOK);
    EXPECT_TRUE(state.LocateSlotFile(Slot::NameAliasesFile, false));
    EXPECT_EQ(state.GetSlotPath(Slot::NameAliasesFile), right);
    EXPECT_NE(modal.Last(Kind::MessageBox).text.find(wrong), std::wstring::npos);
    EXPECT_NE(modal.Last(Kind::MessageBox).text.find(L"Name Aliases:"), std::wstring::npos);

    // Nothing of the right kind: the stored path and its changed flag stay, and the wrong file,
    // met both under the stored path and by name, is reported once.
    DeleteFileW(right.c_str());
    // The first search replaced the bare name with the full path of the file just deleted, so the
    // name is stored again to start from the same state.
    state.SetSlotPath(Slot::NameAliasesFile, L"NameAliases.txt");
    state.SetSlotChanged(Slot::NameAliasesFile, false);
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(state.LocateSlotFile(Slot::NameAliasesFile, false));
    EXPECT_STREQ(state.GetSlotPath(Slot::NameAliasesFile), L"NameAliases.txt");
    EXPECT_FALSE(state.IsSlotChanged(Slot::NameAliasesFile));
    // The count runs over the whole test: one box from the first search and one from this one.
    EXPECT_EQ(modal.Count(Kind::MessageBox), 2u);
}

TEST_F(SlotFileSearchTest, AMissingFileKeepsItsPathAndAFileOnAnotherDriveLetterIsFound) {
    std::wstring missing = Path(L"gone\\DerivedAge.txt");
    state.SetSlotPath(Slot::DerivedAgeFile, missing.c_str());
    EXPECT_FALSE(state.LocateSlotFile(Slot::DerivedAgeFile, false));
    EXPECT_EQ(state.GetSlotPath(Slot::DerivedAgeFile), missing);

    // The project was written where its folder had the drive letter Q.
    std::wstring moved = File(L"moved\\DerivedAge.txt", kPropertyLines);
    // Replaces just the drive letter, so C:\x\moved\DerivedAge.txt becomes
    // Q:\x\moved\DerivedAge.txt. The search has to put back the letter of the present folder.
    std::wstring onQ = L"Q" + moved.substr(1);
    state.SetSlotPath(Slot::DerivedAgeFile, onQ.c_str());
    EXPECT_TRUE(state.LocateSlotFile(Slot::DerivedAgeFile, false));
    EXPECT_EQ(state.GetSlotPath(Slot::DerivedAgeFile), moved);
}

TEST_F(SlotFileSearchTest, BrowsingAsksUntilAFileOfTheRightKindIsChosenOrTheUserCancels) {
    std::wstring wrong = File(L"picked\\Scripts.txt", kPropertyLines);
    std::wstring right =
        File(L"picked\\Sequences.txt", "# seq\r\nLATIN SMALL LETTER A WITH TILDE;0061 0303\r\n");
    state.SetSlotPath(Slot::NamedSequencesFile, L"NotThere.txt");
    std::wstring filter, initialName;
    // The answers are used in the order dialog, box, dialog: the wrong file is picked, its report
    // is confirmed, and the dialog opens again for the right file. This first answer also records
    // what the dialog was opened with.
    modal.AnswerFileDialog([&](OPENFILENAMEW* ofn) {
        filter = ofn->lpstrFilter;
        initialName = ofn->lpstrFile;
        return Choose(wrong)(ofn);
    });
    modal.AnswerMessageBox(IDOK);
    modal.AnswerFileDialog(Choose(right));
    EXPECT_TRUE(state.LocateSlotFile(Slot::NamedSequencesFile, true));
    EXPECT_EQ(state.GetSlotPath(Slot::NamedSequencesFile), right);
    // A dialog filter is a list of null-separated strings, and the assignment above stopped at the
    // first null, so just the display text is compared.
    EXPECT_EQ(filter, L"Named Sequences (*.txt)");
    // The dialog proposes the slot's default name and not the stored NotThere.txt.
    EXPECT_EQ(initialName, L"NamedSequences.txt");
    EXPECT_EQ(modal.Count(Kind::OpenFile), 2u);

    state.SetSlotPath(Slot::NamedSequencesFile, L"NotThere.txt");
    // FALSE is what the dialog returns on Cancel; the search then gives up and leaves the stored
    // name as it was.
    modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    EXPECT_FALSE(state.LocateSlotFile(Slot::NamedSequencesFile, true));
    EXPECT_STREQ(state.GetSlotPath(Slot::NamedSequencesFile), L"NotThere.txt");
}

TEST_F(SlotFileSearchTest, RepairAcceptsWhatTheLoadWillFindAndTakesTheNamesListsTxtName) {
    File(L"ucd\\extracted\\DerivedNumericType.txt", kPropertyLines);
    File(L"ucd\\NamesList.txt", kNamesListLines);
    // RepairSlotPath is called here without a LocateSlotFile before it, so the two folders are
    // brought up to date by hand, after the fixture has set the UnicodeData path.
    state.UpdateProjectDir();
    state.UpdateDataDir();
    state.SetSlotPath(Slot::PropListFile, L"Q:\\old\\PropList-3.0.0.txt");
    state.SetSlotPath(Slot::NumericTypeFile, L"DerivedNumericType.txt");
    state.SetSlotPath(Slot::ScriptNamesFile, L"MyScripts.txt");
    state.SetSlotPath(Slot::NameList, L"NamesList.lst");
    state.ClearSlotPath(Slot::HighlightList);
    EXPECT_TRUE(state.RepairSlotPath(Slot::PropListFile));
    // An empty slot counts as repaired, since it names no file that could be missing.
    EXPECT_TRUE(state.RepairSlotPath(Slot::HighlightList));
    EXPECT_TRUE(state.RepairSlotPath(Slot::NumericTypeFile));
    EXPECT_FALSE(state.RepairSlotPath(Slot::ScriptNamesFile));
    EXPECT_STREQ(state.GetSlotPath(Slot::ScriptNamesFile), L"MyScripts.txt");
    EXPECT_TRUE(state.RepairSlotPath(Slot::NameList));
    // The repair stores the bare .txt name, unlike LocateSlotFile, which stores the full path.
    EXPECT_STREQ(state.GetSlotPath(Slot::NameList), L"NamesList.txt");
    // Slot::Count is one past the last slot and is answered with false.
    EXPECT_FALSE(state.RepairSlotPath(Slot::Count));
}

// A project whose UnicodeData file is the one of the Unicode data package finds every default
// file the package ships, and only those.
TEST_F(ProjectTest, ADataFolderOfTheUnicodePackageHoldsEveryDefaultFileItShips) {
    CProjState state(nullptr);
    std::wstring data = std::wstring(TESSERA_UNICODE_DATA) + L"\\";
    state.SetSlotPath(Slot::UnicodeDataFile, (data + L"UnicodeData.txt").c_str());
    std::set<int> shipped, located;
    for (int slot = 0; slot < Slot::Count; ++slot) {
        const wchar_t* name = g_DataFileSlots[slot].defaultFile;
        if (!name)
            continue;
        // The package ships the names list as NamesList.txt while the slot's default is the .lst
        // name, so the expected path needs this exception.
        std::wstring file = data + (slot == Slot::NameList ? L"NamesList.txt" : name);
        if (FileExists(file.c_str()))
            shipped.insert(slot);
        // No path was stored for the slot, so the search has to start from its default name.
        if (state.LocateSlotFile(slot, false)) {
            located.insert(slot);
            EXPECT_EQ(state.GetSlotPath(slot), file);
        }
    }
    // Comparing sets catches both kinds of error: a shipped file that was not found and a slot
    // located without its file being shipped.
    EXPECT_EQ(located, shipped);
    // Without this count a wrong data folder would pass, because both sets would be empty and
    // therefore equal.
    EXPECT_EQ(shipped.size(), 28u);
    g_DiscardOnExit = true;
}
