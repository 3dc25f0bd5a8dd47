/*
 * Finds the file of one slot by trying candidate paths in a fixed order and writing the first
 * fitting one into the slot. Locate begins with the stored path, goes on to the bare file name in
 * the usual folders and to the names list's other name, and asks the user last. Its attempts pass
 * through TryCandidate, which checks existence and content and sets the slot. Repair is the quiet
 * counterpart: it tests existence only and changes the slot in a single case. Much of the care
 * goes into the slot's changed flag, which should tell a real change of path from a mere change of
 * spelling.
 */
#include "chardata/project/SlotFileSearch.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "chardata/project/SlotFileKind.h"
#include "core/ui/FileDialog.h"
#include "core/files/Path.h"
#include "resources/ResourceIds.h"
#include <cwctype>

namespace {

using Slot = ProjectFileSlot;

// The layout of the Unicode data packages: the derived files in extracted\, the break properties
// in auxiliary\, and the Unihan files where a consolidated one is built.
const wchar_t* const kDataSubfolders[] = {L"", L"extracted\\", L"auxiliary\\", L"unihan\\"};

// An empty folder adds no backslash, which lets TryCandidate take a full path as the name with the
// other two parts empty. "C:\data" with "extracted\" and "a.txt" gives "C:\data\extracted\a.txt";
// after a drive such as "D:" no backslash is added.
CRefString JoinPath(const wchar_t* folder, const wchar_t* subfolder, const wchar_t* name) {
    CRefString path(folder);
    int length = path.Length();
    if (length > 0 && path.Chars()[length - 1] != L'\\' && path.Chars()[length - 1] != L':')
        path.AppendText(L"\\");
    path.AppendText(subfolder);
    path.AppendText(name);
    return path;
}

CRefString CurrentFolder() {
    CRefString folder;
    GetCurrentDir(folder);
    return folder;
}

bool ExistsIn(const wchar_t* folder, const wchar_t* name) {
    return FileExists(JoinPath(folder, L"", name).Chars());
}

} // namespace

CSlotFileSearch::CSlotFileSearch(CProjState& state, int slot)
    : state(state), slot(slot), changedBefore(false) {}

bool CSlotFileSearch::Locate(bool allowBrowse) {
    CRefString path(state.GetSlotPath(slot));
    // With no stored name there is nothing to search for, so the user is asked at once or the call
    // fails.
    if (path.IsEmpty())
        return allowBrowse && state.BrowseForSlotFile(slot, state.GetOwner());
    changedBefore = state.IsSlotChanged(slot);
    // The folders follow the ProjectFile and UnicodeData slots, which may have changed since.
    state.UpdateProjectDir();
    // Runs after UpdateProjectDir, because the data folder falls back on the project folder.
    state.UpdateDataDir();
    if (FindStoredPath(path) || FindNamesListVariant(path))
        return true;
    // A file that is not there today (a drive not mounted, a folder renamed) keeps its stored path,
    // so that the project still names it once it is back.
    state.SetSlotPath(slot, path.Chars());
    // Restored after the path, since setting the path can mark the slot changed. Both are back
    // before the dialog opens, so cancelling it leaves the slot as it was.
    state.SetSlotChanged(slot, changedBefore);
    return allowBrowse && BrowseForRightKind();
}

bool CSlotFileSearch::FindStoredPath(const CRefString& path) {
    if (IsFullSlotPath(path.Chars())) {
        if (TryCandidate(L"", L"", path.Chars())) {
            KeepChangedFlag();
            return true;
        }
        // A project carried to a machine where its drive has another letter.
        CRefString current = CurrentFolder();
        const wchar_t* p = path.Chars();
        const wchar_t* c = current.Chars();
        if (p[1] == L':' && c[0] && c[1] == L':' && towupper(p[0]) != towupper(c[0])) {
            CRefString moved(path);
            // With D:\p\a.txt stored and a current folder on E:, this tries E:\p\a.txt. The
            // changed flag is not put back on success, because the slot now names a different
            // path.
            moved.GetWritable()[0] = c[0];
            if (TryCandidate(L"", L"", moved.Chars()))
                return true;
        }
    } else if (FindRelativePath(path))
        return true;
    return SearchByFileName(FileNamePart(path.Chars()));
}

