#pragma once
#include "core/text/RefString.h"
#include <vector>

class CProjState;

// One search for the file of a project's slot. Every candidate is tried once, so a file of the
// wrong kind met on two routes is reported once.
class CSlotFileSearch {
public:
    // Both borrowed for the search.
    CSlotFileSearch(CProjState& state, int slot);
    CSlotFileSearch(const CSlotFileSearch&) = delete;
    CSlotFileSearch& operator=(const CSlotFileSearch&) = delete;

    // CProjState::LocateSlotFile.
    bool Locate(bool allowBrowse);
    // CProjState::RepairSlotPath.
    bool Repair();

private:
    // The stored path itself, then the folders it may be relative to, then the search by name.
    bool FindStoredPath(const CRefString& path);
    bool FindRelativePath(const CRefString& path);
    // The file name in the current, project, data and program folders.
    bool SearchByFileName(const wchar_t* name);
    // The names list shipped as "NamesList.txt" for a stored default "NamesList.lst".
    bool FindNamesListVariant(const CRefString& path);
    // The dialog until the user chooses a file of the slot's kind or cancels.
    bool BrowseForRightKind();
    // folder + subfolder + name: when the file exists and is of the slot's kind, it becomes the
    // slot's path (true); of another kind it is reported and passed over.
    bool TryCandidate(const wchar_t* folder, const wchar_t* subfolder, const wchar_t* name);
    // The data folder, then its subfolders, each + name.
    bool TryDataFolders(const wchar_t* name);
    bool ExistsInDataFolders(const wchar_t* name) const;
    // The stored path led to the file, so the search changed nothing: the slot's changed flag is
    // what it was before, whatever form the path now has.
    void KeepChangedFlag();

    CProjState& state;
    int slot;
    bool changedBefore;
    std::vector<CRefString> tried; // full paths
};

// The open-file dialog with the slot's filter (and the all-files entry), default extension and
// default file name; chosen = the file the user chose. False when none was chosen.
bool AskForSlotFile(int slot, HWND owner, CRefString& chosen);
