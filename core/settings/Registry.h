#pragma once
#include "core/win/HandleGuard.h"
#include "core/text/OwnedString.h"
#include <windows.h>

// Owns an open registry key and closes it with RegCloseKey.
using CRegCloseKey = CHandleGuard<HKEY, RegCloseKey>;

// Room for a settings text read from the registry, in UTF-16 units with the NUL: the longest text a
// group loads and the text export writes is 259 units, the longest path the system's calls take.
constexpr int kSettingTextCapacity = MAX_PATH;

// Failures below throw CExcept: a missing value CRuntimeErrorException IDS_REGISTRY_VALUE_NOT_LOADED with the
// value's name, every other failure CExceptLastError IDS_ERROR_LOADING_FILE (reading) or
// IDS_ERROR_SAVING_FILE (writing, creating) with the system's text for the error code.

// Creates the key under root, or opens it when it exists, into key (which closes what it held).
void CreateRegKey(CRegCloseKey& key, REGSAM access, HKEY root, const wchar_t* subKey);
// CreateRegKey under HKEY_CURRENT_USER with KEY_ALL_ACCESS.
void OpenUserRegKey(const wchar_t* keyPath, CRegCloseKey& key);

void WriteRegDword(const wchar_t* name, HKEY key, DWORD value);
// A REG_DWORD of 4 bytes; another type throws IDS_ERROR_LOADING_FILE.
DWORD ReadRegDword(const wchar_t* name, HKEY key);
// The DWORD "Version", 0 when it cannot be read.
DWORD ReadRegVersion(HKEY key);

void WriteRegString(const wchar_t* text, HKEY key, const wchar_t* name);
// A REG_SZ into buffer (capacity units with the NUL), NUL-terminated also when the stored data are
// not; a longer text or another type throws IDS_ERROR_LOADING_FILE. Returns the length with the NUL counted.
int ReadRegString(int capacity, const wchar_t* name, HKEY key, wchar_t* buffer);
// A REG_SZ of any length into out; errors as ReadRegString.
void ReadRegStringAny(HKEY key, COwnedString& out, const wchar_t* name);

// The same reads answering the error code instead of throwing. QueryRegDword: a REG_DWORD of 4 bytes,
// ERROR_UNSUPPORTED_TYPE for any other. QueryRegText: the data of any type as text into buffer
// (capacity units with the NUL), NUL-terminated, ERROR_MORE_DATA when it does not fit; type = its type.
LONG QueryRegDword(HKEY key, const wchar_t* name, DWORD& value);
LONG QueryRegText(HKEY key, const wchar_t* name, int capacity, wchar_t* buffer, DWORD& type);

// True when the key holds a value of that name, whatever its type.
bool RegValueExists(HKEY key, const wchar_t* name);

// A letter (A-Z, a-z) or '_', followed by letters, digits, '_' and '.' only; the empty text passes.
bool IsSettingName(const wchar_t* text);
