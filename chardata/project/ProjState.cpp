/*
 * Keeps the paths of a project's files in an array of slots and moves them between memory, a
 * registry key and an exported project file. Load fills the slots by the stored version, Save
 * rewrites them relative to their folders, and opening or saving a project file puts an import or
 * export around that. The project folder is derived from the ProjectFile slot and the data folder
 * from the UnicodeData slot. Neither follows a slot change by itself, so UpdateProjectDir and then
 * UpdateDataDir must run before the folders are relied on. Finding a file on disk is left to
 * CSlotFileSearch.
 */
#include "chardata/project/ProjState.h"
#include "chardata/project/SlotFileSearch.h"
#include "core/base/Messages.h"
#include "core/files/Path.h"
#include "core/settings/Registry.h"
#include "core/files/SavedCurrentDir.h"
#include <cwchar>
#include <memory>

CProjState* g_ProjStateInstance = nullptr;

namespace {

using Slot = ProjectFileSlot;

CRefString& StartArgument() {
    static CRefString argument;
    return argument;
}

// The path up to and including its last backslash, or else its last colon; empty without either.
CRefString FolderPart(const wchar_t* path) {
    CRefString folder;
    const wchar_t* end = wcsrchr(path, L'\\');
    if (!end)
        end = wcsrchr(path, L':');
    // The added 1 keeps the separator: for "C:\w\a.tpj" the last backslash is at 4, so the 5
    // characters "C:\w\" are taken.
    if (end)
        folder.InitFromTextN(path, static_cast<int>(end - path) + 1);
    return folder;
}

CRefString FullPathOf(const wchar_t* path) {
    CRefString full;
    if (GetFullPath(path, full) == 0)
        full.AssignText(path);
    return full;
}

// The folder of the program's own file, with its trailing backslash.
CRefString ProgramFolder() {
    std::unique_ptr<wchar_t[]> module;
    for (DWORD size = MAX_PATH;; size *= 2) {
        module.reset(new wchar_t[size]);
        DWORD length = GetModuleFileNameW(nullptr, module.get(), size);
        if (length == 0)
            return CRefString();
        // GetModuleFileNameW returns the full buffer size when it had to cut the path, so only a
        // smaller length is complete; otherwise the buffer is doubled and the call repeated.
        if (length < size)
            break;
    }
    CRefString full;
    int filePart = GetFullPath(module.get(), full);
    CRefString folder;
    folder.InitFromTextN(full.Chars(), filePart);
    return folder;
}

const wchar_t kLaterVersionOpened[] =
    L"You have opened a project file from a later version of Tessera.\nSome settings may be ignored.";
const wchar_t kLaterVersionSave[] = L"You are about to save a project file from a later version of "
                                    L"Tessera.\nIf you continue, not all settings may be preserved. Proceed?";

} // namespace

void CProjState::CreateInstance(HWND owner, const wchar_t* argument) {
    if (g_ProjStateInstance)
        return;
    // Set before the constructor runs, because the constructor opens the group and Load builds
    // default paths from g_ProgramDir.
    g_ProgramDir = ProgramFolder();
    StartArgument().AssignText(argument);
    g_ProjStateInstance = new CProjState(owner);
}

const wchar_t* CProjState::GetStartArgument() {
    return StartArgument().Chars();
}

CProjState::CProjState(HWND owner)
    : owner(owner), model(nullptr), destroyModel(nullptr), version(kCurrentVersion),
      laterVersionConfirmed(false) {
    // Done before Open, so that code reached while the group is opened already finds the state
    // through the global.
    if (!g_ProjStateInstance)
        g_ProjStateInstance = this;
    for (int i = 0; i < Slot::Count; ++i)
        slots[i].InitText(g_DataFileSlots[i].keyName, L"");
    Open(SettingsKeyPath(L"Project").Chars());
    g_DiscardOnExit = false;
}

