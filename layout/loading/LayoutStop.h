#pragma once
#include <windows.h>

// Stops the layout run before data it reads are replaced. While it does not stop within the wait
// of StopLayoutThread the user is asked (IDS_LAYOUT_STOP_QUESTION, owned by owner) whether to keep
// waiting; Yes asks the run again and waits again. True when no run is left; false when the user
// answered No while it still runs, and the caller then keeps every datum the run may read.
bool StopLayoutThreadAsking(HWND owner);
