/*
 * Checks how slot paths pass between a project state, the registry key it lives in and the text
 * file it is saved to. Constructing a state reads the key, opening a project file brings the
 * file's values into the key and the state, and ending a state may write it back. Several tests
 * therefore confine a state to a block, so that it has ended before the key is changed or read.
 * Other tests cover versions, failures that must leave the current project in place, display texts
 * and the single instance. Message box answers are queued before the call that asks.
 */
#include "chardata/project/ProjState.h"
#include "core/settings/Registry.h"
#include "tests/chardata/ProjectFixture.h"
#include <map>
#include <memory>
#include <sstream>

namespace {

using Slot = ProjectFileSlot;

// The lines of a settings text file as name -> value.
std::map<std::string, std::string> FileValues(const std::wstring& path) {
    // Splits at the first equals sign, so "a=b=c" gives "b=c" under "a". A line without one is
    // skipped, and a repeated name keeps its last value.
    std::map<std::string, std::string> values;
    std::istringstream lines(CTempFolder::Read(path));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// Converts unit by unit, which keeps the text only if it is ASCII.
std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Numbers each value by its slot, as in "later42.txt" for slot 42, so that a value read into the
// wrong slot shows up. The count must not exceed the table.
void PutSlots(HKEY key, int count, const std::wstring& prefix) {
    for (int i = 0; i < count; ++i)
        PutText(key, g_DataFileSlots[i].keyName, prefix + std::to_wstring(i) + L".txt");
}

const wchar_t kLaterVersionOpened[] =
    L"You have opened a project file from a later version of Tessera.\nSome settings may be ignored.";

} // namespace

TEST(ProjStateVersions, EachVersionReadsItsSlotsAndALaterOneReadsAllOfThem) {
    // Known versions map to the number of leading slots they store. An unknown one is not rounded
    // down to its neighbour: 1537 lies between 1536 (37 slots) and 1552 (39) but gets 6. Above the
    // current version, 3856 or 0xf10, the answer is all 43.
    const struct {
        DWORD version;
        int slots;
    } cases[] = {{512, 10},  {513, 12},        {768, 19},  {769, 21},  {1024, 22}, {1025, 24},
                 {1040, 25}, {1280, 31},       {1281, 32}, {1296, 33}, {1298, 34}, {1536, 37},
                 {1552, 39}, {1792, 40},       {2048, 41}, {2560, 41}, {3856, 43}, {3857, 43},
                 {4000, 43}, {0xFFFFFFFF, 43}, {1, 6},     {1537, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(CProjState::SlotCountForVersion(c.version), c.slots) << c.version;
}

TEST_F(ProjectTest, SavingWritesPathsRelativeToTheirBaseFoldersAndOpeningReadsThemBack) {
    std::wstring unicodeData = File(L"ucd\\UnicodeData.txt", kUnicodeDataLine);
    std::wstring age = File(L"ucd\\DerivedAge.txt", kPropertyLines);
    std::wstring width = File(L"other\\EastAsianWidth.txt", kPropertyLines);
    std::wstring names = File(L"lists\\NamesList.lst", kNamesListLines);
    std::wstring project = Path(L"my.tpj");
    {
        // The block ends this state before the key is deleted further down, so nothing it writes
        // at its end can refill the key.
        CProjState state(nullptr);
        state.SetSlotPath(Slot::UnicodeDataFile, unicodeData.c_str());
        state.SetSlotPath(Slot::DerivedAgeFile, age.c_str());
        state.SetSlotPath(Slot::EAWFile, width.c_str());
        state.SetSlotPath(Slot::NameList, names.c_str());
        state.SetSlotPath(Slot::FontList, L"Q:\\fonts\\Big.cfl");
        ASSERT_TRUE(state.SaveProjectFileAs(project.c_str()));
        EXPECT_STREQ(state.GetProjectFilePath(), project.c_str());
    }
    std::map<std::string, std::string> values = FileValues(project);
    EXPECT_EQ(values["Version"], "0xf10");
    // Relative to the folder of the project file, as is the name list; the property files below
    // are relative to the folder of UnicodeData.txt instead. That is why DerivedAge.txt loses its
    // "ucd" and the width file starts with "..".
    EXPECT_EQ(values["UnicodeDataFile"], "ucd\\UnicodeData.txt");
    EXPECT_EQ(values["DerivedAgeFile"], "DerivedAge.txt");
    EXPECT_EQ(values["EAWFile"], "..\\other\\EastAsianWidth.txt");
    EXPECT_EQ(values["NameList"], "lists\\NamesList.lst");
    // A file on another drive has no relative form, so the full path is written.
    EXPECT_EQ(values["FontList"], "Q:\\fonts\\Big.cfl");
    EXPECT_EQ(values["ProjectFile"], Narrow(project));
    // A slot that was never set is written with its default name, or with an empty value if it has
    // none.
    EXPECT_EQ(values["IndicMatrCategoryFile"], "IndicMatraCategory.txt");
    EXPECT_EQ(values["HighlightList"], "");
    // One line for each slot and one for the version.
    EXPECT_EQ(values.size(), static_cast<size_t>(Slot::Count) + 1);

    // Opened from elsewhere, into a key that holds nothing of it, the paths lead to the same files.
    RegDeleteTreeW(HKEY_CURRENT_USER, root.Path(L"Project").c_str());
    // Writing a file here creates the folder, which then becomes the current one. A relative path
    // resolved against the current folder would now miss its file.
    File(L"elsewhere\\x.txt", "");
    SetCurrentDirectoryW(Path(L"elsewhere").c_str());
    CProjState state(nullptr);
    ASSERT_TRUE(state.OpenProjectFile(project.c_str()));
    // Opening keeps the relative text as stored; only locating the file replaces it with the full
    // path, as the loop below shows.
    EXPECT_STREQ(state.GetSlotPath(Slot::DerivedAgeFile), L"DerivedAge.txt");
    EXPECT_FALSE(state.IsModified());
    for (const auto& expected :
         {std::make_pair(Slot::DerivedAgeFile, age), std::make_pair(Slot::EAWFile, width),
          std::make_pair(Slot::NameList, names)}) {
        EXPECT_TRUE(state.LocateSlotFile(expected.first, false)) << expected.first;
        EXPECT_STREQ(state.GetSlotPath(expected.first), expected.second.c_str());
    }
}

TEST_F(ProjectTest, AnOlderProjectReadsItsSlotsAndTheNewOnesGetTheirDefaultsOrStayEmpty) {
    // The program folder is a global that other tests share, so it is put back at the end.
    CRefString savedProgramDir(g_ProgramDir);
    g_ProgramDir.AssignText(L"C:\\Program\\");
    {
        CRegCloseKey key(root.Open(L"Project"));
        // Version 1536 owns the first 37 slots, numbers 0 to 36.
        PutDword(key.Get(), L"Version", 1536);
        // Values beyond the version's slots are not the project's: another program wrote them.
        PutSlots(key.Get(), Slot::Count, L"stored");
    }
    {
        CProjState state(nullptr);
        for (int i = 0; i < 37; ++i)
            EXPECT_EQ(state.GetSlotPath(i), L"stored" + std::to_wstring(i) + L".txt");
        EXPECT_STREQ(state.GetSlotPath(Slot::HighlightList3), L"");
        EXPECT_STREQ(state.GetSlotPath(Slot::HighlightList4), L"");
        // The key does hold a "stored" value for this slot, but it lies beyond the 37 of the
        // version, so the default name wins.
        EXPECT_STREQ(state.GetSlotPath(Slot::StdVariationSequFile), L"StandardizedVariants.txt");
        EXPECT_STREQ(state.GetSlotPath(Slot::EmojiDataFile), L"emoji\\emoji-data.txt");
        // Filling in defaults does not count as a change by the user.
        EXPECT_FALSE(state.IsModified());
        g_DiscardOnExit = true;
    }
    {
        CRegCloseKey key(root.Open(L"Project"));
        // The same values are now read as a project of version 512, which owns only 10 slots.
        PutDword(key.Get(), L"Version", 512);
    }
    CProjState state(nullptr);
    // This default is built from the program folder set above, whereas the data files default to
    // bare names.
    EXPECT_STREQ(state.GetSlotPath(Slot::FontTable), L"C:\\Program\\Default.ftb");
    EXPECT_STREQ(state.GetSlotPath(Slot::CorePropertiesFile), L"DerivedCoreProperties.txt");
    EXPECT_STREQ(state.GetSlotPath(Slot::HighlightList2), L"");
    g_DiscardOnExit = true;
    g_ProgramDir = savedProgramDir;
}

TEST_F(ProjectTest, ALaterVersionKeepsAllItsSlotsAndIsSavedOnlyWhenTheUserAgrees) {
    std::wstring project = Path(L"later.tpj");
    // 0xfa0 is 4000, above the current 3856, which makes this a later version. FutureSetting is a
    // name that no slot uses.
    File(L"later.tpj", "Version=0xfa0\r\nFutureSetting=kept\r\n");
    {
        CRegCloseKey key(root.Open(L"Project"));
        // The file names no slots, so after opening, each slot still has the value put into the
        // key here. The exception is the project file's own slot, which takes the path of the
        // opened file.
        PutSlots(key.Get(), Slot::Count, L"later");
    }
    // Held by pointer so that the test can end the state at a chosen point and then look at the
    // key.
    std::unique_ptr<CProjState> state(new CProjState(nullptr));
    modal.AnswerMessageBox(IDOK);
    ASSERT_TRUE(state->OpenProjectFile(project.c_str()));
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, kLaterVersionOpened);
    EXPECT_EQ(state->GetVersion(), 4000u);
    for (int i = 0; i < Slot::Count; ++i)
        if (i != Slot::ProjectFile) {
            EXPECT_EQ(state->GetSlotPath(i), L"later" + std::to_wstring(i) + L".txt");
        }
    EXPECT_STREQ(state->GetSlotPath(Slot::ProjectFile), project.c_str());

    // No: neither the file nor the key is written, and the save is not reported as done.
    std::wstring copy = Path(L"copy.tpj");
    modal.AnswerMessageBox(IDNO);
    EXPECT_FALSE(state->SaveProjectFileAs(copy.c_str()));
    EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    // The refused copy must not become the current project file.
    EXPECT_STREQ(state->GetProjectFilePath(), project.c_str());
    EXPECT_TRUE(modal.Last(CScriptedModal::Kind::MessageBox).flags & MB_YESNO);

    // Yes: asked once, and the file has every slot and what the later version stored beside them.
    modal.AnswerMessageBox(IDYES);
    EXPECT_TRUE(state->SaveProjectFileAs(copy.c_str()));
    std::map<std::string, std::string> values = FileValues(copy);
    EXPECT_EQ(values["Version"], "0xf10");
    // A setting the program does not know survives the save, although the version beside it drops
    // to the current one.
    EXPECT_EQ(values["FutureSetting"], "kept");
    EXPECT_EQ(values["EmojiDataFile"], "later42.txt");

    // At shut-down the question comes again; No leaves the key alone.
    {
        CRegCloseKey key(root.Open(L"Project"));
        // Puts the later version back, so that ending the state meets it again. A write at that
        // point would replace 4000 with the current version.
        PutDword(key.Get(), L"Version", 4000);
    }
    modal.AnswerMessageBox(IDNO);
    state.reset();
    CRegCloseKey key(root.Open(L"Project"));
    EXPECT_EQ(ReadRegDword(L"Version", key.Get()), 4000u);
    // One notice on opening, then three questions: the refused save, the agreed save and the
    // shut-down.
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 4u);
}

TEST_F(ProjectTest, AFailedSaveOrOpenKeepsTheProjectFileItHad) {
    std::wstring project = Path(L"good.tpj");
    // The second line cannot be split into a name and a value, which makes opening fail.
    File(L"bad.tpj", "Version=0xf10\r\nno equals sign\r\n");
    CProjState state(nullptr);
    ASSERT_TRUE(state.SaveProjectFileAs(project.c_str()));
    // Taken after the good save, as the value that the failures below must not disturb.
    std::wstring slotPath = state.GetSlotPath(Slot::ProjectFile);

    modal.AnswerMessageBox(IDOK);
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(state.SaveProjectFileAs(Path(L"no such folder\\x.tpj").c_str()));
    EXPECT_STREQ(state.GetProjectFilePath(), project.c_str());
    EXPECT_EQ(state.GetSlotPath(Slot::ProjectFile), slotPath);

    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(state.OpenProjectFile(Path(L"bad.tpj").c_str()));
    EXPECT_STREQ(state.GetProjectFilePath(), project.c_str());
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
}

TEST_F(ProjectTest, OpeningAFileWithANameTheRegistryRefusesNamesTheFileAndTheLine) {
    std::wstring project = Path(L"good.tpj");
    // A registry value name may have at most 16383 characters, so this one of 16400 is refused. It
    // stands on the second line, hence the "(2)" in the message; the version line before it is
    // acceptable.
    std::wstring bad = File(L"long.tpj", "Version=0xf10\r\n" + std::string(16400, 'N') + "=x\r\n");
    CProjState state(nullptr);
    ASSERT_TRUE(state.SaveProjectFileAs(project.c_str()));
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(state.OpenProjectFile(bad.c_str()));
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text,
              L"Error loading file " + bad + L"(2):\r\nThe registry did not accept the value of this line.");
    EXPECT_STREQ(state.GetProjectFilePath(), project.c_str());
}