CProjState::~CProjState() {
    // The save belongs in this destructor: by the time the base class's destructor runs, virtual
    // calls no longer reach this class's Save and the slots are gone.
    if (!g_DiscardOnExit)
        SaveToRegistry();
    if (g_ProjStateInstance == this)
        g_ProjStateInstance = nullptr;
    if (model)
        destroyModel(model);
}

void CProjState::SetModel(CBookModel* newModel, void (*destroy)(CBookModel*)) {
    // Passing the current model again only replaces its destroy function; passing another one, or
    // null, destroys the old model first. A model that is not null needs a destroy function, since
    // the destructor calls it unchecked.
    if (model && model != newModel)
        destroyModel(model);
    model = newModel;
    destroyModel = destroy;
}

void CProjState::SetKeyPath(const wchar_t* keyPath) {
    for (int i = 0; i < Slot::Count; ++i)
        slots[i].Init(g_DataFileSlots[i].keyName, 0);
    Open(keyPath);
}

// The table is matched exactly, not by range: 1040 gives 25 slots, while 1041, having no row,
// falls through to 6. When kCurrentVersion is raised, the old number therefore needs a row of its
// own, or projects stored under it would load only their first 6 slots.
int CProjState::SlotCountForVersion(DWORD version) {
    static const struct {
        DWORD version;
        int slots;
    } kCounts[] = {
        {512, 10},
        {513, 12},
        {768, 19},
        {769, 21},
        {1024, 22},
        {1025, 24},
        {1040, 25},
        {1280, 31},
        {1281, 32},
        {1296, 33},
        {1298, 34},
        {1536, 37},
        {1552, 39},
        {1792, 40},
        {2048, 41},
        {2560, 41},
        {kCurrentVersion, Slot::Count},
    };
    // A later version keeps this version's slots where they are and adds its own behind them.
    if (version > kCurrentVersion)
        return Slot::Count;
    for (const auto& entry : kCounts)
        if (entry.version == version)
            return entry.slots;
    return 6;
}

void CProjState::Reset() {
    for (int i = 0; i < Slot::Count; ++i)
        slots[i].Set(g_DataFileSlots[i].defaultFile);
    version = kCurrentVersion;
    // The full path is set before UpdateProjectDir, which cuts the project folder out of this
    // slot. The data folder stays empty until UpdateDataDir is called.
    slots[Slot::ProjectFile].Set(FullPathOf(g_DataFileSlots[Slot::ProjectFile].defaultFile).Chars());
    UpdateProjectDir();
    dataFolder.AssignText(L"");
}

void CProjState::Load(HKEY key) {
    DWORD stored = ReadRegVersion(key);
    if (stored == 0)
        return;
    version = stored;
    if (version > kCurrentVersion)
        ShowMessage(MB_ICONEXCLAMATION, owner, kLaterVersionOpened);
    int count = SlotCountForVersion(version);
    for (int i = 0; i < count; ++i)
        slots[i].TryLoad(key);
    // The slots the project's version did not have yet: the data files are looked for in the data
    // folder, the others beside the program. A slot without a default file stays empty.
    for (int i = count; i < Slot::Count; ++i) {
        const CDataFileSlot& row = g_DataFileSlots[i];
        if (row.base != SlotBase::DataFolder && row.defaultFile)
            slots[i].Set(CRefString::ConcatText(g_ProgramDir, row.defaultFile).Chars());
        // Filling in a default must not make a project that was just loaded count as modified.
        slots[i].SetModified(false);
    }
    // Comes after the slots are read, since the stored ProjectFile path may name the place the
    // project had before it was moved or copied.
    StoreProjectFilePath(key);
}

void CProjState::StoreProjectFilePath(HKEY key) {
    CSlotPathValue& projectFile = slots[Slot::ProjectFile];
    // Paths that differ only in case count as the same file, and a project file path that is empty
    // or not full never replaces the slot's.
    if (!IsFullSlotPath(projectFilePath.Chars()) || projectFilePath.EqualsNoCase(projectFile.Get()))
        return;
    projectFile.Set(projectFilePath.Chars());
    projectFile.Save(key);
}

