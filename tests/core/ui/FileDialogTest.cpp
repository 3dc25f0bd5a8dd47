/*
 * Checks what the file dialog wrapper passes to the system dialog and what it makes of the answer.
 * No dialog is shown: a scripted modal hands the OPENFILENAMEW to the function made by Record,
 * which copies the fields and then chooses a path, cancels or fails. An answer has to be queued
 * before the run that uses it. The last test calls the centring hook by hand on windows of its
 * own.
 */
#include "core/ui/FileDialog.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <cderr.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = CScriptedModal::Kind;

// The flags are compared as whole values, so any option added or dropped shows up as a failure.
constexpr DWORD kOpenFlags = 0x881830;
constexpr DWORD kSaveFlags = 0x880832;
// A string number the tables leave free, for a dialog without default extension (the low numbers
// name the blocks).
constexpr int kNoExtensionString = 0xFFFF;

// What the dialog was given, copied while it ran.
struct Seen {
    DWORD size = 0;
    std::vector<std::wstring> filters;
    DWORD filterIndex = 0;
    std::wstring defaultExtension;
    std::wstring initialFolder;
    std::wstring fileName;
    std::wstring title;
    DWORD maxFile = 0;
    bool hooked = false;
};

// Answers the next file dialog by recording what it was given, then choosing chosen (empty: cancel,
// or fail with error when it is not 0).
CScriptedModal::FileAnswer Record(Seen& seen, const std::wstring& chosen = L"",
                                  CScriptedModal* modal = nullptr, DWORD error = 0) {
    // The seen object is held by reference and must outlive the run; the chosen path is copied
    // into the function. The modal may be null only while error is 0.
    return [&seen, chosen, modal, error](OPENFILENAMEW* ofn) {
        seen.size = ofn->lStructSize;
        // Some tests use one object for several runs, so the filters of the previous run are
        // removed first.
        seen.filters.clear();
        // The filter is a row of terminated strings closed by an empty one. Each step goes over
        // one string and its terminator.
        for (const wchar_t* entry = ofn->lpstrFilter; entry && *entry; entry += wcslen(entry) + 1)
            seen.filters.push_back(entry);
        seen.filterIndex = ofn->nFilterIndex;
        // A marker text keeps a null extension apart from an empty one.
        seen.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : L"(none)";
        seen.initialFolder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : L"";
        seen.fileName = ofn->lpstrFile;
        seen.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
        seen.maxFile = ofn->nMaxFile;
        seen.hooked = ofn->lpfnHook == FileDialogCenteringHook;
        if (error)
            modal->SetDialogError(error);
        if (chosen.empty())
            return FALSE;
        // The path goes into the buffer the wrapper supplied, as the system dialog does it.
        wcscpy(ofn->lpstrFile, chosen.c_str());
        return TRUE;
    };
}

struct RunCase {
    const char* name;
    // Each case calls a different run method, so the call is stored as a function and the checks
    // are shared.
    std::function<bool(CFileDialog&)> run;
    Kind kind;
    DWORD flags;
    // Labels and patterns are counted separately, so one filter makes two entries.
    size_t filterCount;
    std::wstring firstFilter;
    std::wstring lastFilter;
    DWORD filterIndex;
    std::wstring defaultExtension;
};

