#pragma once
#include <windows.h>

// Holds a critical section for its lifetime.
class CCriticalSectionLock {
public:
    // section is borrowed.
    explicit CCriticalSectionLock(CRITICAL_SECTION* section) : section(section) {
        EnterCriticalSection(section);
    }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;
    ~CCriticalSectionLock() { LeaveCriticalSection(section); }

private:
    CRITICAL_SECTION* section;
};

// Tries a critical section so that the user interface never blocks behind a running layout; the
// caller skips the guarded work while it does not own the section.
class CCriticalSectionTryLock {
public:
    // Tries once; section is borrowed.
    explicit CCriticalSectionTryLock(CRITICAL_SECTION* section)
        : section(section), owned(TryEnterCriticalSection(section) != FALSE) {}
    CCriticalSectionTryLock(const CCriticalSectionTryLock&) = delete;
    CCriticalSectionTryLock& operator=(const CCriticalSectionTryLock&) = delete;
    ~CCriticalSectionTryLock() {
        if (owned)
            LeaveCriticalSection(section);
    }

    // While not owned, waits 10 ms and tries again, at most tries times; returns whether owned.
    bool RetryEnter(int tries);
    bool IsOwned() const { return owned; }

private:
    CRITICAL_SECTION* section;
    bool owned;
};
