/*
 * Polls for a bounded time instead of blocking; once owned, the section is not entered again,
 * matching the destructor's single leave.
 */
#include "core/win/CriticalSectionLock.h"

bool CCriticalSectionTryLock::RetryEnter(int tries) {
    for (int i = 0; i < tries && !owned; ++i) {
        Sleep(10);
        owned = TryEnterCriticalSection(section) != FALSE;
    }
    return owned;
}
