/*
 * Creates the program-wide slots, all null, and forwards storing and lookup to them.
 */
#include "core/sets/SetSlots.h"

CSetPtrArray g_SetSlots(SetSlot::Count);

void StoreInSetSlot(CBitSet* set, int slot) {
    g_SetSlots.Replace(slot, set);
}

bool IsNotInNamesList(unsigned c) {
    return g_SetSlots.ContainsAt(SetSlot::NotInNamesList, c);
}
