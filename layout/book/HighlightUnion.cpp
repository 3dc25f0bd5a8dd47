/*
 * Merges the highlight sets and keeps the result for as long as the slots hold the same sets. Get
 * compares them with the remembered sources and, on a difference, drops everything before building
 * anew.
 */
#include "layout/book/HighlightUnion.h"
#include "core/sets/SetAlgebra.h"

void CHighlightUnion::Drop() {
    ReleaseSet(combined);
    combined = nullptr;
    for (CBitSet*& source : sources) {
        ReleaseSet(source);
        source = nullptr;
    }
}

bool CHighlightUnion::MatchesSlots() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (sources[i] != g_SetSlots.GetAt(kFirstSlot + i))
            return false;
    // A null union never matches, so a build that failed is tried again at the next call.
    return combined != nullptr;
}

CBitSet* CHighlightUnion::Get() {
    CBitSet* present[kSlotCount];
    int count = 0;
    for (int i = 0; i < kSlotCount; ++i)
        if (CBitSet* set = g_SetSlots.GetAt(kFirstSlot + i))
            present[count++] = set;
    if (count < 2) {
        Drop();
        return count ? present[0] : nullptr;
    }
    if (MatchesSlots())
        return combined;
    Drop();
    present[0]->AddReference();
    combined = FlattenSet(present[0]);
    for (int i = 1; i < count; ++i)
        UnionInto(present[i], combined);
    for (int i = 0; i < kSlotCount; ++i) {
        // Recorded by slot, with null for an empty one, so filling or emptying a slot also counts
        // as a change.
        sources[i] = g_SetSlots.GetAt(kFirstSlot + i);
        if (sources[i])
            sources[i]->AddReference();
    }
    return combined;
}
