/*
 * Forwards each modal interaction to the Windows function behind it and selects the seam that
 * answers. ModalSeam prefers the calling thread's pointer and falls back to g_CurrentSeam, which
 * is never null because SetModalSeam turns null into g_RealSeam.
 */
#include "core/base/ModalSeam.h"
#include <mmsystem.h>

namespace {
CModalSeam g_RealSeam;
CModalSeam* g_CurrentSeam = &g_RealSeam;
// Null in every new thread, so a thread follows the program-wide seam until it installs its own.
thread_local CModalSeam* t_ThreadSeam = nullptr;
} // namespace

int CModalSeam::MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
    return ::MessageBoxW(owner, text, caption, flags);
}

BOOL CModalSeam::GetOpenFileName(OPENFILENAMEW* ofn) {
    return ::GetOpenFileNameW(ofn);
}

BOOL CModalSeam::GetSaveFileName(OPENFILENAMEW* ofn) {
    return ::GetSaveFileNameW(ofn);
}

DWORD CModalSeam::CommDlgExtendedError() {
    return ::CommDlgExtendedError();
}

HRESULT CModalSeam::PrintDlgEx(PRINTDLGEXW* pd) {
    return ::PrintDlgExW(pd);
}

INT_PTR CModalSeam::DialogBoxParam(HINSTANCE instance, const wchar_t* templateName, HWND owner, DLGPROC proc,
                                   LPARAM param) {
    return ::DialogBoxParamW(instance, templateName, owner, proc, param);
}

BOOL CModalSeam::PlaySound(const wchar_t* alias, DWORD flags) {
    return ::PlaySoundW(alias, nullptr, flags);
}

BOOL CModalSeam::ChooseFont(CHOOSEFONTW* choose) {
    return ::ChooseFontW(choose);
}

CModalSeam& ModalSeam() {
    return t_ThreadSeam ? *t_ThreadSeam : *g_CurrentSeam;
}

void SetModalSeam(CModalSeam* seam) {
    g_CurrentSeam = seam ? seam : &g_RealSeam;
}

CModalSeam* SetThreadModalSeam(CModalSeam* seam) {
    // Passing the returned pointer back later restores the earlier state, null included, so
    // installations can nest.
    CModalSeam* previous = t_ThreadSeam;
    t_ThreadSeam = seam;
    return previous;
}
