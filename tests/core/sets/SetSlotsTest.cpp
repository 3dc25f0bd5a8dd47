/*
 * Checks who owns a bit set and when it is released. A set made with new is handed to a global
 * slot or to a pointer array, and its count then shows how many holders share it: a store into the
 * slot drops the set held before, and a copied array adds a reference until it is destroyed.
 */
#include "core/sets/SetSlots.h"
#include "core/base/Except.h"
#include <gtest/gtest.h>

TEST(SetSlots, AStoreReleasesTheSetTheSlotHeld) {
    ASSERT_EQ(g_SetSlots.GetCount(), 20);
    LONG live = g_LiveSetCount;
    auto* first = new CBitSet(0x41, 0x5A);
    StoreInSetSlot(first, SetSlot::NotInNamesList);
    EXPECT_TRUE(IsNotInNamesList(0x41));
    EXPECT_FALSE(IsNotInNamesList(0x61));

    // This reference keeps the set alive through the next store, so its count can still be read: 2
    // now, 1 once the slot lets go.
    first->AddReference();
    StoreInSetSlot(new CBitSet(0x61, 0x7A), SetSlot::NotInNamesList);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_TRUE(IsNotInNamesList(0x61));
    ReleaseSet(first);

    StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    EXPECT_FALSE(IsNotInNamesList(0x61));
    EXPECT_EQ(g_LiveSetCount, live);
}

TEST(SetPtrArray, CopiesShareTheSetsByReference) {
    CSetPtrArray array(2);
    auto* set = new CBitSet(0x100, 0x1FF);
    array.Replace(1, set);
    {
        CSetPtrArray copy(array);
        EXPECT_EQ(set->GetReferenceCount(), 2);
        EXPECT_TRUE(copy.ContainsAt(1, 0x150));
    }
    EXPECT_EQ(set->GetReferenceCount(), 1);
    EXPECT_FALSE(array.ContainsAt(0, 0x150));
    EXPECT_FALSE(array.ContainsAt(2, 0x150));
    EXPECT_FALSE(array.ContainsAt(-1, 0x150));
    array.Grow(3);
    EXPECT_EQ(array.GetCount(), 5);
    EXPECT_TRUE(array.ContainsAt(1, 0x150));
    // Two entries grown by three give five, so 5 is the first index that Replace refuses, while
    // ContainsAt answers false out of range.
    EXPECT_THROW(array.Replace(5, nullptr), CIndexOutOfRangeException);
    array.ReleaseAll();
    EXPECT_EQ(array.GetCount(), 0);
}
