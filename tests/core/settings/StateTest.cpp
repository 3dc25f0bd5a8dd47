/*
 * Tests the settings groups that load themselves from a registry key when opened and write
 * themselves back. Most tests store values directly, open a group in an inner block, and look at
 * the key again after the block, when everything the group writes on opening or on destruction is
 * there. CUserState stands for a group with a table of values, CRecentState for a list, and
 * CFieldState for a group with fields of its own. The flags and the file hook are globals that
 * later tests share, so each has to be back at its initial value when its test ends.
 */
#include "core/settings/ListState.h"
#include "core/settings/RecentState.h"
#include "core/settings/SettingsText.h"
#include "core/settings/UserState.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::wstring, std::wstring>;

Values GroupValues(const CTestSettingsRoot& root, const wchar_t* group) {
    CRegCloseKey key(root.Open(group));
    return KeyValues(key.Get());
}

std::vector<std::wstring> Entries(const CListState& list) {
    std::vector<std::wstring> entries;
    for (int i = 0; i < list.GetStringsInUse(); ++i)
        entries.push_back(list.GetString(i));
    return entries;
}

// Stores a recent-file list of the given entries.
void StoreRecentFiles(const CTestSettingsRoot& root, const std::vector<std::wstring>& entries) {
    CRegCloseKey key(root.Open(L"History"));
    // A group whose key has no Version keeps its defaults, so the entries below would not be
    // looked at.
    PutDword(key.Get(), L"Version", 768);
    PutDword(key.Get(), L"RecentFiles", static_cast<DWORD>(entries.size()));
    // Value names count from 1 while the vector counts from 0. Entries left by an earlier, longer
    // list are not deleted here, so RecentFiles tells where the list ends.
    for (size_t i = 0; i < entries.size(); ++i)
        PutText(key.Get(), (L"RecentFile" + std::to_wstring(i + 1)).c_str(), entries[i]);
}

// A group that keeps its settings in fields of its own.
class CFieldState : public CState {
public:
    // The fields already have their initial values when the body runs, so what Open loads into
    // them is not overwritten afterwards.
    explicit CFieldState(const std::wstring& keyPath) { Open(keyPath.c_str()); }
    void Save(HKEY key) override {
        SaveDword(key, L"First", first);
        SaveText(key, L"Second", second.Chars());
        SaveDword(key, L"Third", third);
    }
    void Load(HKEY key) override {
        LoadDword(key, L"First", first);
        LoadText(key, L"Second", second);
        LoadDword(key, L"Third", third);
    }
    // SaveToRegistry does not depend on this answer: the fields changed below are written although
    // it stays false.
    bool IsModified() const override { return false; }
    // Open calls this before Load, so a field whose stored value cannot be read ends up with the
    // value set here, not with its initial one.
    void Reset() override {
        first = third = 7;
        second.Assign(L"default");
    }

    DWORD first = 0, third = 0;
    COwnedString second;
};

} // namespace

TEST(State, OpenReadsEveryGoodValueAndTheWriteBackKeepsTheBadOnes) {
    CTestSettingsRoot root;
    // Longer than a text setting can load, which makes HelpFile one of the two bad values;
    // WindowY, stored with the wrong type, is the other. Good values follow both, to show that a
    // bad one does not end the loading.
    const std::wstring tooLong(300, L'h');
    {
        CRegCloseKey key(root.Open(L"UserPreferences"));
        PutDword(key.Get(), L"Version", 3856);
        PutDword(key.Get(), L"UserStrings", 5);
        PutDword(key.Get(), L"UserValues", 5);
        PutText(key.Get(), L"PrinterDriver", L"winspool");
        PutText(key.Get(), L"HelpFile", tooLong);
        PutText(key.Get(), L"AdvancedHelp", L"adv.html");
        PutDword(key.Get(), L"WindowX", 5);
        PutText(key.Get(), L"WindowY", L"wrong type");
        PutDword(key.Get(), L"Scale", 150);
    }
    // Taken before the group opens, as the reference for what must not change.
    Values stored = GroupValues(root, L"UserPreferences");
    {
        CUserState user;
        EXPECT_STREQ(user.GetString(CUserState::UserText::PrinterDriver), L"winspool");
        EXPECT_STREQ(user.GetString(CUserState::UserText::HelpFile), L"Tessera.html");
        EXPECT_STREQ(user.GetString(CUserState::UserText::AdvancedHelp), L"adv.html");
        EXPECT_EQ(user.GetDword(CUserState::UserValue::WindowX), 5u);
        EXPECT_EQ(user.GetDword(CUserState::UserValue::WindowY), 80u);
        EXPECT_EQ(user.GetDword(CUserState::UserValue::Scale), 150u);
    }
    // The values missing from the key are written with their defaults; nothing stored changed.
    Values written = GroupValues(root, L"UserPreferences");
    // A name that had vanished from the key would give an empty text here and fail the comparison.
    for (const auto& value : stored)
        EXPECT_EQ(written[value.first], value.second) << value.first;
    EXPECT_EQ(written[L"PrinterPort"], L"text ");
    EXPECT_EQ(written[L"WindowW"], L"dword 480");

    // A group with fields of its own: a changed field is written again.
    {
        CRegCloseKey key(root.Open(L"Fields"));
        PutDword(key.Get(), L"First", 1);
        PutDword(key.Get(), L"Second", 2);
        PutDword(key.Get(), L"Third", 3);
    }
    CFieldState fields(root.Path(L"Fields"));
    EXPECT_EQ(fields.first, 1u);
    EXPECT_STREQ(fields.second.Chars(), L"default");
    EXPECT_EQ(fields.third, 3u);
    fields.first = 10;
    ASSERT_TRUE(fields.SaveToRegistry());
    // Save handed over the text "default" for Second, yet the stored dword 2 is still there: a
    // field that still has its default does not replace a value that could not be read.
    EXPECT_EQ(GroupValues(root, L"Fields"),
              (Values{{L"First", L"dword 10"}, {L"Second", L"dword 2"}, {L"Third", L"dword 3"}}));
    fields.second.Assign(L"chosen");
    ASSERT_TRUE(fields.SaveToRegistry());
    // Once the field is changed, its text does replace the unreadable value, and the type changes
    // with it.
    EXPECT_EQ(GroupValues(root, L"Fields")[L"Second"], L"text chosen");
}

