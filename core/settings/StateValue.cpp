/*
 * Moves one named text or number between memory and a registry key. Load and Save both end in
 * Saved(), which clears modified and keepStored together. TryLoad turns a thrown read failure into
 * flags that ShouldSave consults, and the next Set with a different value lifts the block.
 */
#include "core/settings/StateValue.h"
#include "core/base/Except.h"
#include "core/settings/Registry.h"
#include <cwchar>

void CStateValue::Init(const wchar_t* valueName, DWORD) {
    name = valueName;
}

bool CStateValue::TryLoad(HKEY key) {
    try {
        Load(key);
        return true;
    } catch (const CExcept&) {
        // A value that is merely absent leaves both flags alone, so the next Save creates it from
        // what is held here.
        if (IsStored() && RegValueExists(key, name)) {
            keepStored = true;
            // ShouldSave lets a modified value through, and a new CDwordStateValue starts out
            // modified; without this line it would overwrite the stored entry.
            modified = false;
        }
        return false;
    }
}

void CStringStateValue::Save(HKEY key) {
    if (!ShouldSave())
        return;
    WriteRegString(value.Chars(), key, name);
    Saved();
}

void CStringStateValue::Load(HKEY key) {
    if (!IsStored())
        return;
    wchar_t buffer[kSettingTextCapacity];
    // The read goes to a local buffer, so a throw leaves value as it was.
    ReadRegString(kSettingTextCapacity, name, key, buffer);
    value.Assign(buffer);
    Saved();
}

void CStringStateValue::InitText(const wchar_t* valueName, const wchar_t* text) {
    name = valueName;
    Set(text);
}

// An exact comparison: a locale's comparison finds some different texts equal, and such a change would
// then never be written.
void CStringStateValue::Set(const wchar_t* text) {
    if (!text)
        text = L"";
    if (wcscmp(text, value.Chars()) != 0) {
        value.Assign(text);
        modified = true;
    }
}

void CDwordStateValue::Save(HKEY key) {
    if (!ShouldSave())
        return;
    WriteRegDword(name, key, value);
    Saved();
}

void CDwordStateValue::Load(HKEY key) {
    if (!IsStored())
        return;
    value = ReadRegDword(name, key);
    Saved();
}

void CDwordStateValue::Init(const wchar_t* valueName, DWORD newValue) {
    name = valueName;
    value = newValue;
}

void CDwordStateValue::Set(DWORD newValue) {
    if (newValue != value) {
        value = newValue;
        modified = true;
    }
}
