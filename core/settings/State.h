#pragma once
#include "core/containers/DynArray.h"
#include "core/text/OwnedString.h"
#include "core/settings/Registry.h"
#include <windows.h>

// The key under HKEY_CURRENT_USER that holds every settings group, ending in a backslash:
// "Software\BRANT-inc\Tessera\" unless set otherwise (borrowed; valid until the next change).
const wchar_t* GetSettingsRootKey();
// Groups opened from now on live under this key (copied; a backslash is added when it has none).
void SetSettingsRootKey(const wchar_t* keyPath);
// The root key followed by the group's name and a backslash.
COwnedString SettingsKeyPath(const wchar_t* group);

// When set, the next CState::Open applies only the defaults, without reading the key, and clears it.
extern bool g_StateUseDefaultsOnce;
// Set by "Exit && &Discard": the groups that honour it are not written back at shut-down.
extern bool g_DiscardOnExit;

// A group of settings bound to one registry key under HKEY_CURRENT_USER. Opening it applies the
// defaults and then the stored values; subclasses decide when it is written back.
class CState {
public:
    CState() : importedCount(0) {}
    virtual ~CState();
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;

    virtual void Save(HKEY key) = 0;
    virtual void Load(HKEY key) = 0;
    virtual bool IsModified() const = 0;
    // Applies the defaults.
    virtual void Reset() = 0;

    // Binds the group to the key path (copied), creates the key when it is missing, resets the
    // group and loads it. A CExcept is not passed on: the group keeps its defaults where the key
    // could not be read.
    void Open(const wchar_t* keyPath);
    // Saves into the key; failures are shown, and the result says whether it was saved.
    bool SaveToRegistry();
    // Imports the settings text file into the key, then resets and loads the group from the key,
    // so that values the file does not name keep what the key held. Failures are shown; false then.
    bool ImportFile(const wchar_t* path);
    // Saves into the key, then writes every value of the key into the settings text file: in the
    // encoding of its byte-order mark when it has one, else in the ANSI code page, or in UTF-8
    // behind a new mark when a text does not survive the ANSI code page. Failures are shown, and a
    // file that could not be written whole is left as it was; false then.
    bool ExportFile(const wchar_t* path);

    const wchar_t* GetKeyPath() const { return keyPath.Chars(); }
    // The number of values the last ImportFile wrote into the key.
    int GetImportedCount() const { return importedCount; }

protected:
    // For groups that keep their settings in fields of their own rather than in CStateValue objects:
    // the same tolerance as CStateValue::TryLoad. A value that cannot be read leaves the field as it
    // is; when the key holds it, SaveDword and SaveText leave it there while the field keeps what it
    // held then. False when the value could not be read.
    bool LoadDword(HKEY key, const wchar_t* name, DWORD& value);
    bool LoadText(HKEY key, const wchar_t* name, COwnedString& value, int capacity = kSettingTextCapacity);
    void SaveDword(HKEY key, const wchar_t* name, DWORD value);
    void SaveText(HKEY key, const wchar_t* name, const wchar_t* value);

private:
    // A stored value that could not be read, with what the field held then.
    struct CKeptValue {
        COwnedString name;
        bool isText;
        DWORD number;
        COwnedString text;
    };

    // Resets the group, then opens the key and loads it.
    void ResetAndLoad();
    // Records the value when the key holds it; text null for a DWORD.
    void Keep(HKEY key, const wchar_t* name, DWORD number, const wchar_t* text);
    // True while the name has a record whose content the field still holds; a record the field no
    // longer matches is dropped, so that the new content is written.
    bool StillKept(const wchar_t* name, DWORD number, const wchar_t* text);
    int FindKept(const wchar_t* name) const;
    void ClearKept();

    COwnedString keyPath;
    int importedCount;
    CDynArray<CKeptValue*> kept; // owned records
};
