#include "core/settings/State.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/settings/SettingsText.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <memory>

bool g_StateUseDefaultsOnce = false;
bool g_DiscardOnExit = false;

namespace {

// Inside a function, so that groups built during static construction find it made.
COwnedString& SettingsRoot() {
    static COwnedString root(L"Software\\BRANT-inc\\Tessera\\");
    return root;
}

// The file's own message names the file; any other failure is reported as it is.
void ShowFileFailure(const CExcept& e, int fileMessageId, const wchar_t* path) {
    if (e.MessageId() == fileMessageId)
        ShowMessageIdArg(fileMessageId, path, MB_ICONEXCLAMATION);
    else
        e.Report(nullptr);
}

// Converted as the text file writes and reads it.
bool SurvivesAnsiCodePage(const CRefString& text) {
    int length = text.Length();
    if (length == 0)
        return true;
    int bytes = WideCharToMultiByte(CP_ACP, 0, text.Chars(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return false;
    std::unique_ptr<char[]> narrow(new char[bytes]);
    WideCharToMultiByte(CP_ACP, 0, text.Chars(), length, narrow.get(), bytes, nullptr, nullptr);
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, narrow.get(), bytes, nullptr, 0) != length)
        return false;
    std::unique_ptr<wchar_t[]> wide(new wchar_t[length]);
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, narrow.get(), bytes, wide.get(), length);
    return wmemcmp(wide.get(), text.Chars(), length) == 0;
}

} // namespace

const wchar_t* GetSettingsRootKey() {
    return SettingsRoot().Chars();
}

void SetSettingsRootKey(const wchar_t* keyPath) {
    COwnedString root(keyPath);
    if (!root.IsEmpty() && root.Chars()[root.Length() - 1] != L'\\')
        root.AppendText(L"\\");
    SettingsRoot() = root;
}

COwnedString SettingsKeyPath(const wchar_t* group) {
    COwnedString path(SettingsRoot());
    path.AppendText(group);
    path.AppendText(L"\\");
    return path;
}

CState::~CState() {
    ClearKept();
}

void CState::Open(const wchar_t* path) {
    keyPath.Assign(path);
    if (g_StateUseDefaultsOnce) {
        g_StateUseDefaultsOnce = false;
        ClearKept();
        Reset();
        return;
    }
    importedCount = 0;
    try {
        ResetAndLoad();
    } catch (const CExcept&) {
        // The defaults stand wherever the key could not be read.
    }
}

// The defaults come first, so that a key that cannot be opened still leaves a usable group.
void CState::ResetAndLoad() {
    ClearKept();
    Reset();
    CRegCloseKey key;
    OpenUserRegKey(keyPath.Chars(), key);
    Load(key.Get());
}

bool CState::SaveToRegistry() {
    try {
        CRegCloseKey key;
        OpenUserRegKey(keyPath.Chars(), key);
        Save(key.Get());
        return true;
    } catch (const CExcept& e) {
        e.Report(nullptr);
    } catch (...) {
        ShowMessageId(nullptr, IDS_CANNOT_SAVE_TO_REGISTRY, MB_ICONEXCLAMATION);
    }
    return false;
}

bool CState::ImportFile(const wchar_t* path) {
    try {
        {
            CTextFile file(path, false, CP_ACP);
            CRegCloseKey key;
            OpenUserRegKey(keyPath.Chars(), key);
            importedCount = ImportSettingsText(key.Get(), file);
        }
        ResetAndLoad();
        return true;
    } catch (const CExcept& e) {
        ShowFileFailure(e, IDS_ERROR_LOADING_FILE, path);
    } catch (...) {
        ShowMessageIdArg(IDS_ERROR_LOADING_FILE, path, MB_ICONEXCLAMATION);
        throw;
    }
    return false;
}

// The whole text is made before the file is opened, and a failure to write it is thrown while the
// file is open, so that the file it would replace stays as it was.
bool CState::ExportFile(const wchar_t* path) {
    try {
        CRegCloseKey key;
        OpenUserRegKey(keyPath.Chars(), key);
        Save(key.Get());
        CRefString text;
        LONG code = ExportSettingsText(key.Get(), text);
        if (code != ERROR_SUCCESS)
            throw CExceptLastError(code, IDS_ERROR_SAVING_FILE);
        // A text the ANSI code page cannot carry would come back with '?' in it: such a file is
        // written in UTF-8 behind a mark, which the importer recognises.
        bool ansi = SurvivesAnsiCodePage(text);
        CTextFile file(path, true, ansi ? CP_ACP : CP_UTF8);
        if ((!ansi && !file.HasByteOrderMark() && !file.WriteNarrow(3, "\xEF\xBB\xBF")) ||
            !file.WriteWide(text.Length(), text.Chars()))
            throw CExceptLastError(ERROR_WRITE_FAULT, IDS_ERROR_SAVING_FILE);
        return true;
    } catch (const CExcept& e) {
        ShowFileFailure(e, IDS_ERROR_SAVING_FILE, path);
    } catch (...) {
        ShowMessageIdArg(IDS_ERROR_SAVING_FILE, path, MB_ICONEXCLAMATION);
    }
    return false;
}

bool CState::LoadDword(HKEY key, const wchar_t* name, DWORD& value) {
    try {
        value = ReadRegDword(name, key);
        return true;
    } catch (const CExcept&) {
        Keep(key, name, value, nullptr);
        return false;
    }
}

bool CState::LoadText(HKEY key, const wchar_t* name, COwnedString& value, int capacity) {
    try {
        std::unique_ptr<wchar_t[]> buffer(new wchar_t[capacity > 0 ? capacity : 1]);
        ReadRegString(capacity, name, key, buffer.get());
        value.Assign(buffer.get());
        return true;
    } catch (const CExcept&) {
        Keep(key, name, 0, value.Chars());
        return false;
    }
}

void CState::SaveDword(HKEY key, const wchar_t* name, DWORD value) {
    if (!StillKept(name, value, nullptr))
        WriteRegDword(name, key, value);
}

void CState::SaveText(HKEY key, const wchar_t* name, const wchar_t* value) {
    if (!StillKept(name, 0, value ? value : L""))
        WriteRegString(value, key, name);
}

void CState::Keep(HKEY key, const wchar_t* name, DWORD number, const wchar_t* text) {
    if (!RegValueExists(key, name))
        return;
    int index = FindKept(name);
    if (index >= 0) {
        delete kept.At(index);
        kept.RemoveAt(index, 1);
    }
    kept.Add(new CKeptValue{COwnedString(name), text != nullptr, number, COwnedString(text)});
}

bool CState::StillKept(const wchar_t* name, DWORD number, const wchar_t* text) {
    int index = FindKept(name);
    if (index < 0)
        return false;
    const CKeptValue* record = kept.At(index);
    if (text ? record->isText && wcscmp(record->text.Chars(), text) == 0
             : !record->isText && record->number == number)
        return true;
    delete record;
    kept.RemoveAt(index, 1);
    return false;
}

int CState::FindKept(const wchar_t* name) const {
    for (int i = 0; i < kept.GetCount(); ++i)
        if (wcscmp(kept.At(i)->name.Chars(), name) == 0)
            return i;
    return -1;
}

void CState::ClearKept() {
    kept.DeleteAll();
    kept.Truncate(0);
}
