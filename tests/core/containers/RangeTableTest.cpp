/*
 * Checks CRangeTable, which maps integers to values through sorted range starts, each range
 * running up to the next start. Setters cut, replace or merge ranges; Starts exposes the resulting
 * layout, and Lookup shows the value a position gets, or the default where no value was set.
 * CRangeTableIter walks the ranges that hold a given value.
 */
#include "core/containers/RangeTable.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<long> Starts(const CRangeTable<long>& table) {
    std::vector<long> starts;
    for (int i = 0; i < table.GetRangeCount(); ++i)
        starts.push_back(table.GetStart(i));
    return starts;
}

} // namespace

TEST(RangeTable, OverlappingSetRangesKeepTheValuesBeyondTheirEnds) {
    CRangeTable<long> table(4, -1);
    table.SetRange(128, 256, 17);
    table.SetRange(256, 512, 51);
    // Cuts the first range at 160 and the second at 416; the old start at 256 disappears inside
    // the new range, whose end is exclusive.
    table.SetRange(160, 416, 34);
    EXPECT_EQ(Starts(table), (std::vector<long>{0, 128, 160, 416, 512}));
    const long cases[][2] = {{100, -1}, {130, 17}, {160, 34},      {300, 34}, {416, 51},
                             {511, 51}, {512, -1}, {0x10FFFF, -1}, {300, 34}, {129, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(table.Lookup(c[0]), c[1]) << c[0];
    EXPECT_EQ(table.FindRange(300), 2);
    EXPECT_EQ(table.SearchStarts(0), 0);
}

TEST(RangeTable, SetFromMergesEqualNeighboursAndTheDefaultMeansNoValue) {
    CRangeTable<long> table(0, 0);
    table.SetFrom(10, 5);
    table.SetFrom(20, 6);
    table.SetFrom(30, 7);
    table.SetFrom(20, 0);
    EXPECT_EQ(table.Lookup(25), 0);
    EXPECT_EQ(table.GetRangeValue(2), 0);
    // The change stops at the next start, 30; that range already holds 7, so the two merge and the
    // start at 30 goes.
    table.SetFrom(20, 7);
    EXPECT_EQ(Starts(table), (std::vector<long>{0, 10, 20}));
    EXPECT_EQ(table.Lookup(35), 7);
    // Ranges without a value of their own follow the new default.
    table.SetDefault(3);
    EXPECT_EQ(table.Lookup(5), 3);
}

TEST(RangeTable, ErrorsThrowIndexOutOfRange) {
    CRangeTable<long> table(2, -1);
    // An empty table has no start to search, yet Lookup answers the default.
    EXPECT_EQ(table.Lookup(5), -1);
    EXPECT_THROW(table.SearchStarts(5), CIndexOutOfRangeException);
    EXPECT_THROW(table.Lookup(-1), CIndexOutOfRangeException);
    try {
        table.SetRange(9, 9, 1);
        ADD_FAILURE();
    } catch (const CIndexOutOfRangeException& e) {
        EXPECT_EQ(e.Value(), 9);
    }
}

TEST(RangeTable, SetValueForSetCoversEveryRunAndTheIteratorFindsThem) {
    CBitSet set(0x41, 0x5A);
    set.AddRange(0x10FF00, 0x10FFFF);
    CRangeTable<long> table(8, 0);
    table.SetRange(0x30, 0x3A, 2);
    table.SetValueForSet(set, 1);
    EXPECT_EQ(table.Lookup(0x40), 0);
    EXPECT_EQ(table.Lookup(0x41), 1);
    EXPECT_EQ(table.Lookup(0x5B), 0);
    EXPECT_EQ(table.Lookup(0x10FFFF), 1);
    EXPECT_EQ(table.Lookup(0x39), 2);

    CRangeTableIter iter(table);
    std::vector<long> bounds;
    for (bool found = iter.FindFirst(table, 1); found; found = iter.FindNext(1)) {
        bounds.push_back(iter.GetFirst());
        bounds.push_back(iter.GetNextStart());
    }
    // The set's runs include their last member, while GetNextStart is one past it: 0x5A becomes
    // 0x5B.
    EXPECT_EQ(bounds, (std::vector<long>{0x41, 0x5B, 0x10FF00, 0x110000}));
    EXPECT_EQ(iter.GetIndex(), table.GetRangeCount());
    EXPECT_EQ(iter.GetFirst(), -1);
    // The default value is what ranges without a value of their own answer.
    ASSERT_TRUE(iter.FindFirst(table, 0));
    EXPECT_EQ(iter.GetFirst(), 0);
    EXPECT_EQ(iter.GetNextStart(), 0x30);
}

TEST(RangeTable, ACopyAnswersAlikeAndChangesAlone) {
    CRangeTable<long> table(2, -1);
    table.SetRange(10, 20, 4);
    CRangeTable<long> copy(table);
    copy.SetRange(10, 20, 5);
    EXPECT_EQ(table.Lookup(15), 4);
    EXPECT_EQ(copy.Lookup(15), 5);
}
