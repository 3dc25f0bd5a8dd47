#pragma once

// Set while the current page is being changed or its data reloaded, and while it is being drawn;
// written by the user-interface thread only, so that a paint dispatched by a nested message loop
// does not draw a page that is half replaced.
extern bool g_PageChangeBusy;
extern bool g_PageDrawBusy;

// Clear the flags; a load that fails leaves through them.
void EndPageChange();
void EndPageDraw();
