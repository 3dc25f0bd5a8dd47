/*
 * Checks a set of code points that is stored in blocks of 2048, where a block is marked empty,
 * marked full or refers to a page of bits in a pool shared by the whole set. Changes move blocks
 * between these states, and a block that becomes full leaves its page behind unused. The tests
 * therefore look at block states and page counts as well as at members. Copy construction packs
 * the pages, while CopyFrom keeps them as they are.
 */
#include "core/sets/BitSet.h"
#include "core/sets/SetAlgebra.h"
#include <gtest/gtest.h>

TEST(BitSet, AWholeBlockIsMarkedFullAndARemovalGivesItAnAllOnesPage) {
    CBitSet set;
    set.AddRange(0x0000, 0x07FF);
    EXPECT_EQ(set.GetBlockState(0), CBitSet::kFullBlock);
    EXPECT_EQ(set.GetPagesUsed(), 0u);
    set.Remove(0x0041);
    // A full block has no bits of its own, so the first removal has to give it a page with every
    // bit set before clearing one: 2048 - 1 members remain.
    EXPECT_EQ(set.GetBlockState(0), 0);
    EXPECT_FALSE(set.Contains(0x41));
    EXPECT_TRUE(set.Contains(0x40));
    EXPECT_TRUE(set.Contains(0x42));
    EXPECT_EQ(set.Count(), 2047u);
    set.RemoveRange(0, 0x7FF);
    // Clearing the whole block brings back the empty marker instead of leaving a page of zeros.
    EXPECT_EQ(set.GetBlockState(0), CBitSet::kEmptyBlock);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(BitSet, QueriesCountOnlyInsideTheRange) {
    CBitSet set(0x0000, 0x07FF);
    set.AddRange(0x10FFF0, 0x10FFFF);
    set.Add(0x1234);
    struct Case {
        unsigned from, to, count, firstMember, firstNonMember;
    };
    // Both bounds are inclusive. The fourth row counts 0x1234 and the 16 at the top. Reversed
    // bounds, or a start outside the code space, give zero and kNoCodePoint.
    const Case cases[] = {
        {0x0000, 0x0FFF, 2048 + 0, 0x0000, 0x0800},
        {0x0100, 0x01FF, 256, 0x0100, kNoCodePoint},
        {0x0800, 0x1233, 0, kNoCodePoint, 0x0800},
        {0x1000, 0x10FFFF, 1 + 16, 0x1234, 0x1000},
        {0x10FFF0, 0x10FFFF, 16, 0x10FFF0, kNoCodePoint},
        {0x2000, 0x1FFF, 0, kNoCodePoint, kNoCodePoint},
        {kNoCodePoint, 0x10FFFF, 0, kNoCodePoint, kNoCodePoint},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.CountRange(c.from, c.to), c.count) << std::hex << c.from;
        EXPECT_EQ(set.FirstMember(c.from, c.to), c.firstMember) << std::hex << c.from;
        EXPECT_EQ(set.FirstNonMember(c.from, c.to), c.firstNonMember) << std::hex << c.from;
        EXPECT_EQ(set.ContainsAny(c.from, c.to), c.count > 0) << std::hex << c.from;
    }
    // A count whose end lies outside the code space is answered with zero, not cut down to the
    // part inside.
    EXPECT_EQ(set.CountRange(0, 0x110000), 0u);
    EXPECT_FALSE(set.ContainsAny(0, 0x110000));
    EXPECT_EQ(set.Count(), 2048u + 16 + 1);
    EXPECT_FALSE(set.Contains(0x110000));
}

