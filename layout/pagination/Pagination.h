#pragma once
#include "layout/format/BookFormat.h"
#include <ctime>
#include <windows.h>

struct CItem;

// The message the layout run posts to the book window: wParam the pages kept so far, lParam
// MakeLayoutProgress(progress, blocks done); a last message with both 0 ends every run.
constexpr UINT kLayoutProgressMessage = WM_APP;
constexpr LPARAM MakeLayoutProgress(int progress, int blocks) {
    return static_cast<LPARAM>((static_cast<DWORD>(progress) << 16) | (static_cast<DWORD>(blocks) & 0xFFF));
}

// The budget that stands for the default of kDefaultLayoutBlocks blocks.
constexpr int kDefaultLayoutBudget = 0xFFFF;
constexpr int kDefaultLayoutBlocks = 5000;

// What one layout run works from.
struct LayoutStart {
    HINSTANCE module;   // whose strings the pages show
    HWND window;        // receives the progress; may be null
    CItem* cursor;      // the first item of the names list (borrowed)
    CBookFormat* book;  // the book's format, which the page makers keep (borrowed)
    CBookFormat layout; // a copy taken before the run: the user interface changes the book's own
    int budget;         // blocks at most; kDefaultLayoutBudget for the default
};

// 0 while a run may go on; raised with InterlockedIncrement to cancel it; 1 once the layout thread
// ended. The run reads it between pages and blocks.
extern volatile LONG g_LayoutStop;
// The window that receives the progress of the current run; null when none.
extern HWND g_LayoutNotifyWindow;
// The pages kept by the run so far, the final count once it ended.
extern volatile LONG g_LaidOutPageCount;
// Clock ticks of the last run.
extern std::clock_t g_LayoutDuration;

// Lays the book out: title pages, then for each block an optional blank page, its charts and its
// names-list pages, storing a page maker for each page kept and the block heads and index-tab
// sections as it goes, under g_FontTableLock for the whole run. Stops between pages while
// g_LayoutStop is not 0 (StartLayoutThread clears it for the run). Posts its progress and, on every way out,
// (0, 0) after leaving the lock. Answers the pages kept (0 without a font table). A CExcept of a page goes on
// to the caller, the tables keeping what was stored.
int PaginateBook(LayoutStart& start);
