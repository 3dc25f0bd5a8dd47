#pragma once

// Holds one reference to a shared object (a set, a property, a font) and drops it with Release when
// it goes out of scope, also when the code between throws. It cannot be copied; Detach hands the
// reference on to the caller.
template <class T> class CReleaseReference {
public:
    // Takes over the caller's reference; null holds nothing.
    explicit CReleaseReference(T* held = nullptr) : held(held) {}
    ~CReleaseReference() { Reset(); }
    CReleaseReference(const CReleaseReference&) = delete;
    CReleaseReference& operator=(const CReleaseReference&) = delete;

    T* Get() const { return held; }
    T* operator->() const { return held; }
    T& operator*() const { return *held; }

    // Drops the reference held and takes over the new one.
    void Reset(T* other = nullptr) {
        T* old = held;
        held = other;
        if (old)
            old->Release();
    }

    // Hands the reference held to the caller, who releases it.
    T* Detach() {
        T* out = held;
        held = nullptr;
        return out;
    }

private:
    T* held;
};
