#pragma once
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"

// The union of the four highlight sets of g_SetSlots, rebuilt only when a slot changed. A slot is
// told changed by the set it holds; the cache keeps a reference to each set it was built from, so a
// replaced set cannot be freed and its address handed to the replacement while the cache compares.
class CHighlightUnion {
public:
    static constexpr int kFirstSlot = SetSlot::Highlight1;
    static constexpr int kSlotCount = 4;

    CHighlightUnion() = default;
    ~CHighlightUnion() { Drop(); }
    CHighlightUnion(const CHighlightUnion&) = delete;
    CHighlightUnion& operator=(const CHighlightUnion&) = delete;

    // Borrowed until the next call or the next change of a slot: null without a highlight set, the
    // slot's own set when only one is present, else the cached union. Null when the union cannot be
    // built.
    CBitSet* Get();
    // Releases the union and the references to the slots' sets.
    void Drop();

private:
    bool MatchesSlots() const;

    CBitSet* combined = nullptr;       // one reference
    CBitSet* sources[kSlotCount] = {}; // one reference each: the sets the union was built from
};