bool CSlotFileSearch::FindRelativePath(const CRefString& path) {
    bool found = false;
    switch (g_DataFileSlots[slot].base) {
    case SlotBase::DataFolder:
        // The data folder is that of the UnicodeData file where it is found today.
        if (*state.GetSlotPath(Slot::UnicodeDataFile))
            state.LocateSlotFile(Slot::UnicodeDataFile, false);
        // The nested search may have moved the UnicodeData path, so the folder is derived again
        // before it is used.
        state.UpdateDataDir();
        found = TryDataFolders(path.Chars());
        break;
    case SlotBase::ProjectFolder:
        found = TryCandidate(state.GetProjectFolder(), L"", path.Chars());
        break;
    case SlotBase::AsGiven:
        break;
    }
    if (!found && IsDefaultFileName(path.Chars(), slot))
        found = TryCandidate(g_ProgramDir.Chars(), L"", FileNamePart(path.Chars()));
    // A file found where the slot's base leads, or a default file beside the program, is no change
    // to the project although the slot now holds a full path. A hit in the current folder below
    // keeps the mark SetSlotPath gave it.
    if (found) {
        KeepChangedFlag();
        return true;
    }
    return TryCandidate(CurrentFolder().Chars(), L"", path.Chars());
}

bool CSlotFileSearch::SearchByFileName(const wchar_t* name) {
    bool found = TryCandidate(CurrentFolder().Chars(), L"", name) ||
                 TryCandidate(state.GetProjectFolder(), L"", name) || TryDataFolders(name) ||
                 TryCandidate(g_ProgramDir.Chars(), L"", name);
    // Outside the project folder a file found by name alone is marked changed even if the path
    // text came out the same; project-folder slots keep the mark SetSlotPath gave them.
    if (found && !state.IsProjectFolderSlot(slot))
        state.SetSlotChanged(slot, true);
    return found;
}

bool CSlotFileSearch::FindNamesListVariant(const CRefString& path) {
    if (slot != Slot::NameList || !IsDefaultFileName(path.Chars(), slot))
        return false;
    if (!IsFullSlotPath(path.Chars()) && TryCandidate(state.GetDataFolder(), L"", path.Chars()))
        return true;
    CRefString txt(path);
    MakeTxtNameForNamesList(txt, slot);
    // The slot takes the ".txt" name only for the nested search, which reads its path from there.
    // If that fails too, the outer Locate puts the original path back.
    state.SetSlotPath(slot, txt.Chars());
    return state.LocateSlotFile(slot, false);
}

// Asks again after each file of the wrong kind; only a fitting file or a cancelled dialog ends the
// loop, and a cancel leaves the slot untouched.
bool CSlotFileSearch::BrowseForRightKind() {
    for (;;) {
        CRefString chosen;
        if (!AskForSlotFile(slot, state.GetOwner(), chosen))
            return false;
        if (FileMatchesSlotKind(chosen.Chars(), slot)) {
            state.SetSlotPath(slot, chosen.Chars());
            return true;
        }
        ReportWrongFileKind(slot, chosen.Chars());
    }
}

bool CSlotFileSearch::TryCandidate(const wchar_t* folder, const wchar_t* subfolder, const wchar_t* name) {
    CRefString full;
    if (GetFullPath(JoinPath(folder, subfolder, name).Chars(), full) == 0)
        return false;
    // The search stops at its first success, so a path seen before has already failed. Skipping it
    // keeps a file of the wrong kind from being reported twice, for instance when the current
    // folder is also the project folder.
    for (const CRefString& earlier : tried)
        if (earlier.EqualsNoCase(full.Chars()))
            return false;
    // Recorded before the checks, so that missing files are not looked up again either.
    tried.push_back(full);
    if (!FileExists(full.Chars()))
        return false;
    if (!FileMatchesSlotKind(full.Chars(), slot)) {
        ReportWrongFileKind(slot, full.Chars());
        return false;
    }
    state.SetSlotPath(slot, full.Chars());
    return true;
}

