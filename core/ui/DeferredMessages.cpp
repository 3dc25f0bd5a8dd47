/*
 * Collects message boxes raised on one thread and shows them later on another. While a
 * CDeferringModalSeam is installed, its MessageBox passes the text to CDeferredMessages::Add and
 * returns an answer at once; ShowAll later empties the list. The lock guards the list alone and is
 * not held while a box is open.
 */
#include "core/ui/DeferredMessages.h"
#include "core/win/CriticalSectionLock.h"

void CDeferredMessages::Add(const wchar_t* text, const wchar_t* caption, UINT flags) {
    CCriticalSectionLock hold(lock.Get());
    // A std::wstring must not be built from null, so null becomes the empty text.
    messages.push_back({text ? text : L"", caption ? caption : L"", flags & MB_ICONMASK});
}

int CDeferredMessages::Count() {
    CCriticalSectionLock hold(lock.Get());
    return static_cast<int>(messages.size());
}

// Taken out under the lock and shown outside it, so that the other thread can go on keeping boxes
// while the user reads them.
int CDeferredMessages::ShowAll(HWND owner) {
    std::vector<Message> shown;
    {
        CCriticalSectionLock hold(lock.Get());
        // The swap leaves the list empty, so a message added while boxes are open waits for the
        // next call.
        shown.swap(messages);
    }
    for (const Message& message : shown)
        ModalSeam().MessageBox(owner, message.text.c_str(), message.caption.c_str(),
                               MB_OK | MB_TASKMODAL | message.flags);
    return static_cast<int>(shown.size());
}

// Nested seams must end in reverse order, on the thread that made them, for previous to be put
// back correctly.
CDeferringModalSeam::CDeferringModalSeam(CDeferredMessages& kept)
    : kept(kept), previous(SetThreadModalSeam(this)) {}

CDeferringModalSeam::~CDeferringModalSeam() {
    SetThreadModalSeam(previous);
}

int CDeferringModalSeam::MessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT flags) {
    kept.Add(text, caption, flags);
    switch (flags & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
        return IDRETRY;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    case MB_RETRYCANCEL:
    case MB_OKCANCEL:
    case MB_CANCELTRYCONTINUE:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

BOOL CDeferringModalSeam::GetOpenFileName(OPENFILENAMEW*) {
    return FALSE;
}

BOOL CDeferringModalSeam::GetSaveFileName(OPENFILENAMEW*) {
    return FALSE;
}

HRESULT CDeferringModalSeam::PrintDlgEx(PRINTDLGEXW* pd) {
    // PrintDlgEx reports a cancel in dwResultAction, with S_OK as its result.
    pd->dwResultAction = PD_RESULT_CANCEL;
    return S_OK;
}

INT_PTR CDeferringModalSeam::DialogBoxParam(HINSTANCE, const wchar_t*, HWND, DLGPROC, LPARAM) {
    return IDCANCEL;
}

BOOL CDeferringModalSeam::ChooseFont(CHOOSEFONTW*) {
    return FALSE;
}
