#pragma once
#include <windows.h>

// Shows the wait cursor for its lifetime and then puts back the cursor that was there before.
class CWaitCursor {
public:
    CWaitCursor() : previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { SetCursor(previous); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR previous; // shared system cursor, not released
};
