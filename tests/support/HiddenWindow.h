#pragma once
#include <windows.h>

// A hidden top-level window of the class (registered on first use, with the procedure) on the
// calling thread, which receives the messages posted to it; the caller destroys it.
inline HWND CreateHiddenWindow(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}