TEST(FileDialog, EachRunGivesItsFiltersFlagsAndExtension) {
    // In a filter text each plus sign ends an entry: "Dump (*.txt)+*.txt+" gives the label and the
    // pattern. The 44 entries of the data-file case are thus 22 filters.
    const RunCase cases[] = {
        {"save with a filter string",
         [](CFileDialog& d) { return d.RunSave(IDS_FILTER_FORMATTING_STYLES, kNoExtensionString, 1); },
         Kind::SaveFile, kSaveFlags, 4, L"Formatting Styles (*.fmt)", L"*.*", 1, L"(none)"},
        {"save with a filter text",
         [](CFileDialog& d) { return d.RunSaveAs(L"Dump (*.txt)+*.txt+", L"txt"); }, Kind::SaveFile,
         kSaveFlags, 2, L"Dump (*.txt)", L"*.txt", 1, L"txt"},
        {"open with every data-file filter", [](CFileDialog& d) { return d.RunOpen(kNoExtensionString, 3); },
         Kind::OpenFile, kOpenFlags, 44, L"Namelist (*.lst, *.txt)", L"*.*", 3, L"(none)"},
        {"open with a filter text",
         [](CFileDialog& d) { return d.RunOpenFilter(L"Set (*.set)+*.set+", L"set"); }, Kind::OpenFile,
         kOpenFlags, 2, L"Set (*.set)", L"*.set", 0, L"set"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new modal for each case keeps the call count at one.
        CScriptedModal modal;
        Seen seen;
        modal.AnswerFileDialog(Record(seen, L"C:\\Data\\chosen.txt"));
        CFileDialog dialog(nullptr);
        EXPECT_TRUE(c.run(dialog));
        EXPECT_STREQ(dialog.GetPath(), L"C:\\Data\\chosen.txt");
        ASSERT_EQ(modal.Count(c.kind), 1u);
        EXPECT_EQ(modal.Last(c.kind).flags, c.flags);
        EXPECT_EQ(seen.size, sizeof(OPENFILENAMEW));
        EXPECT_EQ(seen.maxFile, static_cast<DWORD>(MAX_PATH));
        EXPECT_TRUE(seen.hooked);
        ASSERT_EQ(seen.filters.size(), c.filterCount);
        EXPECT_EQ(seen.filters.front(), c.firstFilter);
        EXPECT_EQ(seen.filters.back(), c.lastFilter);
        EXPECT_EQ(seen.filterIndex, c.filterIndex);
        EXPECT_EQ(seen.defaultExtension, c.defaultExtension);
    }
}

struct PathCase {
    const wchar_t* path;
    std::wstring expectedFolder;
    std::wstring expectedFile;
};

// A path that ends in a backslash, or whose last part is "." or "..", is taken as the starting
// folder; any other is the proposed file name. Null, and a text of MAX_PATH characters that leaves
// no room for its terminator, give neither.
TEST(FileDialog, InitialPathIsAFolderOrAFileName) {
    const std::wstring tooLong(MAX_PATH, L'x');
    const PathCase cases[] = {
        {L"C:\\Data\\", L"C:\\Data\\", L""},
        {L"C:\\Data\\x.fmt", L"", L"C:\\Data\\x.fmt"},
        {L"..", L"..", L""},
        {L"C:\\Data\\.", L"C:\\Data\\.", L""},
        {L"C:\\Data\\..", L"C:\\Data\\..", L""},
        {L"x.fmt", L"", L"x.fmt"},
        {nullptr, L"", L""},
        {tooLong.c_str(), L"", L""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.path ? std::wstring(c.path).substr(0, 20) : L"null"));
        CScriptedModal modal;
        Seen seen;
        modal.AnswerFileDialog(Record(seen));
        CFileDialog dialog(nullptr);
        // Setting another path first shows that each new one replaces both folder and file name,
        // even when it is null or too long.
        dialog.SetInitialPath(L"C:\\Before\\old.txt");
        dialog.SetInitialPath(c.path);
        EXPECT_FALSE(dialog.RunOpenFilter(L"All+*.*+", nullptr));
        EXPECT_EQ(seen.initialFolder, c.expectedFolder);
        EXPECT_EQ(seen.fileName, c.expectedFile);
    }
}

TEST(FileDialog, AFailingDialogReportsTheFileAndKeepsTheError) {
    CScriptedModal modal;
    Seen seen;
    // The error is set while the dialog runs, and the wrapper reads it after FALSE comes back. The
    // message box it then raises needs an answer of its own, queued on the next line.
    modal.AnswerFileDialog(Record(seen, L"", &modal, FNERR_INVALIDFILENAME));
    modal.AnswerMessageBox(IDOK);
    CFileDialog dialog(nullptr);
    dialog.SetInitialPath(L"C:\\Data\\bad?.fmt");
    EXPECT_FALSE(dialog.RunSave(IDS_FILTER_FORMATTING_STYLES, kNoExtensionString, 1));
    EXPECT_EQ(dialog.GetDialogError(), static_cast<DWORD>(FNERR_INVALIDFILENAME));
    EXPECT_EQ(modal.Last(Kind::MessageBox).text, L"Cannot open file C:\\Data\\bad?.fmt");

    // Cancelling is no failure: no message.
    modal.AnswerFileDialog(Record(seen));
    EXPECT_FALSE(dialog.RunSave(IDS_FILTER_FORMATTING_STYLES, kNoExtensionString, 1));
    // The earlier error must not survive into a run that was merely cancelled.
    EXPECT_EQ(dialog.GetDialogError(), 0u);
    EXPECT_EQ(modal.Count(Kind::MessageBox), 1u);
}

