#pragma once
#include <windows.h>

// Locks a movable global memory block for its lifetime and unlocks it with GlobalUnlock. Get is
// null when the block is null or could not be locked.
template <typename T> class CGlobalUnlock {
public:
    explicit CGlobalUnlock(HGLOBAL block)
        : block(block), data(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
    ~CGlobalUnlock() {
        if (data)
            GlobalUnlock(block);
    }
    CGlobalUnlock(const CGlobalUnlock&) = delete;
    CGlobalUnlock& operator=(const CGlobalUnlock&) = delete;

    T* Get() const { return data; }
    T* operator->() const { return data; }

private:
    HGLOBAL block;
    T* data;
};
