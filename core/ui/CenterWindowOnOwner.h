#pragma once
#include <windows.h>

// Where a window goes when it is centred on its owner's rectangle and then kept inside the area (all
// rectangles in screen coordinates). The far edges are kept inside first, so that a window larger
// than the area keeps its top-left corner, and with it the caption, inside.
POINT CenteredPosition(const RECT& window, const RECT& owner, const RECT& area);

// Centres the window on its owner (null: the desktop), inside the screen, or with several monitors
// inside the work area of the monitor nearest to the owner. Every dialog calls it when it starts.
void CenterWindowOnOwner(HWND window, HWND owner);