TEST(FileDialog, ShowOpenFileDialogAndChooseHelpFileCopyTheChosenPath) {
    CScriptedModal modal;
    Seen seen;
    modal.AnswerFileDialog(Record(seen, L"C:\\Data\\names.lst"));
    // The array has to hold MAX_PATH characters, since a chosen path is copied into it. When the
    // user cancels, its content stays as it was.
    wchar_t path[MAX_PATH] = L"unchanged";
    EXPECT_TRUE(ShowOpenFileDialog(nullptr, L"C:\\Data\\", IDS_FILTER_NAMES_LIST, IDS_APP_TITLE, path));
    EXPECT_STREQ(path, L"C:\\Data\\names.lst");
    EXPECT_EQ(seen.title, L"Tessera Character Browser");
    EXPECT_EQ(seen.initialFolder, L"C:\\Data\\");
    EXPECT_EQ(seen.filters, (std::vector<std::wstring>{L"Namelist (*.lst, *.txt)", L"*.lst;*.txt",
                                                       L"All files (*.*)", L"*.*"}));
    EXPECT_EQ(modal.Last(Kind::OpenFile).flags, kOpenFlags);

    modal.AnswerFileDialog(Record(seen));
    EXPECT_FALSE(ShowOpenFileDialog(nullptr, nullptr, IDS_FILTER_NAMES_LIST, IDS_APP_TITLE, path));
    EXPECT_STREQ(path, L"C:\\Data\\names.lst");

    // Here the array works both ways: its path is proposed as the file name, and the choice
    // overwrites it.
    wcscpy(path, L"C:\\Help\\Tessera.html");
    modal.AnswerFileDialog(Record(seen, L"D:\\Docs\\Advanced.html"));
    EXPECT_TRUE(ChooseHelpFile(path));
    EXPECT_STREQ(path, L"D:\\Docs\\Advanced.html");
    EXPECT_EQ(seen.fileName, L"C:\\Help\\Tessera.html");
    EXPECT_EQ(seen.defaultExtension, L"html");
    EXPECT_EQ(seen.filters, (std::vector<std::wstring>{L"Tessera Help and Documentation (*.html)", L"*.html",
                                                       L"All files (*.*)", L"*.*"}));
}

// The hook runs inside the real dialog; here it is called as the dialog would call it, on a stand-in
// explorer window owned by an owner window.
TEST(FileDialog, HookCentresTheExplorerDialogOnItsOwner) {
    HWND owner =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND explorer =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
    // An explorer-style dialog makes the hook's window its child, so the hook has to reach the
    // dialog to move through the parent.
    HWND hookDialog =
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, explorer, nullptr, nullptr, nullptr);
    OPENFILENAMEW ofn = {};
    OFNOTIFYW notify = {};
    notify.hdr.hwndFrom = explorer;
    notify.hdr.code = CDN_INITDONE;
    notify.lpOFN = &ofn;
    MSG posted;

    // Without OFN_ENABLESIZING the hook posts nothing when the dialog has finished its set-up;
    // with it, the hook posts itself a message and centres later.
    ofn.Flags = kOpenFlags & ~OFN_ENABLESIZING;
    FileDialogCenteringHook(hookDialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_FALSE(
        PeekMessageW(&posted, hookDialog, kCenterFileDialogMessage, kCenterFileDialogMessage, PM_REMOVE));
    ofn.Flags = kOpenFlags;
    FileDialogCenteringHook(hookDialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    EXPECT_TRUE(
        PeekMessageW(&posted, hookDialog, kCenterFileDialogMessage, kCenterFileDialogMessage, PM_REMOVE));

    // There is no message loop here, and PM_REMOVE has already taken the posted message out, so
    // the hook is called with it directly.
    FileDialogCenteringHook(hookDialog, kCenterFileDialogMessage, 0, 0);
    RECT placed;
    GetWindowRect(explorer, &placed);
    // The owner starts at 100 in both directions: 100 + (400 - 200) / 2 and 100 + (300 - 100) / 2
    // both give 200.
    EXPECT_EQ(placed.left, 200);
    EXPECT_EQ(placed.top, 200);
    // The explorer window is owned by this one and the hook's window is its child, so all three go
    // together.
    DestroyWindow(owner);
}

} // namespace
