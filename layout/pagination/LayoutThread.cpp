#include "layout/pagination/LayoutThread.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/base/Except.h"
#include "layout/makers/PageMakerTable.h"
#include <memory>
#include <process.h>

HANDLE g_LayoutThread = nullptr;

namespace {

constexpr DWORD kStartWaitMs = 5000;
constexpr DWORD kStopWaitMs = 2500;

void CloseFinishedThread() {
    CloseHandle(g_LayoutThread);
    g_LayoutThread = nullptr;
}

// Dispatches the messages the user interface receives meanwhile until the run has made its first
// page, the thread ended or no message came for kStartWaitMs.
void PumpUntilFirstPage() {
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The main loop must still see it, or the program would not end.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            DispatchMessageW(&message);
        }
        Sleep(0);
        HANDLE thread = g_LayoutThread;
        DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, kStartWaitMs, QS_POSTMESSAGE);
        if (wait == WAIT_OBJECT_0) {
            CloseFinishedThread();
            return;
        }
        if (wait != WAIT_OBJECT_0 + 1 || GetPageMaker(0))
            return;
    }
}

} // namespace

bool IsLayoutThreadRunning() {
    return g_LayoutThread && WaitForSingleObject(g_LayoutThread, 0) == WAIT_TIMEOUT;
}

bool StartLayoutThread(HINSTANCE module, HWND window, CItem* cursor, CBookFormat* format) {
    if (g_LayoutThread) {
        // Clearing the stop flag of a run that has not stopped would let two runs write the tables.
        if (IsLayoutThreadRunning())
            return false;
        CloseFinishedThread();
    }
    // The run only reads the Unihan data; loading them there would race the user interface.
    if (format->UsesMultiColumnHan())
        EnsureUnihanLoaded();
    std::unique_ptr<LayoutStart> start(
        new LayoutStart{module, window, cursor, format, *format, kDefaultLayoutBudget});
    InterlockedExchange(&g_LayoutStop, 0);
    uintptr_t thread = _beginthreadex(nullptr, 0, LayoutThreadProc, start.get(), 0, nullptr);
    if (!thread) {
        InterlockedExchange(&g_LayoutStop, 1);
        return false;
    }
    start.release();
    g_LayoutThread = reinterpret_cast<HANDLE>(thread);
    PumpUntilFirstPage();
    return true;
}

bool StopLayoutThread() {
    if (!g_LayoutThread)
        return true;
    if (IsLayoutThreadRunning()) {
        InterlockedIncrement(&g_LayoutStop);
        if (WaitForSingleObject(g_LayoutThread, kStopWaitMs) == WAIT_TIMEOUT)
            return false;
    }
    CloseFinishedThread();
    return true;
}

unsigned __stdcall LayoutThreadProc(void* record) {
    std::unique_ptr<LayoutStart> start(static_cast<LayoutStart*>(record));
    int pages = 0;
    try {
        try {
            pages = PaginateBook(*start);
        } catch (const CExcept& e) {
            e.Report(nullptr);
        }
    } catch (...) {
        // Only a CExcept has a report; the tables keep what was stored.
    }
    start.reset();
    InterlockedExchange(&g_LayoutStop, 1);
    return kLayoutExitBase + static_cast<unsigned>(pages);
}
