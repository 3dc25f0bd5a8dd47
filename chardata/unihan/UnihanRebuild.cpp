#include "chardata/unihan/UnihanRebuild.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "core/base/Except.h"
#include "core/ui/FileDialog.h"
#include "core/win/HandleGuard.h"
#include "core/base/Messages.h"
#include "core/files/Path.h"
#include "core/text/RefString.h"
#include "core/files/SavedCurrentDir.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr int kSlot = ProjectFileSlot::UnihanDatabaseFile;
const wchar_t kConsolidatedName[] = L"Unihan.txt";
const wchar_t kPartPattern[] = L"Unihan_*.txt";
// Every consolidation has this part, so a folder that holds it is a folder of Unihan files.
const wchar_t kMarkerPart[] = L"Unihan_RadicalStrokeCounts.txt";

const wchar_t kRebuildQuestion[] =
    L"Click Yes to rebuild the existing Unihan file,\nclick No to continue using it as is.\n\n %a";
const wchar_t kRebuildFailed[] =
    L"Cannot create a consolidated Unihan Datatbase File.\n\nTo manually create such a file, concatenate "
    L"all Unihan_*.txt files\ninto a single file Unihan.txt";

// A pattern with a three-letter extension also matches longer extensions through the short names
// of the files ("Unihan_Readings.txt.bak" is UNIHAN~1.TXT), so the extension is checked again.
bool HasTxtExtension(const wchar_t* name) {
    size_t length = wcslen(name);
    return length >= 4 &&
           CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name + length - 4, 4, L".txt", 4) == CSTR_EQUAL;
}

// An empty part adds nothing; a mapping could not even be made of it.
bool IsPart(const WIN32_FIND_DATAW& found, bool minimal) {
    bool empty = found.nFileSizeLow == 0 && found.nFileSizeHigh == 0;
    return !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !empty &&
           HasTxtExtension(found.cFileName) && (!minimal || IsMinimalUnihanFile(found.cFileName));
}

// The first of the usual folders that holds the marker part; false when none does.
bool FindPartsFolder(const CProjState& state, CRefString& folder) {
    CRefString data(state.GetDataFolder());
    const CRefString candidates[] = {data.IsEmpty() ? data : CRefString::ConcatText(data, L"unihan\\"), data,
                                     g_ProgramDir, CRefString(state.GetProjectFolder())};
    for (const CRefString& candidate : candidates) {
        // An empty folder would be the current directory, which is no place of its own.
        if (!candidate.IsEmpty() && FileExists(CRefString::ConcatText(candidate, kMarkerPart).Chars())) {
            folder = candidate;
            return true;
        }
    }
    return false;
}

// The folder of a file the user picks; false when the dialog is cancelled.
bool AskForPartsFolder(const CProjState& state, CRefString& folder) {
    const CDataFileSlot& row = g_DataFileSlots[kSlot];
    CRefString filter = LoadSlotText(row.filterId, row.filter);
    filter.AppendResString(IDS_FILTER_ALL_FILES);
    CFileDialog dialog(state.GetOwner());
    dialog.SetInitialPath(kMarkerPart);
    return dialog.RunOpenFilter(filter.Chars(), row.defaultExtension) &&
           TryGetFullPath(folder, dialog.GetPath());
}

} // namespace

bool IsMinimalUnihanFile(const wchar_t* fileName) {
    CRefString name(fileName);
    return name.EqualsNoCase(L"Unihan_RadicalStrokeCounts.txt") ||
           name.EqualsNoCase(L"Unihan_IRGSources.txt");
}

CRefString ConsolidateUnihanFiles(const wchar_t* folder, bool minimal) {
    CSavedCurrentDir savedDirectory;
    if (!SetCurrentDirectoryW(folder))
        throw CExceptLastError(GetLastError());
    {
        CTextFile consolidated(kConsolidatedName, true, CP_UTF8);
        WIN32_FIND_DATAW found;
        CFindClose search(FindFirstFileW(kPartPattern, &found));
        DWORD error = search.IsValid() ? ERROR_SUCCESS : GetLastError();
        if (error == ERROR_SUCCESS) {
            do {
                if (IsPart(found, minimal) && !consolidated.AppendFile(found.cFileName))
                    throw CExcept(IDS_CANNOT_OPEN_FILE, 0, found.cFileName);
            } while (FindNextFileW(search.Get(), &found));
            error = GetLastError();
        }
        if (error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND)
            throw CExceptLastError(error);
    }
    CRefString path;
    if (GetFullPath(kConsolidatedName, path) == 0)
        throw CExceptLastError(GetLastError());
    return path;
}

bool RebuildUnihanFile(bool minimal) {
    // The open-file dialog moves the current directory to the folder of the file chosen.
    CSavedCurrentDir savedDirectory;
    try {
        CProjState* state = g_ProjStateInstance;
        CRefString folder;
        if (state && state->LocateSlotFile(kSlot, false)) {
            const wchar_t* existing = state->GetSlotPath(kSlot);
            if (ShowMessageArg(MB_YESNO | MB_ICONQUESTION, existing, kRebuildQuestion) == IDNO)
                return true;
            if (!TryGetFullPath(folder, existing))
                throw CExcept(IDS_CANNOT_OPEN_FILE, 0, existing);
        } else if (!state || (!FindPartsFolder(*state, folder) && !AskForPartsFolder(*state, folder))) {
            ShowMessage(MB_ICONEXCLAMATION, nullptr, kRebuildFailed);
            return false;
        }
        CRefString path = ConsolidateUnihanFiles(folder.Chars(), minimal);
        state->SetSlotPath(kSlot, path.Chars());
        return true;
    } catch (const CExcept& e) {
        e.Report(nullptr);
    }
    ShowMessage(MB_ICONEXCLAMATION, nullptr, kRebuildFailed);
    return false;
}
