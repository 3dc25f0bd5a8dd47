#pragma once
#include "core/sets/SetPtrArray.h"

// The slots of g_SetSlots.
struct SetSlot {
    enum Value {
        NotInNamesList = 0, // code points the loaded names list does not define
        CombiningMarks = 1, // shown on a dotted circle
        CombiningRtl = 2,
        Highlight1 = 3,
        Highlight2 = 4,
        Highlight3 = 5,
        Highlight4 = 6,
        Controls = 7,
        NonspacingMarks = 8,
        SpacingMarks = 9,
        EnclosingMarks = 10,
        CanonicalDecomposable = 11,
        BidiMirrored = 12,
        DefaultIgnorable = 13,
        StandardizedVariants = 14,
        VariationBases = 15,
        AlternateGlyphBases = 16,
        MissingInMainFont = 17,
        MissingVariationGlyphs = 18,
        MissingIdeographs = 19,
        Count = 20
    };
};

// The program-wide shared sets, one reference per filled slot. A stored set is never changed; a new
// set replaces it, and replacing releases the old one, so a pointer from GetAt is only borrowed.
// Who may replace: the interface thread, while loading data files (project load, names list,
// properties, highlight sets), and only while no layout run is under way — the book model stops the
// layout thread before it reloads data and starts a new run afterwards. A layout run therefore
// reads the slots without a lock and without references. Code that keeps a set beyond the call it
// reads it in (a page, an entry, a cache) takes its own reference with AddReference while it is
// still borrowed and releases it when done; a replacement then frees only the slot's reference.
extern CSetPtrArray g_SetSlots;

// Releases what the slot held and stores set there, which takes over the caller's reference.
void StoreInSetSlot(CBitSet* set, int slot);
// True when slot 0 holds a set that contains c.
bool IsNotInNamesList(unsigned c);
