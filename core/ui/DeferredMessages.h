#pragma once
#include "core/base/ModalSeam.h"
#include "core/win/CriticalSection.h"
#include <string>
#include <vector>

// Message boxes that a thread without windows of its own (the layout thread) would have shown,
// kept for the user-interface thread to show. Both threads may use it at once.
class CDeferredMessages {
public:
    CDeferredMessages() = default;
    CDeferredMessages(const CDeferredMessages&) = delete;
    CDeferredMessages& operator=(const CDeferredMessages&) = delete;

    // The texts are copied; flags keep the box's icon.
    void Add(const wchar_t* text, const wchar_t* caption, UINT flags);
    int Count();
    // Shows every kept box, oldest first, with an OK button through the modal seam and forgets it;
    // returns the number shown. For the user-interface thread.
    int ShowAll(HWND owner);

private:
    struct Message {
        std::wstring text;
        std::wstring caption;
        UINT flags;
    };
    CCriticalSection lock;
    std::vector<Message> messages;
};

// While it lives, the interactions of the thread that made it are answered at once and every
// message box is kept in a CDeferredMessages. A box is answered so that the work goes on without
// changing anything on the user's behalf: Abort/Retry/Ignore with Retry (nothing is muted or
// suppressed for later loads), a question with No, Retry/Cancel and OK/Cancel with Cancel, any
// other box with OK. File, print, font and dialog boxes count as cancelled.
class CDeferringModalSeam : public CModalSeam {
public:
    // Borrowed; it must outlive the seam.
    explicit CDeferringModalSeam(CDeferredMessages& kept);
    ~CDeferringModalSeam() override;
    CDeferringModalSeam(const CDeferringModalSeam&) = delete;
    CDeferringModalSeam& operator=(const CDeferringModalSeam&) = delete;

    int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) override;
    BOOL GetOpenFileName(OPENFILENAMEW* ofn) override;
    BOOL GetSaveFileName(OPENFILENAMEW* ofn) override;
    DWORD CommDlgExtendedError() override { return 0; }
    HRESULT PrintDlgEx(PRINTDLGEXW* pd) override;
    INT_PTR DialogBoxParam(HINSTANCE instance, const wchar_t* templateName, HWND owner, DLGPROC proc,
                           LPARAM param) override;
    BOOL ChooseFont(CHOOSEFONTW* choose) override;

private:
    CDeferredMessages& kept;
    CModalSeam* previous; // the thread's seam before this one; null for none
};
