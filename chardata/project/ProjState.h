#pragma once
#include "core/settings/AppState.h"
#include "chardata/project/DataFileSlots.h"
#include "core/text/RefString.h"
#include "core/settings/StateValue.h"

class CBookModel;

// The path of one data-file slot, whose changed flag the search for its file also sets and clears.
class CSlotPathValue : public CStringStateValue {
public:
    void SetModified(bool changed) { modified = changed; }
};

// The project: the path of each data-file slot in the Project group, and the project file, which
// is the text export of that group. Relative paths are anchored at the slot's base folder: the
// project folder (of the ProjectFile slot) or the data folder (of the UnicodeData slot).
class CProjState : public CAppState {
public:
    static constexpr DWORD kCurrentVersion = 3856;

    // Unless the instance exists: sets g_ProgramDir to the program's folder, keeps the argument
    // (copied) for GetStartArgument and creates the instance, opened from the registry.
    static void CreateInstance(HWND owner, const wchar_t* argument);
    static const wchar_t* GetStartArgument();

    // Opens the group from the Project key; becomes g_ProjStateInstance when there is none.
    // g_DiscardOnExit is cleared.
    explicit CProjState(HWND owner);
    // Writes the group back unless g_DiscardOnExit is set, then destroys the model.
    ~CProjState() override;

    // Resolves the project folder's relative paths, then writes "Version" and every slot's path,
    // relative to its base folder where it lies below it. For a project of a later version the
    // user is asked first, and No writes nothing.
    void Save(HKEY key) override;
    // The slots the stored version knows (every slot for a later version, after a warning); the
    // slots an older version lacks get their defaults. A key without "Version" keeps the defaults.
    void Load(HKEY key) override;
    // Whether a slot's path changed since it was saved or loaded.
    bool IsModified() const override;
    // Every slot's default file, the project file "Default.tpj" in the current directory.
    void Reset() override;

    // The book model (borrowed; null until set).
    CBookModel* GetModel() const { return model; }
    // Takes over the model, which this library cannot see: destroy deletes it with the state.
    void SetModel(CBookModel* newModel, void (*destroy)(CBookModel*));
    // Reopens the group under another key path (copied).
    void SetKeyPath(const wchar_t* keyPath);

    // The number of slots a project of that version stores.
    static int SlotCountForVersion(DWORD version);
    DWORD GetVersion() const { return version; }
    HWND GetOwner() const { return owner; }

    // Borrowed, valid until the slot changes; empty for a slot outside the table.
    const wchar_t* GetSlotPath(int slot) const;
    // Sets the path (null: empty); the slot is marked changed when the text differs. Slots outside
    // the table are ignored, as by the two below.
    void SetSlotPath(int slot, const wchar_t* path);
    void ClearSlotPath(int slot);
    bool IsSlotChanged(int slot) const;
    void SetSlotChanged(int slot, bool changed);
    bool IsProjectFolderSlot(int slot) const;
    // The slot's base folder, ending in a separator, or null for a slot kept as given.
    const wchar_t* GetSlotBaseFolder(int slot) const;
    // True when the slot's stored path names the file path names (relative paths from the slot's base).
    bool SlotHoldsPath(int slot, const wchar_t* path) const;

    // The folder of the ProjectFile slot's path, up to its last backslash or colon (empty without).
    void UpdateProjectDir();
    // The folder of the UnicodeData slot's path, or the project folder when it has none.
    void UpdateDataDir();
    const wchar_t* GetProjectFolder() const { return projectFolder.Chars(); }
    const wchar_t* GetDataFolder() const { return dataFolder.Chars(); }
    const wchar_t* GetProjectFilePath() const { return projectFilePath.Chars(); }

    // A full path relative to the slot's base folder (as given for a slot kept as given), a
    // relative or empty one as stored; "#######" for a slot outside the table.
    CRefString GetSlotPathForDisplay(int slot) const;
    // The slot's file-dialog filter up to its first '(', without trailing blanks ("file" when it
    // begins with "file").
    CRefString GetSlotKindName(int slot) const;

    // Imports the project file into the key and reloads the group. A failure is shown, and the
    // current project file stays what it was; false then.
    bool OpenProjectFile(const wchar_t* path);
    // Saves the group into the key and exports it into the file, which becomes the project file.
    // False when nothing was written: the user declined to save a later version's project, or the
    // export failed (shown); the project file and the ProjectFile slot stay what they were.
    bool SaveProjectFileAs(const wchar_t* path);

    // Finds the slot's file where its stored path leads, else by its name in the usual folders
    // (current, project, data folder and its extracted\, auxiliary\ and unihan\ subfolders, the
    // program's folder), else by asking the user when browsing is allowed. A file of another kind
    // is reported and passed over. On success the slot holds the file's path; on failure it keeps
    // the path it had.
    bool LocateSlotFile(int slot, bool allowBrowse);
    // At project load: whether the slot needs no file or its file exists in the usual places,
    // without asking. A missing names list may be replaced by its ".txt" name.
    bool RepairSlotPath(int slot);
    // The open-file dialog for the slot; a chosen file becomes its path. True when one was chosen.
    bool BrowseForSlotFile(int slot, HWND dialogOwner);

private:
    // Asks whether to save a project of a later version; true for Yes.
    bool ConfirmLaterVersionSave() const;
    // The relative paths of the project folder's slots become full paths in that folder.
    void ResolveProjectFolderPaths();
    // When the project file is known and the ProjectFile slot names another, the slot takes it and
    // is written to the key.
    void StoreProjectFilePath(HKEY key);

    HWND owner; // borrowed: the book window
    CBookModel* model;
    void (*destroyModel)(CBookModel*);
    CRefString projectFilePath;
    CRefString projectFolder;
    CRefString dataFolder;
    CSlotPathValue slots[ProjectFileSlot::Count];
    DWORD version;
    // Set while SaveProjectFileAs exports after the user agreed, so that Save does not ask again.
    bool laterVersionConfirmed;
};

// The one project state; null before it is created and after it is destroyed.
extern CProjState* g_ProjStateInstance;
