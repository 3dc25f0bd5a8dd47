/*
 * Holds two plain flags, not counters, so one call clears each.
 */
#include "chardata/PageBusyFlags.h"

bool g_PageChangeBusy = false;
bool g_PageDrawBusy = false;

void EndPageChange() {
    g_PageChangeBusy = false;
}

void EndPageDraw() {
    g_PageDrawBusy = false;
}
