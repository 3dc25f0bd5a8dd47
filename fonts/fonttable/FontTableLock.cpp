/*
 * Defines the one lock that guards the table's font replacements.
 */
#include "fonts/fonttable/FontTableLock.h"

CCriticalSection g_FontTableLock;
