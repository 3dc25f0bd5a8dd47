#pragma once
#include <windows.h>
#include <string>

// Owns a file by its path and deletes it when it goes out of scope, unless Release hands the file on.
// The file must be closed by then: a file opened without FILE_SHARE_DELETE cannot be deleted.
class CDeleteFile {
public:
    CDeleteFile() = default;
    ~CDeleteFile() { Reset(); }
    CDeleteFile(const CDeleteFile&) = delete;
    CDeleteFile& operator=(const CDeleteFile&) = delete;

    // Borrowed; empty when none is held.
    const wchar_t* Get() const { return path.c_str(); }

    // Deletes the file held and takes ownership of the one named (null: none).
    void Reset(const wchar_t* newPath = nullptr) {
        if (!path.empty())
            DeleteFileW(path.c_str());
        path = newPath ? newPath : L"";
    }

    // The file is no longer deleted.
    void Release() { path.clear(); }

private:
    std::wstring path;
};
