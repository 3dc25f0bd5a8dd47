/*
 * Keeps page changes and drawing apart: a change raises its own flag before it looks at the
 * drawing flag.
 */
#include "layout/book/PageBusyFlags.h"
#include <windows.h>

bool g_PageChangeBusy = false;
bool g_PageDrawBusy = false;
int g_SkippedDrawCount = 0;

namespace {

constexpr int kDrawWaits = 25;
constexpr DWORD kDrawWaitMs = 10;

} // namespace

bool BeginModelRebuild() {
    g_PageChangeBusy = true;
    for (int wait = 0; g_PageDrawBusy && wait < kDrawWaits; ++wait)
        Sleep(kDrawWaitMs);
    // Tested again because the loop also ends when its waits run out.
    if (g_PageDrawBusy)
        g_PageChangeBusy = false;
    return g_PageChangeBusy;
}

void EndPageChange() {
    g_PageChangeBusy = false;
}

void EndPageDraw() {
    g_PageDrawBusy = false;
}