bool CProjState::ConfirmLaterVersionSave() const {
    return ShowMessage(MB_YESNO | MB_ICONEXCLAMATION, owner, kLaterVersionSave) == IDYES;
}

// The order carries relative paths over to a new project folder. Take a project going from
// C:\a\p.tpj to C:\b\q.tpj with "x.txt" in a project-folder slot: the slot first becomes
// C:\a\x.txt, then the ProjectFile slot and the folder change to C:\b\, and the path is written in
// full because it does not lie below that. Resolving after StoreProjectFilePath would turn it into
// C:\b\x.txt, another file.
void CProjState::Save(HKEY key) {
    if (version > kCurrentVersion && !laterVersionConfirmed && !ConfirmLaterVersionSave())
        return;
    UpdateProjectDir();
    ResolveProjectFolderPaths();
    StoreProjectFilePath(key);
    UpdateProjectDir();
    UpdateDataDir();
    // The current version is written whatever was loaded, which fits the loop below: it stores all
    // Slot::Count slots, the number SlotCountForVersion gives for it.
    WriteRegDword(L"Version", key, kCurrentVersion);
    for (int i = 0; i < Slot::Count; ++i) {
        // The shortened form also replaces the path in memory, so after a save GetSlotPath may
        // return a relative path that needs GetSlotBaseFolder to be understood.
        slots[i].Set(GetSlotPathForDisplay(i).Chars());
        slots[i].Save(key);
    }
}

// FullPathOf takes no folder and works from the current directory, so the project folder is made
// current for the loop. If it is unknown or cannot be entered, the slots stay relative.
void CProjState::ResolveProjectFolderPaths() {
    CSavedCurrentDir saved;
    if (projectFolder.IsEmpty() || !SetCurrentDirectoryW(projectFolder.Chars()))
        return;
    for (int i = 0; i < Slot::Count; ++i) {
        const wchar_t* path = slots[i].Get();
        if (g_DataFileSlots[i].base == SlotBase::ProjectFolder && *path && !IsFullSlotPath(path))
            slots[i].Set(FullPathOf(path).Chars());
    }
}

bool CProjState::IsModified() const {
    for (const CSlotPathValue& slot : slots)
        if (slot.IsModified())
            return true;
    return false;
}

const wchar_t* CProjState::GetSlotPath(int slot) const {
    return IsDataFileSlot(slot) ? slots[slot].Get() : L"";
}

void CProjState::SetSlotPath(int slot, const wchar_t* path) {
    if (IsDataFileSlot(slot))
        slots[slot].Set(path);
}

void CProjState::ClearSlotPath(int slot) {
    SetSlotPath(slot, L"");
}

bool CProjState::IsSlotChanged(int slot) const {
    return IsDataFileSlot(slot) && slots[slot].IsModified();
}

void CProjState::SetSlotChanged(int slot, bool changed) {
    if (IsDataFileSlot(slot))
        slots[slot].SetModified(changed);
}

bool CProjState::IsProjectFolderSlot(int slot) const {
    return IsDataFileSlot(slot) && g_DataFileSlots[slot].base == SlotBase::ProjectFolder;
}

// The result points into the folder string held here, so it should not be kept across
// UpdateProjectDir or UpdateDataDir.
const wchar_t* CProjState::GetSlotBaseFolder(int slot) const {
    if (!IsDataFileSlot(slot))
        return nullptr;
    switch (g_DataFileSlots[slot].base) {
    case SlotBase::ProjectFolder:
        return projectFolder.Chars();
    case SlotBase::DataFolder:
        return dataFolder.Chars();
    case SlotBase::AsGiven:
        break;
    }
    return nullptr;
}

bool CProjState::SlotHoldsPath(int slot, const wchar_t* path) const {
    return path && *path && IsSamePath(GetSlotBaseFolder(slot), GetSlotPath(slot), path);
}

void CProjState::UpdateProjectDir() {
    projectFolder = FolderPart(slots[Slot::ProjectFile].Get());
}

