#pragma once
#include "core/win/HandleGuard.h"
#include "core/text/OwnedString.h"

// A named file. Files live on the stack of whoever opens them; parsers only borrow them.
class CFile {
public:
    // Copies the name; a null name throws CNullPointerException.
    CFile(bool writable, const wchar_t* name);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // The name as the opener gave it (borrowed).
    const wchar_t* GetName() const;
    // The file-name part of the full path, worked out on first use (borrowed; empty when the full
    // path has none).
    const wchar_t* GetFileName() const;
    bool IsWritable() const { return writable; }

protected:
    CCloseHandle handle;
    bool writable;
    COwnedString name;
    mutable wchar_t* fullPath;           // owned, null until first asked for
    mutable const wchar_t* fileNamePart; // points into fullPath
};
