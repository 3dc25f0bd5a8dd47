/*
 * Checks CDynArray across its whole block, including the slots between the count and the capacity,
 * which must hold the default value. The int tests build an array with Filled, change it and
 * mostly compare everything that Block returns, so a stale element past the count fails like a
 * wrong live one. The pointer tests use null as the default, and g_Deleted counts the objects
 * destroyed.
 */
#include "core/containers/DynArray.h"
#include "core/sets/ReferenceCountedObject.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <vector>

namespace {

CDynArray<int> Filled(int capacity, int fill, std::vector<int> items) {
    CDynArray<int> array(capacity, fill);
    for (int item : items)
        array.Add(item);
    return array;
}

// Reads to the capacity rather than to the count, which is what makes the unused slots visible.
std::vector<int> Block(CDynArray<int>& array) {
    return std::vector<int>(array.Begin(), array.Begin() + array.GetCapacity());
}

} // namespace

TEST(DynArray, SetAtBeyondTheCapacityGrowsToTheIndexAndFillsTheGapWithTheDefault) {
    CDynArray<int> array = Filled(5, -1, {1, 2});
    // Index 10 needs 11 slots, more than doubling 5 would give. The count jumps from 2 to 11, so
    // slots 2 to 9 become live elements holding -1.
    EXPECT_EQ(array.SetAt(10, 7), 10);
    EXPECT_EQ(array.GetCapacity(), 11);
    EXPECT_EQ(array.GetCount(), 11);
    EXPECT_EQ(Block(array), (std::vector<int>{1, 2, -1, -1, -1, -1, -1, -1, -1, -1, 7}));
}

TEST(DynArray, AddOnAFullArrayDoublesItAndInsertShiftsTheTail) {
    CDynArray<int> array = Filled(4, 0, {1, 2, 3, 4});
    // The added value lives in the block that the growth frees.
    array.Add(array.At(0));
    EXPECT_EQ(array.GetCapacity(), 8);
    // Five elements move up here. Index 6 then equals the count, where an insert appends.
    array.InsertAt(0, 9);
    array.InsertAt(6, 8);
    EXPECT_EQ(Block(array), (std::vector<int>{9, 1, 2, 3, 4, 1, 8, 0}));
}

TEST(DynArray, BadIndexesAndLengthsThrowTheirValueAndLeaveTheArrayAlone) {
    struct Case {
        const char* what;
        std::function<void(CDynArray<int>&)> call;
        int messageId;
        // The offending index or length; for a run it is the last index, so RemoveAt(6, 3) reports
        // 6 + 3 - 1 = 8. RemoveAt(INT_MAX, 2) reports INT_MAX, since that sum does not fit an int.
        int value;
    };
    // Count 3, capacity 8.
    const Case cases[] = {
        {"At(count)", [](CDynArray<int>& a) { a.At(3); }, IDS_INDEX_OUT_OF_RANGE, 3},
        {"At(-1)", [](CDynArray<int>& a) { a.At(-1); }, IDS_INDEX_OUT_OF_RANGE, -1},
        {"SetAt(-2)", [](CDynArray<int>& a) { a.SetAt(-2, 0); }, IDS_INDEX_OUT_OF_RANGE, -2},
        {"InsertAt(count + 1)", [](CDynArray<int>& a) { a.InsertAt(4, 0); }, IDS_INDEX_OUT_OF_RANGE, 4},
        {"RemoveAt(i, 0)", [](CDynArray<int>& a) { a.RemoveAt(1, 0); }, IDS_NEGATIVE_LENGTH, 0},
        {"RemoveAt past the capacity", [](CDynArray<int>& a) { a.RemoveAt(6, 3); }, IDS_INDEX_OUT_OF_RANGE,
         8},
        {"RemoveAt a run reaching past the count", [](CDynArray<int>& a) { a.RemoveAt(1, 3); },
         IDS_INDEX_OUT_OF_RANGE, 3},
        {"RemoveAt(count, 1)", [](CDynArray<int>& a) { a.RemoveAt(3, 1); }, IDS_INDEX_OUT_OF_RANGE, 3},
        {"RemoveAt(-1, 1)", [](CDynArray<int>& a) { a.RemoveAt(-1, 1); }, IDS_INDEX_OUT_OF_RANGE, -1},
        {"RemoveAt(INT_MAX, 2)", [](CDynArray<int>& a) { a.RemoveAt(INT_MAX, 2); }, IDS_INDEX_OUT_OF_RANGE,
         INT_MAX},
        {"Swap(count, 0)", [](CDynArray<int>& a) { a.Swap(3, 0); }, IDS_INDEX_OUT_OF_RANGE, 3},
        {"Swap(0, count)", [](CDynArray<int>& a) { a.Swap(0, 3); }, IDS_INDEX_OUT_OF_RANGE, 3},
        {"Swap(0, -1)", [](CDynArray<int>& a) { a.Swap(0, -1); }, IDS_INDEX_OUT_OF_RANGE, -1},
        {"EnsureCapacity(0)", [](CDynArray<int>& a) { a.EnsureCapacity(0); }, IDS_INDEX_OUT_OF_RANGE, 0},
        {"Truncate(-1)", [](CDynArray<int>& a) { a.Truncate(-1); }, IDS_NEGATIVE_LENGTH, -1},
    };
    for (const Case& c : cases) {
        CDynArray<int> array = Filled(8, 0, {1, 2, 3});
        try {
            c.call(array);
            ADD_FAILURE() << c.what << " did not throw";
        } catch (const CIndexOutOfRangeException& e) {
            EXPECT_EQ(e.MessageId(), c.messageId) << c.what;
            EXPECT_EQ(e.Value(), c.value) << c.what;
        } catch (const CInvalidLengthException& e) {
            EXPECT_EQ(e.MessageId(), c.messageId) << c.what;
            EXPECT_EQ(e.Value(), c.value) << c.what;
        }
        // Count and block are compared after the throw, so a call must check its arguments before
        // it moves or writes anything.
        EXPECT_EQ(array.GetCount(), 3) << c.what;
        EXPECT_EQ(Block(array), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0})) << c.what;
    }
}

