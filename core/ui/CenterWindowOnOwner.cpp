/*
 * Works out a position that centres one window on another, pulls it back into the allowed area and
 * moves the window there. CenteredPosition is plain arithmetic on rectangles; CenterWindowOnOwner
 * collects those rectangles from the system and leaves the window alone when one can't be read.
 */
#include "core/ui/CenterWindowOnOwner.h"

namespace {

LONG KeepInside(LONG position, LONG size, LONG areaStart, LONG areaEnd) {
    if (position + size > areaEnd)
        position = areaEnd - size;
    if (position < areaStart)
        position = areaStart;
    return position;
}

} // namespace

POINT CenteredPosition(const RECT& window, const RECT& owner, const RECT& area) {
    const LONG width = window.right - window.left, height = window.bottom - window.top;
    // For an owner from 100 to 500 and a width of 200, x is 100 + (400 - 200) / 2 = 200. A window
    // wider than its owner sticks out on both sides.
    const LONG x = owner.left + (owner.right - owner.left - width) / 2;
    const LONG y = owner.top + (owner.bottom - owner.top - height) / 2;
    return {KeepInside(x, width, area.left, area.right), KeepInside(y, height, area.top, area.bottom)};
}

void CenterWindowOnOwner(HWND window, HWND owner) {
    HWND reference = owner ? owner : GetDesktopWindow();
    RECT windowRect, ownerRect;
    if (!GetWindowRect(window, &windowRect) || !GetWindowRect(reference, &ownerRect))
        return;
    // The primary screen also remains the area when the monitor query fails.
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetSystemMetrics(SM_CMONITORS) >= 2) {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(reference, MONITOR_DEFAULTTONEAREST), &monitor))
            area = monitor.rcWork;
    }
    const POINT position = CenteredPosition(windowRect, ownerRect, area);
    SetWindowPos(window, nullptr, position.x, position.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}