// Values from files and user input reach the sets unchecked.
TEST(BitSet, OutOfRangeAndReversedChangesNeverReachTheBlockIndex) {
    CBitSet set;
    // A range being added is cut at 0x10FFFF instead, which leaves 16 members.
    set.AddRange(0x10FFF0, 0xFFFFFFFFu);
    EXPECT_EQ(set.Count(), 16u);
    set.Add(0x110000);
    set.Add(0xFFFFFFFFu);
    set.AddRange(0x200000, 0x300000);
    set.AddRange(0x20, 0x10);
    EXPECT_EQ(set.Count(), 16u);
    // This end is cut too, so just 0x10FFFE and 0x10FFFF go; the reversed removal below changes
    // nothing.
    set.RemoveRange(0x10FFFE, 0x7FFFFFFF);
    set.Remove(0xFFFFFFFFu);
    set.RemoveRange(0x10FFFA, 0x10FFF1);
    EXPECT_EQ(set.Count(), 14u);
    EXPECT_EQ(set.FirstNonMember(0x10FFF0, 0xFFFFFFFFu), 0x10FFFEu);
}

// ComplementSet inverts the unused pool words too, and a grown pool must not hand out stale bits.
TEST(BitSet, ANewPageHoldsOnlyTheAddedBitsAfterPoolGrowthAndComplement) {
    CBitSet set;
    // Each pass fills a block and punches one hole in it, so seventeen blocks end up with a page
    // each.
    for (unsigned block = 0; block < 17; ++block) {
        set.AddRange(block << 11, (block << 11) + 2047);
        set.Remove(block << 11);
    }
    EXPECT_EQ(set.GetPoolCapacity(), 2048u);
    // 0x9000 is in block 18, untouched so far, so this takes a new page from the grown pool.
    set.AddRange(0x9000 + 3, 0x9000 + 5);
    EXPECT_EQ(set.CountRange(0x9000, 0x97FF), 3u);

    CBitSet complemented;
    ComplementSet(&complemented);
    // Block 0 goes from full to empty, so the next addition must start from a cleared page.
    complemented.RemoveRange(0, 0x7FF);
    complemented.AddRange(0x10, 0x12);
    EXPECT_EQ(complemented.CountRange(0, 0x7FF), 3u);
}

TEST(BitSet, AssignCompactsThePagesAndCopyFromKeepsTheLayout) {
    CBitSet set;
    set.Add(0x5000);
    set.AddRange(0x5000, 0x57FF); // abandons the page
    set.Add(0x9001);
    ASSERT_EQ(set.GetPagesUsed(), 2u);

    CBitSet compact(set);
    EXPECT_EQ(compact.GetPagesUsed(), 1u);
    EXPECT_EQ(compact.GetPoolCapacity(), CBitSet::kPageWords);
    // The full block needs no page in the copy, so only the one for 0x9001 is left.
    EXPECT_EQ(compact.GetBlockState(0x5000 >> 11), CBitSet::kFullBlock);
    EXPECT_EQ(compact.Count(), 2049u);

    CBitSet layout;
    layout.CopyFrom(set);
    EXPECT_EQ(layout.GetPagesUsed(), 2u);
    EXPECT_EQ(layout.GetBlockState(0x9001 >> 11), set.GetBlockState(0x9001 >> 11));
    EXPECT_EQ(layout.Count(), 2049u);
    layout.Clear();
    EXPECT_TRUE(layout.IsEmpty());
    EXPECT_EQ(layout.GetPagesUsed(), 0u);
}

// Pages given up by blocks that became full are not reused until the set is compacted, so page
// numbers would run into the two block markers.
TEST(BitSet, AbandonedPagesNeverRunIntoTheBlockMarkers) {
    CBitSet set;
    // This block keeps its page throughout, to show that packing the pool during the loop does not
    // lose other members.
    set.Add(0x10005);
    // Each pass abandons one page by filling block 0 and takes another for the removal. 70000
    // passes are more than a 16-bit page number can count.
    for (int i = 0; i < 70000; ++i) {
        set.AddRange(0, 0x7FF);
        set.Remove(i & 0x7FF);
    }
    EXPECT_LT(set.GetPagesUsed(), unsigned(CBitSet::kEmptyBlock));
    EXPECT_EQ(set.CountRange(0, 0x7FF), 2047u);
    // Only the last removal survives, since each pass refills the block first: 69999 & 0x7FF is
    // 367.
    EXPECT_FALSE(set.Contains(69999 & 0x7FF));
    EXPECT_TRUE(set.Contains(0x10005));
    EXPECT_EQ(set.Count(), 2048u);
}