bool CSlotFileSearch::TryDataFolders(const wchar_t* name) {
    for (const wchar_t* subfolder : kDataSubfolders)
        if (TryCandidate(state.GetDataFolder(), subfolder, name))
            return true;
    return false;
}

// Unlike TryDataFolders it leaves the slot alone and does not look at the content, as Repair
// needs.
bool CSlotFileSearch::ExistsInDataFolders(const wchar_t* name) const {
    for (const wchar_t* subfolder : kDataSubfolders)
        if (FileExists(JoinPath(state.GetDataFolder(), subfolder, name).Chars()))
            return true;
    return false;
}

// Call it after TryCandidate, whose SetSlotPath may have marked the slot.
void CSlotFileSearch::KeepChangedFlag() {
    state.SetSlotChanged(slot, changedBefore);
}

bool CSlotFileSearch::Repair() {
    CRefString path(state.GetSlotPath(slot));
    // These two slots, and an empty one, pass without a file.
    if (slot == Slot::PropListFile || slot == Slot::CompositionExclusionFile || path.IsEmpty())
        return true;
    const wchar_t* name = FileNamePart(path.Chars());
    CRefString check(path);
    // The folders are used as they were last set; unlike Locate, Repair does not refresh them, so
    // the caller must have done so.
    if (!IsFullSlotPath(path.Chars()) && g_DataFileSlots[slot].base == SlotBase::DataFolder) {
        if (ExistsInDataFolders(path.Chars()) || ExistsInDataFolders(name) ||
            ExistsIn(g_ProgramDir.Chars(), name))
            return true;
        check = JoinPath(state.GetProjectFolder(), L"", name);
    }
    // For a full path this tests the path itself, for a data-folder slot the bare name in the
    // project folder, and for other relative paths the path as seen from the current directory.
    if (FileExists(check.Chars()))
        return true;
    // Only a default file name is looked for any further; a name chosen by the user counts as
    // missing here.
    if (!IsDefaultFileName(path.Chars(), slot))
        return false;
    bool namesList = slot == Slot::NameList;
    if (ExistsIn(g_ProgramDir.Chars(), name) || (namesList && ExistsIn(state.GetDataFolder(), name)))
        return true;
    // The names list under its ".txt" name is looked for where the ".lst" one was.
    CRefString txt(path);
    if (!MakeTxtNameForNamesList(txt, slot))
        return false;
    const wchar_t* txtName = FileNamePart(txt.Chars());
    if (!FileExists(txt.Chars()) && !ExistsIn(g_ProgramDir.Chars(), txtName) &&
        !ExistsIn(state.GetDataFolder(), txtName))
        return false;
    state.SetSlotPath(slot, txt.Chars());
    return true;
}

// The slot must be inside the table, because the row is read unchecked. The filter for all files
// lets the user pick something of another kind, so a caller that cares has to check the content.
// On cancel, chosen is left as it was.
bool AskForSlotFile(int slot, HWND owner, CRefString& chosen) {
    const CDataFileSlot& row = g_DataFileSlots[slot];
    CRefString filter = LoadSlotText(row.filterId, row.filter);
    filter.AppendResString(IDS_FILTER_ALL_FILES);
    CFileDialog dialog(owner);
    if (row.defaultFile)
        dialog.SetInitialPath(FileNamePart(row.defaultFile));
    if (!dialog.RunOpenFilter(filter.Chars(), row.defaultExtension))
        return false;
    chosen.AssignText(dialog.GetPath());
    return true;
}
