#include "layout/book/HighlightUnion.h"
#include "layout/book/HighlightSearch.h"
#include <gtest/gtest.h>

namespace {

// Every test starts and ends with empty highlight slots.
class Highlights : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        for (int slot = SetSlot::Highlight1; slot <= SetSlot::Highlight4; ++slot)
            StoreInSetSlot(nullptr, slot);
    }
};

} // namespace

TEST_F(Highlights, UnionFollowsTheSlots) {
    CHighlightUnion highlights;
    EXPECT_EQ(highlights.Get(), nullptr);
    CBitSet* alone = new CBitSet(0x41, 0x41);
    StoreInSetSlot(alone, SetSlot::Highlight2);
    EXPECT_EQ(highlights.Get(), alone); // one set is its own union

    StoreInSetSlot(new CBitSet(0x3B1, 0x3B1), SetSlot::Highlight4);
    CBitSet* combined = highlights.Get();
    ASSERT_NE(combined, nullptr);
    EXPECT_TRUE(combined->Contains(0x41));
    EXPECT_TRUE(combined->Contains(0x3B1));
    EXPECT_EQ(highlights.Get(), combined); // unchanged slots: the cache

    // The replacement of a set is noticed even when the freed set's memory goes to the new one.
    StoreInSetSlot(nullptr, SetSlot::Highlight4);
    StoreInSetSlot(new CBitSet(0x5D0, 0x5D0), SetSlot::Highlight4);
    combined = highlights.Get();
    EXPECT_FALSE(combined->Contains(0x3B1));
    EXPECT_TRUE(combined->Contains(0x5D0));
    EXPECT_TRUE(combined->Contains(0x41));
}

TEST(HighlightSearch, WalksCodesOrTheirCharacters) {
    CBitSet set(0x20AC, 0x20AC); // the euro sign: 0x80 in code page 1252
    set.Add(0x3B1);
    set.Add(0x10400);
    EXPECT_TRUE(RangeMeetsSet(set, 0x3B1, 0x3B1, 1200));
    EXPECT_EQ(NextHighlightedCode(set, 0x3B1, 1200), 0x20ACu);
    EXPECT_EQ(PreviousHighlightedCode(set, 0x10400, 1200), 0x20ACu);
    EXPECT_EQ(PreviousHighlightedCode(set, 0x3B1, 1200), kNoCodePoint);
    EXPECT_EQ(NextHighlightedCode(set, 0x10400, 1200), kNoCodePoint);
    // A code page: the codes' characters, the last code of the range included.
    EXPECT_TRUE(RangeMeetsSet(set, 0x70, 0x80, 1252));
    EXPECT_FALSE(RangeMeetsSet(set, 0x81, 0xFF, 1252));
    EXPECT_EQ(NextHighlightedCode(set, 0x41, 1252), 0x80u);
    EXPECT_EQ(NextHighlightedCode(set, 0x80, 1252), kNoCodePoint);
    EXPECT_EQ(PreviousHighlightedCode(set, 0xFF, 1252), 0x80u);
}