TEST(DynArray, IsValidIndexIsBoundedByTheCapacity) {
    CDynArray<int> array = Filled(4, 0, {1});
    // Index 1 equals the count and still passes, so a true answer does not mean At accepts the
    // index.
    EXPECT_TRUE(array.IsValidIndex(1));
    EXPECT_TRUE(array.IsValidIndex(3));
    EXPECT_FALSE(array.IsValidIndex(4));
    EXPECT_FALSE(array.IsValidIndex(-1));
}

TEST(DynArray, RemoveAtMovesTheTailDownAndDefaultsTheVacatedEnd) {
    CDynArray<int> array = Filled(6, -1, {1, 2, 3, 4, 5});
    array.RemoveAt(1, 2);
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(Block(array), (std::vector<int>{1, 4, 5, -1, -1, -1}));
}

TEST(DynArray, RemovingTheLastElementsAndSwappingKeepTheTailAtTheDefault) {
    CDynArray<int> array = Filled(6, -1, {1, 2, 3, 4});
    array.Swap(0, 3);
    // The swap left 4, 2, 3, 1. The removed run ends at the count, so no tail moves and slots 2
    // and 3 take the default.
    array.RemoveAt(2, 2);
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(Block(array), (std::vector<int>{4, 2, -1, -1, -1, -1}));
}

TEST(DynArray, EnsureCapacityKeepsTheCount) {
    CDynArray<int> array = Filled(2, -1, {1});
    array.EnsureCapacity(9);
    EXPECT_EQ(array.GetCapacity(), 9);
    EXPECT_EQ(array.GetCount(), 1);
    EXPECT_EQ(Block(array), (std::vector<int>{1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(DynArray, AssignFromAShorterArrayTakesItsCountAndDefault) {
    CDynArray<int> target = Filled(6, 0, {1, 2, 3, 4, 5});
    CDynArray<int> source = Filled(2, 9, {7, 8});
    // The target keeps its capacity of 6, and the slots past the copied two take the source's
    // default 9 instead of keeping 3, 4 and 5.
    target.Assign(source);
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetDefault(), 9);
    EXPECT_EQ(Block(target), (std::vector<int>{7, 8, 9, 9, 9, 9}));

    CDynArray<int> longer = Filled(1, 0, {4, 5, 6, 7});
    CDynArray<int> copy(longer);
    copy.SetAt(0, 1);
    target.Assign(longer);
    EXPECT_EQ(std::vector<int>(target.Begin(), target.End()), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(longer.At(0), 4);
}

TEST(DynArray, ItemsConstructorAndPlainCopyGrowthKeepTheElements) {
    const wchar_t* names[] = {L"a", L"b"};
    CDynArray<const wchar_t*> array(2, names, nullptr, true);
    for (int i = 0; i < 40; ++i)
        array.Add(names[i % 2]);
    EXPECT_EQ(array.GetCount(), 42);
    EXPECT_STREQ(array.At(0), L"a");
    EXPECT_STREQ(array.At(41), L"b");
    array.Truncate(1);
    EXPECT_EQ(array.GetCount(), 1);
    // Slot 1 is past the count now, so it is read through Begin(); At(1) would throw.
    EXPECT_EQ(array.Begin()[1], nullptr);
}

namespace {

int g_Deleted = 0;

struct Counted : CReferenceCountedObject {
    ~Counted() override { ++g_Deleted; }
};

} // namespace

TEST(DynArray, ReleaseAllAndDeleteAllEmptyTheElementsButKeepTheCount) {
    g_Deleted = 0;
    auto* shared = new Counted;
    // The extra reference keeps the object alive through ReleaseAll, which gives up one, so owned
    // can take it below.
    shared->AddReference();
    CDynArray<Counted*> refs(2, nullptr, true);
    refs.Add(shared);
    refs.Add(nullptr);
    refs.ReleaseAll();
    EXPECT_EQ(g_Deleted, 0);
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    EXPECT_EQ(refs.GetCount(), 2);
    EXPECT_EQ(refs.At(0), nullptr);

    CDynArray<Counted*> owned(1, nullptr, true);
    owned.Add(shared);
    owned.Add(new Counted);
    owned.DeleteAll();
    // The first call nulls the slots, so the second deletes nothing and the counter stays at 2.
    owned.DeleteAll();
    EXPECT_EQ(g_Deleted, 2);
    EXPECT_EQ(owned.GetCount(), 2);
}
