/*
 * Shares three drawing contexts between threads by pairing each with a lock and a count of uses in
 * a CSharedSlot. Acquire enters the lock and stays inside it, creating the context if there is
 * none; Release undoes one such entry and deletes the context with the last use. A slot refers to
 * its global pointer, so the global changes with it.
 */
#include "fonts/draw/SharedContext.h"
#include "core/win/CriticalSection.h"
#include "core/win/CriticalSectionLock.h"
#include <memory>

CDrawContext* g_ReferenceContext = nullptr;
CWindowDrawContext* g_WindowContext = nullptr;
CWindowDrawContext* g_ScreenContext = nullptr;

namespace {

// The lock and use count of one shared context. Holding a use means being inside the lock once more,
// so the count only changes on the thread that holds the lock.
template <class Context> class CSharedSlot {
public:
    explicit CSharedSlot(Context*& context) : context(context), uses(0) {}

    template <class Create> Context* Acquire(Create create) {
        EnterCriticalSection(lock.Get());
        try {
            // A context whose setup throws is freed by its unique_ptr before it reaches the
            // global; the catch then leaves the lock, and no use is counted.
            if (!context)
                context = create().release();
        } catch (...) {
            LeaveCriticalSection(lock.Get());
            throw;
        }
        ++uses;
        return context;
    }

    void Release() {
        // Waits while another thread holds a use. With two nested uses the lock is held twice:
        // this entry makes three, the explicit leave two, and the end of hold one.
        CCriticalSectionLock hold(lock.Get());
        if (uses == 0)
            return;
        if (--uses == 0) {
            // CDrawContext has no virtual destructor, so a slot must be typed with the very class
            // its create function makes. The lock is still held here, so no other thread can
            // acquire the dying context.
            delete context;
            context = nullptr;
        }
        // The hold the acquisition took.
        LeaveCriticalSection(lock.Get());
    }

private:
    CCriticalSection lock;
    Context*& context;
    int uses;
};

CSharedSlot<CDrawContext>& ReferenceSlot() {
    // Built on the first call, so the lock is ready whatever the order of static initialisation.
    static CSharedSlot<CDrawContext> slot(g_ReferenceContext);
    return slot;
}

CSharedSlot<CWindowDrawContext>& WindowSlot() {
    static CSharedSlot<CWindowDrawContext> slot(g_WindowContext);
    return slot;
}

CSharedSlot<CWindowDrawContext>& ScreenSlot() {
    static CSharedSlot<CWindowDrawContext> slot(g_ScreenContext);
    return slot;
}

} // namespace

CDrawContext* AcquireReferenceContext() {
    return ReferenceSlot().Acquire([] {
        auto context = std::make_unique<CDrawContext>();
        context->AttachReferenceDC(GetDesktopWindow());
        return context;
    });
}

void ReleaseReferenceContext() {
    ReferenceSlot().Release();
}

CWindowDrawContext* AcquireWindowContext(HWND window) {
    return WindowSlot().Acquire([window] { return std::make_unique<CWindowDrawContext>(window); });
}

CWindowDrawContext* AcquireScreenContext() {
    return ScreenSlot().Acquire([] { return std::make_unique<CWindowDrawContext>(GetDesktopWindow()); });
}

void ReleaseSharedContext(HWND window) {
    if (window)
        WindowSlot().Release();
    else
        ScreenSlot().Release();
}