TEST(State, AGroupWithoutStoredSettingsOrVersionKeepsItsDefaults) {
    CTestSettingsRoot root;
    {
        CUserState user;
        EXPECT_EQ(user.GetDword(CUserState::UserValue::Scale), 100u);
        EXPECT_STREQ(user.GetString(CUserState::UserText::HelpFile), L"Tessera.html");
        EXPECT_EQ(user.GetStringsInUse(), 5);
        HKEY key = nullptr;
        // Checked while the object is still alive, so it is the opening that creates the key and
        // not the destructor.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, root.Path(L"UserPreferences").c_str(), 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    Values written = GroupValues(root, L"UserPreferences");
    EXPECT_EQ(written[L"Version"], L"dword 3856");
    EXPECT_EQ(written[L"UserStrings"], L"dword 5");
    EXPECT_EQ(written[L"Scale"], L"dword 100");

    for (DWORD version : {0u, 1u}) {
        {
            CRegCloseKey key(root.Open(L"UserPreferences"));
            // Stored again in each round, so that 200 is in the key whatever the group of the
            // round before wrote.
            PutDword(key.Get(), L"Scale", 200);
            if (version)
                PutDword(key.Get(), L"Version", version);
            else
                RegDeleteValueW(key.Get(), L"Version");
        }
        CUserState user;
        // Without a Version the stored 200 is ignored and the default 100 applies; version 1 is
        // enough for it to be loaded.
        EXPECT_EQ(user.GetDword(CUserState::UserValue::Scale), version ? 200u : 100u) << version;
    }

    g_StateUseDefaultsOnce = true;
    CUserState defaults;
    // The flag works for one group only: opening it clears the flag, so the next group loads from
    // the key again.
    EXPECT_FALSE(g_StateUseDefaultsOnce);
    EXPECT_EQ(defaults.GetDword(CUserState::UserValue::Scale), 100u);
    CUserState stored;
    // The defaults did not reach the key when the group before was opened, so the stored 200 is
    // still found.
    EXPECT_EQ(stored.GetDword(CUserState::UserValue::Scale), 200u);
}

TEST(State, TheRecentListLoadsAtMostNineEntries) {
    CTestSettingsRoot root;
    std::vector<std::wstring> twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.push_back(L"f" + std::to_wstring(i) + L".lst");
    StoreRecentFiles(root, twelve);
    {
        CRecentState recent;
        EXPECT_EQ(Entries(recent), std::vector<std::wstring>(twelve.begin(), twelve.begin() + 9));
    }
    // The count in the key drops from 12 to 9 with the write-back, in line with the entries kept.
    EXPECT_EQ(GroupValues(root, L"History")[L"RecentFiles"], L"dword 9");
}

TEST(State, AddMostRecentMovesTheTextToTheFront) {
    CTestSettingsRoot root;
    const std::vector<std::wstring> five = {L"a.lst", L"b.lst", L"c.lst", L"d.lst", L"E:\\x.lst"};
    // Entries are compared without regard to letter case, and the new spelling wins: adding
    // e:\X.LST removes E:\x.lst from the end and leaves five entries. A text not yet in the list
    // makes it one longer, unless it already has nine; then the last one drops out.
    struct {
        const char* name;
        std::vector<std::wstring> stored;
        const wchar_t* added;
        std::vector<std::wstring> expected;
    } cases[] = {
        {"an entry in another letter case",
         five,
         L"e:\\X.LST",
         {L"e:\\X.LST", L"a.lst", L"b.lst", L"c.lst", L"d.lst"}},
        {"the first entry", five, L"A.lst", {L"A.lst", L"b.lst", L"c.lst", L"d.lst", L"E:\\x.lst"}},
        {"a new text", five, L"n.lst", {L"n.lst", L"a.lst", L"b.lst", L"c.lst", L"d.lst", L"E:\\x.lst"}},
        {"a new text on a full list",
         {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"},
         L"n",
         {L"n", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"}},
        {"an empty list", {}, L"n", {L"n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRecentFiles(root, c.stored);
        {
            CRecentState recent;
            // A text that is not found gives the number of entries in use, one past the last valid
            // index.
            EXPECT_EQ(recent.FindString(L"none.lst"), recent.GetStringsInUse());
            // The result is the number of entries after the addition.
            EXPECT_EQ(recent.AddMostRecent(c.added), static_cast<int>(c.expected.size()));
            EXPECT_EQ(Entries(recent), c.expected);
            EXPECT_EQ(recent.FindString(c.expected.back().c_str()), static_cast<int>(c.expected.size()) - 1);
        }
        // Opened only after the first object is gone, so it shows what was stored and not what was
        // in memory.
        CRecentState reopened;
        EXPECT_EQ(Entries(reopened), c.expected);
    }
}

TEST(State, DiscardOnExitSkipsTheRecentListOnlyWhenItIsUnchanged) {
    CTestSettingsRoot root;
    g_DiscardOnExit = true;
    { CRecentState recent; }
    // Without the flag even an untouched group writes its values; here the key stays empty.
    EXPECT_TRUE(GroupValues(root, L"History").empty());
    {
        CRecentState recent;
        recent.AddMostRecent(L"a.lst");
    }
    g_DiscardOnExit = false;
    // The added entry marks the list as changed, and it is stored although the flag was set.
    EXPECT_EQ(GroupValues(root, L"History")[L"RecentFile1"], L"text a.lst");
}

TEST(State, ImportFileLoadsTheGroupAndShowsWhatFails) {
    CTestSettingsRoot root;
    CScriptedModal modal;
    CTempFolder temp;
    std::wstring good = temp.Write(L"user.tpj", "; preferences\r\nVersion=0xf10\r\nScale=0x96\r\n");
    std::wstring broken = temp.Write(L"broken.tpj", "Scale=0x64\r\nbroken\r\n");
    // Without this hook ImportFile fails, as the last import of this test shows.
    g_SettingsFileKind = [](const CTextFile&) { return 0; };
    CUserState user;
    user.SetDword(CUserState::UserValue::WindowX, 9);
    // Puts the 9 into the key before the import. The file has no WindowX, so the group still has 9
    // after it was loaded again.
    ASSERT_TRUE(user.SaveToRegistry());
    ASSERT_TRUE(user.ImportFile(good.c_str()));
    // Version and Scale; the line with the semicolon is not counted.
    EXPECT_EQ(user.GetImportedCount(), 2);
    EXPECT_EQ(user.GetDword(CUserState::UserValue::Scale), 150u);
    EXPECT_EQ(user.GetDword(CUserState::UserValue::WindowX), 9u);

    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(user.ImportFile(broken.c_str()));
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"Error loading file (" + broken + L").");
    g_SettingsFileKind = nullptr;
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(user.ImportFile(good.c_str()));
    // One box for each of the two failed imports and none for the good one.
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
}

// The registry takes value names of at most 16,383 characters; a file may hold longer ones.
TEST(State, AValueTheRegistryRefusesIsAReadingErrorNamingTheFileAndTheLine) {
    CTestSettingsRoot root;
    CScriptedModal modal;
    CTempFolder temp;
    // Just above the limit, so the file itself is well formed and only the registry call fails.
    const std::string longName(16400, 'N');
    g_SettingsFileKind = [](const CTextFile&) { return 0; };
    CUserState user;
    // One value is stored as a text and the other as a DWORD, and a refusal of either has to give
    // the same message.
    for (const std::string value : {"text", "0x10"}) {
        SCOPED_TRACE(value);
        std::wstring path = temp.Write(L"long.tpj", "Version=0xf10\r\n; a comment\r\n" + longName + "=" +
                                                        value + "\r\nScale=0x96\r\n");
        modal.AnswerMessageBox(IDOK);
        EXPECT_FALSE(user.ImportFile(path.c_str()));
        const CScriptedModal::Call& box = modal.Last(CScriptedModal::Kind::MessageBox);
        EXPECT_EQ(box.text, L"Error loading file " + path +
                                L"(3):\r\nThe registry did not accept the value of this line.");
        EXPECT_EQ(box.flags, static_cast<UINT>(MB_ICONEXCLAMATION | MB_TASKMODAL));
    }
    // Loading comes after a complete import, so the group keeps its 100.
    EXPECT_EQ(user.GetDword(CUserState::UserValue::Scale), 100u) << "the group was not loaded";
    g_SettingsFileKind = nullptr;
}
