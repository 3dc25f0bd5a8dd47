#pragma once
#include <windows.h>
#include <commdlg.h>
#include <memory>

// The message the centring hook posts itself when the explorer dialog has been laid out.
constexpr UINT kCenterFileDialogMessage = WM_USER + 100;

// The hook of every file dialog: on CDN_INITDONE of a resizable dialog it posts itself
// kCenterFileDialogMessage, and on that message centres the explorer dialog (the hook dialog's
// parent) on its owner. Nothing it meets is thrown out of it.
UINT_PTR CALLBACK FileDialogCenteringHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One open or save file dialog: its record, the file name (also the result), the title and initial
// folder, and the filter. The dialogs run through the modal seam; a dialog that fails (rather than
// being cancelled) shows message IDS_CANNOT_OPEN_FILE with the file name and keeps the error.
class CFileDialog {
public:
    explicit CFileDialog(HWND owner);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Entries as "name+pattern+" pairs; index 1 preselects the first entry.
    void SetFilter(const wchar_t* filter, int index);
    // A path ending in a backslash or in a "." or ".." component is the initial folder, any other the
    // initial file name; null (or a path too long for the dialog) sets neither.
    void SetInitialPath(const wchar_t* path);
    // Copied; null: the dialog's own title.
    void SetTitle(const wchar_t* title);

    // The filter string filterId with the all-files entry after it; the default extension is string
    // defaultExtensionId. True when a file was chosen.
    bool RunSave(int filterId, int defaultExtensionId, int filterIndex);
    bool RunSaveAs(const wchar_t* filter, const wchar_t* defaultExtension);
    // Every data-file filter (strings IDS_FILTER_NAMES_LIST to IDS_FILTER_UNICODE_DATA) and the all-files
    // entry.
    bool RunOpen(int defaultExtensionId, int filterIndex);
    bool RunOpenFilter(const wchar_t* filter, const wchar_t* defaultExtension);

    // The chosen path.
    const wchar_t* GetPath() const { return fileName; }
    // CommDlgExtendedError of the last run; 0 after success or a cancel.
    DWORD GetDialogError() const { return dialogError; }

private:
    // defaultExtension null or empty: none.
    bool Run(bool save, const wchar_t* defaultExtension);
    bool RunResourceExtension(bool save, int defaultExtensionId);

    OPENFILENAMEW record;
    wchar_t fileName[MAX_PATH];
    wchar_t title[MAX_PATH];
    wchar_t initialFolder[MAX_PATH];
    std::unique_ptr<wchar_t[]> filter; // NUL-separated entries, ending in two NULs
    DWORD dialogError;
};

// An open dialog with the filter string filterId (and the all-files entry), the title string titleId
// and the initial path (or null); the chosen path goes into path (room for MAX_PATH units). True when
// a file was chosen.
bool ShowOpenFileDialog(HWND owner, const wchar_t* initialPath, int filterId, int titleId, wchar_t* path);
// An open dialog for the local help pages starting from path (room for MAX_PATH units), which gets
// the chosen page. True when one was chosen.
bool ChooseHelpFile(wchar_t* path);
