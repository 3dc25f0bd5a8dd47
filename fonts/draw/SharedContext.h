#pragma once
#include "fonts/draw/DrawContext.h"
#include <windows.h>

// The program-wide contexts that code without a window of its own borrows: the reference context
// (on the printer's DC, or the desktop window's when no printer is installed) that pages are laid
// out on, the window context (on the DC of the window its first user gives, the main view window)
// and the screen context (on the desktop window's DC). Each is created on its first acquisition and
// closed and deleted when its last use is given back.
//
// The user-interface thread and the layout thread both use them, and a DC serves one thread at a
// time: a use holds the context's lock from its acquisition to its release, both on the same thread
// (ReleaseDC must run on the thread that called GetDC). Uses nest on that thread; another thread's
// acquisition waits until the last use is given back, and then makes a new context. So while holding
// a use, wait for no other lock (g_FontTableLock) and no other thread.
//
// Read these only while holding a use of them; null while there is none.
extern CDrawContext* g_ReferenceContext;
extern CWindowDrawContext* g_WindowContext;
extern CWindowDrawContext* g_ScreenContext;

// Adds a use of the reference context, creating it with the shared printer on first use; borrowed.
// Errors other than a missing printer are thrown (and no use is added).
CDrawContext* AcquireReferenceContext();
void ReleaseReferenceContext();
// Adds a use of the window context, creating it on GetDC(window) on first use (a later call with
// another window gets the existing context); borrowed.
CWindowDrawContext* AcquireWindowContext(HWND window);
// Adds a use of the screen context; borrowed.
CWindowDrawContext* AcquireScreenContext();
// Gives one use of the window context (window not null) or the screen context (null) back. A release
// without a use of its own does nothing.
void ReleaseSharedContext(HWND window);

// One use of the window context (window not null) or of the screen context (null), given back when
// the guard ends.
class CSharedContextUse {
public:
    explicit CSharedContextUse(HWND window = nullptr)
        : window(window), context(window ? AcquireWindowContext(window) : AcquireScreenContext()) {}
    ~CSharedContextUse() { ReleaseSharedContext(window); }
    CSharedContextUse(const CSharedContextUse&) = delete;
    CSharedContextUse& operator=(const CSharedContextUse&) = delete;

    CWindowDrawContext& Context() const { return *context; }

private:
    HWND window;
    CWindowDrawContext* context; // borrowed
};

// One use of the reference context, given back when the guard ends.
class CReferenceContextUse {
public:
    CReferenceContextUse() : context(AcquireReferenceContext()) {}
    ~CReferenceContextUse() { ReleaseReferenceContext(); }
    CReferenceContextUse(const CReferenceContextUse&) = delete;
    CReferenceContextUse& operator=(const CReferenceContextUse&) = delete;

    CDrawContext& Context() const { return *context; }

private:
    CDrawContext* context; // borrowed
};