// Call it after UpdateProjectDir, whose result it copies when the UnicodeData path is a bare file
// name.
void CProjState::UpdateDataDir() {
    dataFolder = FolderPart(slots[Slot::UnicodeDataFile].Get());
    if (dataFolder.IsEmpty())
        dataFolder = projectFolder;
}

// Save stores this text too, so a change to the form shown to the user also changes what is
// written to the key.
CRefString CProjState::GetSlotPathForDisplay(int slot) const {
    if (!IsDataFileSlot(slot))
        return CRefString(L"#######");
    const wchar_t* path = slots[slot].Get();
    const wchar_t* base = GetSlotBaseFolder(slot);
    if (!base || !IsFullSlotPath(path))
        return CRefString(path);
    CRefString relative;
    MakeRelativePath(path, base, relative, false);
    return relative;
}

CRefString CProjState::GetSlotKindName(int slot) const {
    if (!IsDataFileSlot(slot))
        return CRefString();
    CRefString filter = LoadSlotText(g_DataFileSlots[slot].filterId, g_DataFileSlots[slot].filter);
    const wchar_t* text = filter.Chars();
    if (wcsncmp(text, L"file", 4) == 0)
        return CRefString(L"file");
    const wchar_t* parenthesis = wcschr(text, L'(');
    if (!parenthesis)
        return filter;
    const wchar_t* end = parenthesis;
    // For a filter text such as "Names list (*.lst)" the parenthesis is at 11, the blank before it
    // moves end to 10, and "Names list" remains.
    while (end > text && end[-1] == L' ')
        --end;
    CRefString kind;
    kind.InitFromTextN(text, static_cast<int>(end - text));
    return kind;
}

bool CProjState::OpenProjectFile(const wchar_t* path) {
    CRefString previousFile(projectFilePath), previousFolder(projectFolder);
    // Both members are set before the import, because the reload it causes runs Load, which puts
    // projectFilePath into the ProjectFile slot. A failed import takes them back.
    projectFilePath = FullPathOf(path);
    projectFolder = FolderPart(projectFilePath.Chars());
    if (ImportFile(path))
        return true;
    projectFilePath = previousFile;
    projectFolder = previousFolder;
    return false;
}

bool CProjState::SaveProjectFileAs(const wchar_t* path) {
    if (version > kCurrentVersion && !ConfirmLaterVersionSave())
        return false;
    // The export goes through Save, which moves the ProjectFile slot to the new path, so the
    // slot's text and flag are kept along with the member for a failure.
    CRefString previousFile(projectFilePath);
    CSlotPathValue& projectFile = slots[Slot::ProjectFile];
    CRefString previousSlotPath(projectFile.Get());
    bool previousChanged = projectFile.IsModified();
    projectFilePath = FullPathOf(path);
    UpdateDataDir();
    laterVersionConfirmed = true;
    bool saved = ExportFile(path);
    laterVersionConfirmed = false;
    if (!saved) {
        projectFilePath = previousFile;
        projectFile.Set(previousSlotPath.Chars());
        // Comes after Set, which can mark the slot changed by itself.
        projectFile.SetModified(previousChanged);
    }
    return saved;
}

bool CProjState::LocateSlotFile(int slot, bool allowBrowse) {
    // The slot is tested first because the search indexes g_DataFileSlots unchecked. Each call
    // makes a new search object, so nothing tried in an earlier call is skipped.
    return IsDataFileSlot(slot) && CSlotFileSearch(*this, slot).Locate(allowBrowse);
}

bool CProjState::RepairSlotPath(int slot) {
    return IsDataFileSlot(slot) && CSlotFileSearch(*this, slot).Repair();
}

bool CProjState::BrowseForSlotFile(int slot, HWND dialogOwner) {
    CRefString chosen;
    if (!IsDataFileSlot(slot) || !AskForSlotFile(slot, dialogOwner, chosen))
        return false;
    SetSlotPath(slot, chosen.Chars());
    return true;
}
