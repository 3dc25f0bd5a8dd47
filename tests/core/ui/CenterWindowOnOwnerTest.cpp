/*
 * Checks where a window is put when it is centred on its owner and kept inside an area of the
 * screen. The arithmetic is tested on plain rectangles, with no windows needed, and then once
 * through the real call on two windows.
 */
#include "core/ui/CenterWindowOnOwner.h"
#include <gtest/gtest.h>

namespace {

struct CentringCase {
    const char* name;
    RECT window;
    RECT owner;
    RECT area;
    POINT expected;
};

TEST(CenterWindowOnOwner, CentredPositionStaysInsideTheArea) {
    const RECT screen = {0, 0, 1024, 768};
    const RECT secondMonitor = {1024, 0, 2048, 768};
    // The window is offset by half the size difference and then pushed into the area. In the first
    // case x is 100 + (600 - 400) / 2 = 200; in the second (600 - 401) / 2 gives 99.
    const CentringCase cases[] = {
        {"centred on the owner", {0, 0, 400, 300}, {100, 100, 700, 500}, screen, {200, 150}},
        {"odd differences round toward the owner's corner",
         {0, 0, 401, 301},
         {0, 0, 600, 400},
         screen,
         {99, 49}},
        {"owner at the right edge", {0, 0, 400, 300}, {824, 0, 1024, 300}, screen, {624, 0}},
        {"owner past the bottom left", {0, 0, 400, 300}, {-300, 700, 0, 900}, screen, {0, 468}},
        {"owner at the right edge of a second monitor",
         {0, 0, 400, 300},
         {1900, 100, 2048, 300},
         secondMonitor,
         {1648, 50}},
        {"owner at the left edge of a second monitor",
         {0, 0, 400, 300},
         {1024, 100, 1124, 300},
         secondMonitor,
         {1024, 50}},
        {"larger than the area keeps its top-left inside",
         {0, 0, 1200, 900},
         {0, 0, 1024, 768},
         screen,
         {0, 0}},
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(c.name);
        POINT position = CenteredPosition(c.window, c.owner, c.area);
        EXPECT_EQ(position.x, c.expected.x);
        EXPECT_EQ(position.y, c.expected.y);
    }
}

TEST(CenterWindowOnOwner, MovesARealWindowInsideTheScreen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    // The expected edge is that of the primary screen, so the test needs a single monitor.
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, width - 200, 0, 200, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND dialog =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 100, owner, nullptr, nullptr, nullptr);
    CenterWindowOnOwner(dialog, owner);
    RECT placed;
    GetWindowRect(dialog, &placed);
    // Centred, the 400-wide dialog would start at width - 300 and stick out by 100, so it is moved
    // left. Vertically (300 - 100) / 2 gives 100.
    EXPECT_EQ(placed.right, width);
    EXPECT_EQ(placed.top, 100);
    EXPECT_EQ(placed.right - placed.left, 400);
    // Destroying the owner also destroys the dialog it owns.
    DestroyWindow(owner);
}

} // namespace
