#pragma once
#include <windows.h>

// Owns one handle and releases it with one release call when it goes out of scope. A guard is
// named after its release call (CCloseHandle, CUnmapViewOfFile); it cannot be copied, only handed
// over with Release and Reset.
template <typename Handle, auto ReleaseCall> class CHandleGuard {
public:
    CHandleGuard() : handle(nullptr) {}
    // Takes ownership of the handle; null and INVALID_HANDLE_VALUE mean none.
    explicit CHandleGuard(Handle held) : handle(held) {}
    ~CHandleGuard() { Reset(); }
    CHandleGuard(const CHandleGuard&) = delete;
    CHandleGuard& operator=(const CHandleGuard&) = delete;

    Handle Get() const { return handle; }
    // CreateFileW fails with INVALID_HANDLE_VALUE, the mapping calls with null.
    bool IsValid() const { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

    // Releases the handle held and takes ownership of the new one.
    void Reset(Handle held = nullptr) {
        if (IsValid())
            ReleaseCall(handle);
        handle = held;
    }

    // Hands the handle to the caller, who releases it.
    Handle Release() {
        Handle held = handle;
        handle = nullptr;
        return held;
    }

private:
    Handle handle;
};

using CCloseHandle = CHandleGuard<HANDLE, CloseHandle>;
using CUnmapViewOfFile = CHandleGuard<void*, UnmapViewOfFile>;
// A search of FindFirstFileW.
using CFindClose = CHandleGuard<HANDLE, FindClose>;
using CGlobalFree = CHandleGuard<HGLOBAL, GlobalFree>;
using CDeleteDC = CHandleGuard<HDC, DeleteDC>;
