/*
 * Tests that the two section holders enter a critical section, report ownership and leave it at
 * scope end. Since a thread can re-enter a section it already owns, every check of exclusion
 * involves a second thread: OtherHolder keeps the section busy, and FreeForOtherThreads probes it
 * from a fresh thread. Two events order the steps, one saying that the section is taken and one
 * telling the holder to let go.
 */
#include "core/win/CriticalSectionLock.h"
#include <gtest/gtest.h>

namespace {

struct Section {
    Section() { InitializeCriticalSection(&cs); }
    ~Section() { DeleteCriticalSection(&cs); }
    CRITICAL_SECTION cs;
};

// Holds the section on another thread until released.
struct OtherHolder {
    // The thread is created last, after both events, because Run uses them through this object.
    // The wait then keeps the constructor from returning before the section is really held.
    explicit OtherHolder(CRITICAL_SECTION* section)
        : section(section), held(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          release(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          thread(CreateThread(nullptr, 0, Run, this, 0, nullptr)) {
        WaitForSingleObject(held, INFINITE);
    }
    ~OtherHolder() {
        Release();
        CloseHandle(thread);
        CloseHandle(release);
        CloseHandle(held);
    }
    // May be called twice, as when a test releases early and the destructor follows: the
    // manual-reset event stays set and an ended thread stays signalled, so the second wait returns
    // at once.
    void Release() {
        SetEvent(release);
        WaitForSingleObject(thread, INFINITE);
    }
    static DWORD WINAPI Run(void* self) {
        auto* holder = static_cast<OtherHolder*>(self);
        // Ends with Run, so by the time Release has seen the thread finish, the section is free.
        CCriticalSectionLock lock(holder->section);
        SetEvent(holder->held);
        WaitForSingleObject(holder->release, INFINITE);
        return 0;
    }
    CRITICAL_SECTION* section;
    HANDLE held;
    HANDLE release;
    HANDLE thread;
};

DWORD WINAPI TryOnce(void* section) {
    if (!TryEnterCriticalSection(static_cast<CRITICAL_SECTION*>(section)))
        return FALSE;
    LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(section));
    return TRUE;
}

// Critical sections are recursive, so only another thread can tell whether one is held.
bool FreeForOtherThreads(CRITICAL_SECTION* section) {
    HANDLE thread = CreateThread(nullptr, 0, TryOnce, section, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD result = FALSE;
    // The exit code carries TryOnce's answer, so it is read after the wait; before that it would
    // be STILL_ACTIVE.
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return result == TRUE;
}

} // namespace

TEST(CriticalSectionLock, ATryLockSkipsWhileAnotherThreadHoldsTheSection) {
    Section section;
    OtherHolder other(&section.cs);
    {
        CCriticalSectionTryLock lock(&section.cs);
        EXPECT_FALSE(lock.IsOwned());
        EXPECT_FALSE(lock.RetryEnter(2));
    }
    other.Release();
    CCriticalSectionTryLock lock(&section.cs);
    EXPECT_TRUE(lock.IsOwned());
    EXPECT_TRUE(lock.RetryEnter(25));
}

TEST(CriticalSectionLock, RetryEnterTakesTheSectionOnceItIsFree) {
    Section section;
    auto* other = new OtherHolder(&section.cs);
    CCriticalSectionTryLock lock(&section.cs);
    ASSERT_FALSE(lock.IsOwned());
    // Deleting the holder waits for its thread, so one retry is enough below.
    delete other;
    EXPECT_TRUE(lock.RetryEnter(1));
}

TEST(CriticalSectionLock, TheHoldersLeaveTheSectionWhenTheyEnd) {
    Section section;
    {
        CCriticalSectionLock lock(&section.cs);
        EXPECT_FALSE(FreeForOtherThreads(&section.cs));
    }
    EXPECT_TRUE(FreeForOtherThreads(&section.cs));
    {
        CCriticalSectionTryLock lock(&section.cs);
        EXPECT_FALSE(FreeForOtherThreads(&section.cs));
    }
    EXPECT_TRUE(FreeForOtherThreads(&section.cs));
}
