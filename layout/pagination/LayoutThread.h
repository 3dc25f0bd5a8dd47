#pragma once
#include "layout/pagination/Pagination.h"
#include <windows.h>

// The one background thread that lays out a names-list book (PaginateBook). The user interface
// starts and stops it; the thread reaches the user interface only by posting its progress.

// The running or finished layout thread that nobody has closed yet; null when none. Written only
// by the user-interface thread.
extern HANDLE g_LayoutThread;

// The exit codes of the layout thread: kLayoutExitBase + the pages kept. They never equal
// STILL_ACTIVE, so that GetExitCodeThread tells a finished run from a running one.
constexpr DWORD kLayoutExitBase = 0x10000;

// Lays the book out on a new thread: from cursor (the first item of the list, borrowed) on a copy of
// the format taken now, the page makers pointing at format itself (borrowed, outliving the tables),
// the progress posted to window. The Unihan data that the Han pages read are loaded here, on the
// calling thread, before the run starts. Then dispatches the waiting messages until the first page
// exists or the thread ends, waiting at most 5 seconds at a time; a WM_QUIT met there is posted
// again for the main loop. False, starting nothing, while an earlier thread still runs (stop it
// first) or when no thread can be started.
bool StartLayoutThread(HINSTANCE module, HWND window, CItem* cursor, CBookFormat* format);

// Asks a running thread to stop and waits for it at most 2500 ms. True when no thread is left (its
// handle closed); false when it still runs, keeping the handle.
bool StopLayoutThread();

// Whether a layout thread is running.
bool IsLayoutThreadRunning();

// The thread procedure: takes the start record (a LayoutStart made with new), runs PaginateBook,
// reports a CExcept with no owner window, sets g_LayoutStop to 1 and answers its exit code.
unsigned __stdcall LayoutThreadProc(void* start);
