#pragma once
#include "core/win/CriticalSection.h"

// Keeps the fonts of the table from being replaced while they are used: the layout thread holds it
// for a whole run, the user interface while it replaces fonts. Recursive (a critical section), so an
// operation may call another that takes it too. Take it before a use of a shared drawing context,
// never while holding one.
extern CCriticalSection g_FontTableLock;
