#pragma once
#include <windows.h>

// Owns a critical section: initialised at construction, deleted with DeleteCriticalSection when it
// goes out of scope. Lock it with CCriticalSectionLock.
class CCriticalSection {
public:
    CCriticalSection() { InitializeCriticalSection(&section); }
    ~CCriticalSection() { DeleteCriticalSection(&section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    CRITICAL_SECTION* Get() { return &section; }

private:
    CRITICAL_SECTION section;
};
