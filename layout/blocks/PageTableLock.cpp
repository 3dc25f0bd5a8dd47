#include "layout/blocks/PageTableLock.h"

// A plain record without constructor: it is zero before any static object is built, and only the
// counted initialiser below makes it a critical section.
CRITICAL_SECTION g_PageTableLock;

namespace {
// Zero before any dynamic initialisation; static construction and destruction run on one thread.
int initialisers = 0;
} // namespace

CPageTableLockInit::CPageTableLockInit() {
    if (initialisers++ == 0)
        InitializeCriticalSection(&g_PageTableLock);
}

CPageTableLockInit::~CPageTableLockInit() {
    if (--initialisers == 0)
        DeleteCriticalSection(&g_PageTableLock);
}
