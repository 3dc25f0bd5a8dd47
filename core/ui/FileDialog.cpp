/*
 * Runs the common open and save dialogs over one OPENFILENAMEW record whose pointers lead into the
 * object's own buffers. A caller constructs the dialog, sets an initial path and title where
 * wanted, and calls a public run method, which sets the filter and ends in Run. The chosen path
 * then replaces the initial name in the same buffer. The free functions at the end wrap this
 * sequence and write to the caller's path only after a choice.
 */
#include "core/ui/FileDialog.h"
#include "core/ui/CenterWindowOnOwner.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/base/ModalSeam.h"
#include "core/text/RefString.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr DWORD kOpenFlags =
    OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
constexpr DWORD kSaveFlags =
    OFN_OVERWRITEPROMPT | OFN_SHOWHELP | OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
const wchar_t kHelpFilter[] = L"Tessera Help and Documentation (*.html)+*.html+";

// Judges the text alone, without looking at the disk: "C:\data\.." is a folder, but "C:\data"
// counts as a file name even if a folder has that name.
bool IsFolderPath(const wchar_t* path) {
    const int length = lstrlenW(path);
    if (length > 0 && path[length - 1] == L'\\')
        return true;
    const wchar_t* separator = wcsrchr(path, L'\\');
    const wchar_t* last = separator ? separator + 1 : path;
    return wcscmp(last, L".") == 0 || wcscmp(last, L"..") == 0;
}

// The filter strings firstId to lastId, then the all-files entry.
CRefString ResourceFilters(int firstId, int lastId) {
    CRefString filters;
    // Walks the ids by number, so the strings of a range need consecutive ids in the order they
    // are to be listed.
    for (int id = firstId; id <= lastId; ++id)
        filters.AppendResString(id);
    filters.AppendResString(IDS_FILTER_ALL_FILES);
    return filters;
}

CRefString WithAllFiles(const wchar_t* filters) {
    CRefString text(filters);
    text.AppendResString(IDS_FILTER_ALL_FILES);
    return text;
}

bool CopyChosenPath(bool chosen, const CFileDialog& dialog, wchar_t* path) {
    if (chosen)
        CopyTextN(path, dialog.GetPath(), MAX_PATH - 1);
    return chosen;
}

} // namespace

UINT_PTR CALLBACK FileDialogCenteringHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    try {
        if (message == WM_NOTIFY) {
            const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
            // The explorer dialog is only laid out after this notification.
            if (notify->hdr.code == CDN_INITDONE && (notify->lpOFN->Flags & OFN_ENABLESIZING))
                PostMessageW(dialog, kCenterFileDialogMessage, 0, 0);
        } else if (message == kCenterFileDialogMessage) {
            HWND explorer = GetParent(dialog);
            CenterWindowOnOwner(explorer, GetWindow(explorer, GW_OWNER));
        }
    } catch (const CExcept& e) {
        e.Report(dialog);
    } catch (...) {
    }
    // Zero leaves the message to the dialog's default processing.
    return 0;
}

// The record starts zeroed, and the empty file name matters because the dialog reads that buffer
// as its initial name. Since the record points into this object, a copy would point at the wrong
// buffers.
CFileDialog::CFileDialog(HWND owner) : record(), fileName(), title(), initialFolder(), dialogError(0) {
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.lpstrFile = fileName;
    record.nMaxFile = MAX_PATH;
    record.lpfnHook = FileDialogCenteringHook;
}

void CFileDialog::SetFilter(const wchar_t* text, int index) {
    const int length = lstrlenW(text);
    // The two extra zeroed units end the list even when the text lacks its last '+': "A+*.a" has 5
    // units and gets 7, holding "A", NUL, "*.a" and two NULs. A '+' therefore cannot be part of a
    // name or pattern. Empty text gives a null filter.
    filter.reset(length ? new wchar_t[length + 2]() : nullptr);
    for (int i = 0; i < length; ++i)
        filter[i] = text[i] == L'+' ? L'\0' : text[i];
    record.lpstrFilter = filter.get();
    record.nFilterIndex = static_cast<DWORD>(index);
}