TEST_F(ProjectTest, DisplayPathsKindNamesAndSlotsOutsideTheTable) {
    CProjState state(nullptr);
    state.SetSlotPath(Slot::UnicodeDataFile, L"C:\\UCD\\UnicodeData.txt");
    state.SetSlotPath(Slot::DerivedAgeFile, L"C:\\UCD\\DerivedAge.txt");
    state.SetSlotPath(Slot::ScriptNamesFile, L"C:\\Other\\Scripts.txt");
    state.SetSlotPath(Slot::PropListFile, L"C:\\UCD\\PropList.txt");
    // Display paths are shortened against the data folder, which is taken from the UnicodeData
    // path and so has to be updated after that path is set.
    state.UpdateDataDir();
    EXPECT_STREQ(state.GetSlotPathForDisplay(Slot::DerivedAgeFile).Chars(), L"DerivedAge.txt");
    EXPECT_STREQ(state.GetSlotPathForDisplay(Slot::ScriptNamesFile).Chars(), L"..\\Other\\Scripts.txt");
    // Shown in full although it lies in the data folder, unlike DerivedAge.txt.
    EXPECT_STREQ(state.GetSlotPathForDisplay(Slot::PropListFile).Chars(), L"C:\\UCD\\PropList.txt");
    // Slot::Count is one past the last slot. Reading it gives a placeholder or an empty text, and
    // clearing it merely has to return.
    EXPECT_STREQ(state.GetSlotPathForDisplay(Slot::Count).Chars(), L"#######");
    EXPECT_STREQ(state.GetSlotPath(Slot::Count), L"");
    state.ClearSlotPath(Slot::Count);

    EXPECT_STREQ(state.GetSlotKindName(Slot::NameList).Chars(), L"Namelist");
    EXPECT_STREQ(state.GetSlotKindName(Slot::HighlightList2).Chars(), L"Highlight Set");
    EXPECT_STREQ(state.GetSlotKindName(Slot::NamedSequencesProvFile).Chars(), L"Named Sequences");
    g_DiscardOnExit = true;
}

