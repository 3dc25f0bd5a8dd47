/*
 * Repeats the stop request until the layout run ends or the user declines to wait any longer.
 */
#include "layout/loading/LayoutStop.h"
#include "core/base/Messages.h"
#include "layout/pagination/LayoutThread.h"
#include "resources/ResourceIds.h"

bool StopLayoutThreadAsking(HWND owner) {
    while (!StopLayoutThread()) {
        if (ShowMessageId(owner, IDS_LAYOUT_STOP_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    return true;
}
