/*
 * Wraps the registry calls in two layers: the Query functions return error codes, and the Read
 * functions build on them and turn failures into exceptions. Writing and key creation share one
 * check that throws. CState's loading relies on the throwing reads to fall back to defaults, while
 * the settings text export uses the codes directly.
 */
#include "core/settings/Registry.h"
#include "core/base/Except.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

const wchar_t kKeyClass[] = L"SZ_REG";

[[noreturn]] void ThrowReadError(LONG code, const wchar_t* name) {
    if (code == ERROR_FILE_NOT_FOUND)
        throw CRuntimeErrorException(IDS_REGISTRY_VALUE_NOT_LOADED, 1, name);
    throw CExceptLastError(code, IDS_ERROR_LOADING_FILE);
}

void CheckWritten(LONG code) {
    if (code != ERROR_SUCCESS)
        throw CExceptLastError(code, IDS_ERROR_SAVING_FILE);
}

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

} // namespace

void CreateRegKey(CRegCloseKey& key, REGSAM access, HKEY root, const wchar_t* subKey) {
    HKEY opened = nullptr;
    LONG code = RegCreateKeyExW(root, subKey, 0, const_cast<wchar_t*>(kKeyClass), REG_OPTION_NON_VOLATILE,
                                access, nullptr, &opened, nullptr);
    CheckWritten(code);
    // Reached only on success, so after a failure key still holds what it held before.
    key.Reset(opened);
}

void OpenUserRegKey(const wchar_t* keyPath, CRegCloseKey& key) {
    CreateRegKey(key, KEY_ALL_ACCESS, HKEY_CURRENT_USER, keyPath);
}

void WriteRegDword(const wchar_t* name, HKEY key, DWORD value) {
    CheckWritten(
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
}

LONG QueryRegDword(HKEY key, const wchar_t* name, DWORD& value) {
    DWORD type = 0;
    DWORD size = sizeof value;
    LONG code = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // A 4-byte REG_BINARY also reads without error, so type and size are checked here; value has
    // been overwritten by then.
    if (code == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof value))
        code = ERROR_UNSUPPORTED_TYPE;
    return code;
}

DWORD ReadRegDword(const wchar_t* name, HKEY key) {
    DWORD value = 0;
    LONG code = QueryRegDword(key, name, value);
    if (code != ERROR_SUCCESS)
        ThrowReadError(code, name);
    return value;
}

DWORD ReadRegVersion(HKEY key) {
    try {
        return ReadRegDword(L"Version", key);
    } catch (const CExcept&) {
        // A missing version, one of the wrong type and a stored 0 all look the same to the caller.
        return 0;
    }
}

void WriteRegString(const wchar_t* text, HKEY key, const wchar_t* name) {
    if (!text)
        text = L"";
    // The size is in bytes and counts the NUL: "abc" gives (3 + 1) * 2 = 8.
    DWORD size = static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t));
    CheckWritten(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), size));
}

LONG QueryRegText(HKEY key, const wchar_t* name, int capacity, wchar_t* buffer, DWORD& type) {
    // A negative capacity would turn into a huge DWORD size below.
    if (capacity <= 0)
        return ERROR_MORE_DATA;
    DWORD size = static_cast<DWORD>(capacity * sizeof(wchar_t));
    LONG code = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (code != ERROR_SUCCESS)
        return code;
    // Whoever wrote the value may have left out the NUL, and then a text that fills the buffer
    // exactly has no room for one.
    int units = static_cast<int>(size / sizeof(wchar_t));
    if (units > 0 && buffer[units - 1] == 0)
        --units;
    // With capacity 4, "abc" plus NUL gives 4 units, cut to 3, and fits; "abcd" without a NUL
    // stays at 4 and is refused.
    if (units >= capacity)
        return ERROR_MORE_DATA;
    buffer[units] = 0;
    return ERROR_SUCCESS;
}

int ReadRegString(int capacity, const wchar_t* name, HKEY key, wchar_t* buffer) {
    DWORD type = 0;
    LONG code = QueryRegText(key, name, capacity, buffer, type);
    if (code != ERROR_SUCCESS)
        ThrowReadError(code, name);
    if (type != REG_SZ)
        throw CExceptLastError(ERROR_UNSUPPORTED_TYPE, IDS_ERROR_LOADING_FILE);
    // Counts up to the first NUL, so data behind an embedded NUL is not included.
    return static_cast<int>(wcslen(buffer)) + 1;
}

void ReadRegStringAny(HKEY key, COwnedString& out, const wchar_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    LONG code = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (code != ERROR_SUCCESS)
        ThrowReadError(code, name);
    if (type != REG_SZ)
        throw CExceptLastError(ERROR_UNSUPPORTED_TYPE, IDS_ERROR_LOADING_FILE);
    int units = static_cast<int>(size / sizeof(wchar_t));
    COwnedString text;
    // The extra unit leaves room for a NUL the stored data may lack: 6 bytes of "abc" give 3 units
    // and a capacity of 4. A value that grew since the size query fails with ERROR_MORE_DATA.
    ReadRegString(units + 1, name, key, text.GetBuffer(units));
    out = text;
}

bool RegValueExists(HKEY key, const wchar_t* name) {
    // Without a buffer only presence is tested, which lets CState::Keep tell an unreadable value
    // from a missing one.
    return RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool IsSettingName(const wchar_t* text) {
    if (!text || !*text)
        return true;
    if (!IsAsciiLetter(*text) && *text != L'_')
        return false;
    // Digits and '.' count only from the second character: "RecentFile1" passes, "1File" does not.
    // Refusing '=' keeps "Name=Value" lines unambiguous.
    for (const wchar_t* p = text + 1; *p; ++p)
        if (!IsAsciiLetter(*p) && !(*p >= L'0' && *p <= L'9') && *p != L'_' && *p != L'.')
            return false;
    return true;
}
