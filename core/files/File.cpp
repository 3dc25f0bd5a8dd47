/*
 * Holds a file's name and works out its full path once, when the file-name part is first asked
 * for.
 */
#include "core/files/File.h"
#include "core/base/Except.h"
#include "core/files/Path.h"

CFile::CFile(bool writable, const wchar_t* name)
    : writable(writable), name(name), fullPath(nullptr), fileNamePart(nullptr) {
    if (!name)
        throw CNullPointerException();
}

CFile::~CFile() {
    delete[] fullPath;
}

const wchar_t* CFile::GetName() const {
    return name.Chars();
}

const wchar_t* CFile::GetFileName() const {
    // Testing fullPath, not fileNamePart, keeps a path without a file name from being resolved
    // again.
    if (!fullPath) {
        wchar_t* part = nullptr;
        GetFullPathCopy(GetName(), &fullPath, &part);
        fileNamePart = part;
    }
    return fileNamePart ? fileNamePart : L"";
}
