#pragma once
#include "core/base/ModalSeam.h"
#include <cstdio>

// The modal seam of the benchmarks: a report is printed to the error output, and a parse report is
// answered Abort, which ends the load.
class CPrintingSeam : public CModalSeam {
public:
    int MessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT flags) override {
        fwprintf(stderr, L"%ls: %ls\n", caption ? caption : L"", text ? text : L"");
        return (flags & MB_TYPEMASK) == MB_ABORTRETRYIGNORE ? IDABORT : IDOK;
    }
};
