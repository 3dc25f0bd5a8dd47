#pragma once
#include <windows.h>
#include <commdlg.h>

// Every modal interaction of the program (message boxes, common dialogs, dialog boxes) and every
// system sound goes through the current seam, so that tests can script the answers and no test
// ever shows a real modal window.
class CModalSeam {
public:
    virtual ~CModalSeam() = default;
    virtual int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);
    virtual BOOL GetOpenFileName(OPENFILENAMEW* ofn);
    virtual BOOL GetSaveFileName(OPENFILENAMEW* ofn);
    // Why the last common dialog failed; 0 when the user cancelled it.
    virtual DWORD CommDlgExtendedError();
    virtual HRESULT PrintDlgEx(PRINTDLGEXW* pd);
    virtual INT_PTR DialogBoxParam(HINSTANCE instance, const wchar_t* templateName, HWND owner, DLGPROC proc,
                                   LPARAM param);
    virtual BOOL PlaySound(const wchar_t* alias, DWORD flags);
    virtual BOOL ChooseFont(CHOOSEFONTW* choose);
};

// The seam in force: the calling thread's own, else the program-wide one, which is the real one
// unless a test installed its own.
CModalSeam& ModalSeam();

// Installs a seam (borrowed: it must outlive its use); null restores the real one.
void SetModalSeam(CModalSeam* seam);

// Installs a seam for the calling thread alone, in front of the program-wide one (borrowed; null
// removes it); returns the one it replaces. A thread that must not show a window (the layout
// thread) answers its interactions this way.
CModalSeam* SetThreadModalSeam(CModalSeam* seam);