TEST_F(ProjectTest, TheOneInstanceKnowsTheProgramFolderAndItsEndEndsTheMessageLoop) {
    CRefString savedProgramDir(g_ProgramDir);
    ASSERT_EQ(g_ProjStateInstance, nullptr);
    CProjState::CreateInstance(nullptr, L"book.lst");
    CProjState* instance = g_ProjStateInstance;
    ASSERT_NE(instance, nullptr);
    // A second call neither replaces the instance nor changes the start argument.
    CProjState::CreateInstance(nullptr, L"other.lst");
    EXPECT_EQ(g_ProjStateInstance, instance);
    EXPECT_STREQ(CProjState::GetStartArgument(), L"book.lst");
    wchar_t module[MAX_PATH];
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // module's path begins with the program folder.
    EXPECT_EQ(std::wstring(module).rfind(g_ProgramDir.Chars(), 0), 0u);
    EXPECT_EQ(g_ProgramDir.Chars()[g_ProgramDir.Length() - 1], L'\\');

    // Static, so that the lambda below can count without capturing anything.
    static int destroyed = 0;
    // The model is just an address and is never used as an object; the function passed with it
    // only counts its calls.
    instance->SetModel(reinterpret_cast<CBookModel*>(&destroyed), [](CBookModel*) { ++destroyed; });
    delete instance;
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(g_ProjStateInstance, nullptr);
    MSG message;
    // Taking the quit message off the queue also keeps it from ending a message loop in a later
    // test.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // It was written back: the key holds the version.
    CRegCloseKey key(root.Open(L"Project"));
    EXPECT_EQ(ReadRegDword(L"Version", key.Get()), CProjState::kCurrentVersion);
    g_ProgramDir = savedProgramDir;
}