void CFileDialog::SetInitialPath(const wchar_t* path) {
    // Both are cleared first, so at most one is set and nothing remains from an earlier call or
    // run.
    fileName[0] = initialFolder[0] = L'\0';
    if (!path || lstrlenW(path) >= MAX_PATH)
        return;
    CopyTextN(IsFolderPath(path) ? initialFolder : fileName, path, MAX_PATH - 1);
}

void CFileDialog::SetTitle(const wchar_t* text) {
    CopyTextN(title, text, MAX_PATH - 1);
}

bool CFileDialog::Run(bool save, const wchar_t* defaultExtension) {
    record.Flags = save ? kSaveFlags : kOpenFlags;
    record.lpstrDefExt = defaultExtension && *defaultExtension ? defaultExtension : nullptr;
    record.lpstrTitle = title[0] ? title : nullptr;
    record.lpstrInitialDir = initialFolder[0] ? initialFolder : nullptr;
    const bool chosen =
        (save ? ModalSeam().GetSaveFileName(&record) : ModalSeam().GetOpenFileName(&record)) != FALSE;
    record.lpstrDefExt = nullptr; // the caller's text
    // A cancel also returns FALSE, so only a nonzero error code marks a failure.
    dialogError = chosen ? 0 : ModalSeam().CommDlgExtendedError();
    if (dialogError)
        ShowFormattedMessage(IDS_CANNOT_OPEN_FILE, fileName);
    return chosen;
}

bool CFileDialog::RunResourceExtension(bool save, int defaultExtensionId) {
    // This local owns the text the record points to, so it must outlive the call to Run.
    CRefString extension;
    extension.AppendResString(defaultExtensionId);
    return Run(save, extension.Chars());
}

bool CFileDialog::RunSave(int filterId, int defaultExtensionId, int filterIndex) {
    // The temporary string ends with this statement; SetFilter has made its own copy by then.
    SetFilter(ResourceFilters(filterId, filterId).Chars(), filterIndex);
    return RunResourceExtension(true, defaultExtensionId);
}

bool CFileDialog::RunSaveAs(const wchar_t* filterText, const wchar_t* defaultExtension) {
    SetFilter(filterText, 1);
    return Run(true, defaultExtension);
}

bool CFileDialog::RunOpen(int defaultExtensionId, int filterIndex) {
    SetFilter(ResourceFilters(IDS_FILTER_NAMES_LIST, IDS_FILTER_UNICODE_DATA).Chars(), filterIndex);
    return RunResourceExtension(false, defaultExtensionId);
}

bool CFileDialog::RunOpenFilter(const wchar_t* filterText, const wchar_t* defaultExtension) {
    // With no custom filter in the record, index 0 also starts at the first entry.
    SetFilter(filterText, 0);
    return Run(false, defaultExtension);
}

bool ShowOpenFileDialog(HWND owner, const wchar_t* initialPath, int filterId, int titleId, wchar_t* path) {
    CFileDialog dialog(owner);
    CRefString titleText;
    titleText.AppendResString(titleId);
    dialog.SetTitle(titleText.Chars());
    dialog.SetInitialPath(initialPath);
    return CopyChosenPath(dialog.RunOpenFilter(ResourceFilters(filterId, filterId).Chars(), nullptr), dialog,
                          path);
}

bool ChooseHelpFile(wchar_t* path) {
    CFileDialog dialog(nullptr);
    // The path is copied in before the dialog runs, so the same buffer can receive the result; a
    // cancel leaves it as it was.
    dialog.SetInitialPath(path);
    return CopyChosenPath(dialog.RunOpenFilter(WithAllFiles(kHelpFilter).Chars(), L"html"), dialog, path);
}
