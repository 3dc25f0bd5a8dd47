#pragma once
#include "core/files/Path.h"

// Keeps the current directory of the process and puts it back when it goes out of scope, so that a
// folder set for a while is left on every exit, a thrown one included.
class CSavedCurrentDir {
public:
    CSavedCurrentDir() : saved(GetCurrentDir(folder)) {}
    ~CSavedCurrentDir() {
        if (saved)
            SetCurrentDirectoryW(folder.Chars());
    }
    CSavedCurrentDir(const CSavedCurrentDir&) = delete;
    CSavedCurrentDir& operator=(const CSavedCurrentDir&) = delete;

private:
    CRefString folder;
    bool saved;
};
