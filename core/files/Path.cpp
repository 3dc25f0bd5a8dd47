/*
 * Turns names into full or relative paths and formats file times, largely through Win32 calls.
 * GetFullPath is the base of GetFullPathCopy, TryGetFullPath, LocateFile and IsSamePath, which
 * take 0 from it as failure. Relative names depend on the process-wide current directory, so
 * LocateFile and IsSamePath change it under a CSavedCurrentDir and resolve names before that guard
 * ends. MakeRelativePath and FileNamePart work on the text alone.
 */
#include "core/files/Path.h"
#include "core/base/Except.h"
#include "core/text/LowerCaseTable.h"
#include "core/files/SavedCurrentDir.h"
#include "core/text/TextFunctions.h"

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L':';
}

bool SameFolderChar(wchar_t a, wchar_t b) {
    const unsigned tableSize = 0x180;
    if (a < tableSize && b < tableSize)
        return g_LowerCaseTable[a] == g_LowerCaseTable[b];
    return a == b;
}

} // namespace

bool GetCurrentDir(CRefString& out) {
    DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0)
        return false;
    CRefString folder;
    DWORD length = GetCurrentDirectoryW(size, folder.GetBuffer(size - 1));
    if (length == 0 || length >= size)
        return false;
    out.Assign(folder);
    return true;
}

bool FileExists(const wchar_t* path) {
    if (!path || !*path)
        return false;
    DWORD attributes = GetFileAttributesW(path);
    const DWORD notAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_OFFLINE;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & notAFile) == 0;
}

bool LocateFile(CRefString& path, const wchar_t* folder, const wchar_t* baseFolder) {
    CSavedCurrentDir saved;
    // The base goes first so that a relative folder resolves from it. A base that cannot be set is
    // passed over, while a folder that cannot be set ends the search.
    if (baseFolder && *baseFolder)
        SetCurrentDirectoryW(baseFolder);
    if (folder && *folder && !SetCurrentDirectoryW(folder))
        return false;
    if (!FileExists(path.Chars()))
        return false;
    CRefString full;
    if (GetFullPath(path.Chars(), full) == 0)
        return false;
    path.Assign(full);
    return true;
}

int GetFullPath(const wchar_t* name, CRefString& out) {
    if (!name)
        throw CNullPointerException();
    DWORD size = MAX_PATH;
    CRefString full;
    wchar_t* part = nullptr;
    DWORD length = GetFullPathNameW(name, size, full.GetBuffer(size - 1), &part);
    // When the buffer is too small the call returns the room needed with the NUL: a path of 300
    // characters returns 301, and the second call with that size returns 300.
    if (length >= size) {
        size = length;
        length = GetFullPathNameW(name, size, full.GetBuffer(size - 1), &part);
    }
    if (length == 0 || length >= size) {
        out.AssignText(L"");
        return 0;
    }
    const wchar_t* text = full.Chars();
    out.Assign(full);
    return part ? static_cast<int>(part - text) : static_cast<int>(length);
}

int GetFullPathCopy(const wchar_t* name, wchar_t** fullPath, wchar_t** filePart) {
    if (!name || !fullPath || !filePart)
        throw CNullPointerException();
    CRefString full;
    int part = GetFullPath(name, full);
    int length = static_cast<int>(wcslen(full.Chars()));
    *fullPath = DupText(full.Chars());
    *filePart = part > 0 && part < length ? *fullPath + part : nullptr;
    return length;
}

bool TryGetFullPath(CRefString& out, const wchar_t* path) {
    if (!path)
        return false;
    CRefString full;
    int part = GetFullPath(path, full);
    if (part == 0)
        return false;
    CRefString folder;
    folder.AppendTextN(full.Chars(), part);
    out.Assign(folder);
    return true;
}

const wchar_t* FileNamePart(const wchar_t* path) {
    if (!path)
        return nullptr;
    const wchar_t* backslash = wcsrchr(path, L'\\');
    if (backslash)
        return backslash + 1;
    const wchar_t* colon = wcsrchr(path, L':');
    return colon ? colon + 1 : path;
}

wchar_t* FormatFileTime(int length, wchar_t* buffer, const FILETIME& time) {
    if (length <= 0)
        return buffer;
    buffer[0] = 0;
    SYSTEMTIME utc, local;
    if (!FileTimeToSystemTime(&time, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return buffer;
    int date = GetDateFormatW(LOCALE_USER_DEFAULT, 0, &local, L"MM/dd/yy", buffer, length);
    if (date == 0) {
        buffer[0] = 0;
        return buffer;
    }
    // date counts the NUL, so 8 characters give 9: the space goes to index 8 and the time starts
    // at index 9. With no room left, GetTimeFormatW would get size 0, only report the room it
    // needs and write nothing.
    if (date >= length)
        return buffer;
    buffer[date - 1] = L' ';
    if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, L"hh:mm tt", buffer + date, length - date) == 0)
        buffer[date - 1] = 0;
    return buffer;
}

int MakeRelativePath(const wchar_t* path, const wchar_t* baseFolder, CRefString& out, bool insideOnly) {
    if (!path)
        path = L"";
    if (!baseFolder)
        baseFolder = L"";
    int common = 0;
    int separator = -1;
    while (baseFolder[common] && SameFolderChar(baseFolder[common], path[common])) {
        if (IsSeparator(baseFolder[common]))
            separator = common;
        ++common;
    }
    // The whole base matched: the path lies inside it only when a separator follows, or ends it.
    bool wholeBase = common > 0 && !baseFolder[common];
    if (wholeBase && path[common] == L'\\')
        separator = common;
    bool inside = wholeBase && path[common] && separator >= common - 1;
    CRefString relative;
    if (separator < 0 || (insideOnly && !inside))
        relative.AssignText(path);
    else {
        // A separator that follows the whole base lies in the path only.
        const wchar_t* restOfBase = baseFolder + (separator < common ? separator + 1 : common);
        if (*restOfBase) {
            relative.AppendText(L"..\\");
            for (const wchar_t* p = restOfBase; *p; ++p)
                if (*p == L'\\' && p[1])
                    relative.AppendText(L"..\\");
        }
        relative.AppendText(path + separator + 1);
    }
    out.Assign(relative);
    return static_cast<int>(wcslen(out.Chars()));
}

int GetRelativePath(CRefString& out, const wchar_t* path, const wchar_t* baseFolder) {
    return MakeRelativePath(path, baseFolder, out, true);
}

bool IsSamePath(const wchar_t* folder, const wchar_t* a, const wchar_t* b) {
    if (!a || !b)
        return false;
    CRefString fullA, fullB;
    {
        // Both names are resolved while folder is current; the end of the block puts the old
        // directory back before the comparison, and the early returns do so too.
        CSavedCurrentDir saved;
        if (folder && *folder && !SetCurrentDirectoryW(folder))
            return false;
        if (GetFullPath(a, fullA) == 0 || GetFullPath(b, fullB) == 0)
            return false;
    }
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, fullA.Chars(), -1, fullB.Chars(), -1) ==
           CSTR_EQUAL;
}

void CloseFindHandle(HANDLE& holder) {
    if (holder != INVALID_HANDLE_VALUE)
        FindClose(holder);
    // Resetting the holder makes a second call do nothing.
    holder = INVALID_HANDLE_VALUE;
}
