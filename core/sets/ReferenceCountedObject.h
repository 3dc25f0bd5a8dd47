#pragma once
#include <windows.h>

// The base of every object shared by reference. The creator holds the first reference; the layout
// thread takes and drops references to shared objects, so the count changes with interlocked
// operations. The object deletes itself when the last reference goes.
class CReferenceCountedObject {
public:
    CReferenceCountedObject() : refCount(1) {}
    // A copy is a new object: it starts with its creator's one reference.
    CReferenceCountedObject(const CReferenceCountedObject&) : refCount(1) {}
    CReferenceCountedObject& operator=(const CReferenceCountedObject&) { return *this; }
    virtual ~CReferenceCountedObject() = default;

    // Takes one more reference; returns the new count.
    LONG AddReference() { return InterlockedIncrement(&refCount); }
    // Drops one reference and deletes the object at 0; returns the new count.
    LONG Release();
    LONG GetReferenceCount() const { return refCount; }

private:
    volatile LONG refCount;
};

// Drops the reference the holder holds (if any) and empties the holder; returns the new count, 0 for
// an empty holder.
template <class T> LONG ReleaseReference(T*& holder) {
    if (!holder)
        return 0;
    LONG left = holder->Release();
    holder = nullptr;
    return left;
}
