#pragma once
#include "layout/blocks/PageTableLock.h"
#include <atomic>
#include <thread>

// Holds g_PageTableLock on a thread of its own for as long as it lives, as a layout step does.
class CPageTableLockHolder {
public:
    CPageTableLockHolder()
        : thread([this] {
              CCriticalSectionLock lock(&g_PageTableLock);
              held = true;
              while (!done)
                  Sleep(1);
          }) {
        while (!held)
            Sleep(1);
    }
    ~CPageTableLockHolder() {
        done = true;
        thread.join();
    }
    CPageTableLockHolder(const CPageTableLockHolder&) = delete;
    CPageTableLockHolder& operator=(const CPageTableLockHolder&) = delete;

private:
    std::atomic<bool> held{false}, done{false};
    std::thread thread;
};
