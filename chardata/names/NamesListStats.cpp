/*
 * Holds the load and layout counters and clears both records together.
 */
#include "chardata/names/NamesListStats.h"

NamesListStats g_NamesListStats = {};
LayoutTimings g_LayoutTimings = {};

void ResetStatistics() {
    g_NamesListStats = {};
    g_LayoutTimings = {};
}
