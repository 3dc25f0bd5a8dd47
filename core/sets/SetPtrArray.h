#pragma once
#include "core/sets/BitSet.h"

// An array of shared sets; every non-null item holds one reference.
class CSetPtrArray {
public:
    // n null items.
    explicit CSetPtrArray(int n = 0);
    // The same items, each with one more reference.
    CSetPtrArray(const CSetPtrArray& other);
    CSetPtrArray& operator=(const CSetPtrArray&) = delete;
    ~CSetPtrArray() { ReleaseAll(); }

    int GetCount() const { return count; }
    // The item (borrowed; null when empty or beyond the count).
    CBitSet* GetAt(int index) const { return index >= 0 && index < count ? items[index] : nullptr; }
    // True when the item exists and contains c.
    bool ContainsAt(int index, unsigned c) const;
    // n more null items.
    void Grow(int n);
    // Releases the item and stores set there, which takes over the caller's reference. An index
    // beyond the count throws and leaves the reference with the caller.
    void Replace(int index, CBitSet* set);
    // Releases every item; no items remain.
    void ReleaseAll();

private:
    CBitSet** items; // owned array; the sets are shared
    int count;
};
