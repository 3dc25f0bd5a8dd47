#pragma once
#include "core/text/RefString.h"
#include <windows.h>

// out = the current directory; false when the system cannot give it.
bool GetCurrentDir(CRefString& out);

// True for an existing file that is not a folder, a device or offline; null or empty is false.
bool FileExists(const wchar_t* path);

// Looks for path from folder (when given), which is taken from baseFolder (when not empty); when
// the file exists there, path becomes its full path. The current directory is left as it was.
bool LocateFile(CRefString& path, const wchar_t* folder, const wchar_t* baseFolder);

// out = the full path of name; returns where its file-name part starts (its length when it has
// none), 0 on failure. A null name throws CNullPointerException.
int GetFullPath(const wchar_t* name, CRefString& out);

// *fullPath = a new block holding the full path of name, which the caller frees with delete[];
// *filePart = its file-name part, null when it has none. Returns the length. A null argument
// throws CNullPointerException.
int GetFullPathCopy(const wchar_t* name, wchar_t** fullPath, wchar_t** filePart);

// out = the folder of the full path of path, up to and including its last separator; false for a
// null path, a failure or an empty folder.
bool TryGetFullPath(CRefString& out, const wchar_t* path);

// The file-name part of path (borrowed from it): behind the last backslash, else behind the last
// colon, else the whole path; null gives null.
const wchar_t* FileNamePart(const wchar_t* path);

// Formats the time as local "MM/dd/yy hh:mm tt" of the user's locale into buffer; returns buffer.
wchar_t* FormatFileTime(int length, wchar_t* buffer, const FILETIME& time);

// out = path relative to baseFolder (case is ignored up to U+017F), or the whole path when the two
// share no folder, or, with insideOnly, when path does not lie below baseFolder. Returns out's length.
int MakeRelativePath(const wchar_t* path, const wchar_t* baseFolder, CRefString& out, bool insideOnly);

// MakeRelativePath with insideOnly set.
int GetRelativePath(CRefString& out, const wchar_t* path, const wchar_t* baseFolder);

// True when the full paths of a and b, taken from folder when one is given, are equal ignoring case.
bool IsSamePath(const wchar_t* folder, const wchar_t* a, const wchar_t* b);

// FindClose on a valid search handle; the holder becomes INVALID_HANDLE_VALUE.
void CloseFindHandle(HANDLE& holder);
