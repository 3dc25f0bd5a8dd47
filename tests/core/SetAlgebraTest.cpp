/*
 * Checks the set operations on sets stored in blocks of 2048 code points, where a block is full,
 * empty or backed by a page of bits. Sample supplies a block of each kind, and the targets are
 * chosen so that different kinds meet. The two-argument operations change their second argument.
 * Sets made on the heap are given back with ReleaseSet.
 */
#include "core/SetAlgebra.h"
#include "core/CTypeSet.h"
#include <gtest/gtest.h>

namespace {

// Block 0 full, block 1 paged (0x800..0x80F), block 2 paged (0x1000), block 3 empty.
CBitSet* Sample() {
    auto* set = new CBitSet(0x0000, 0x07FF);
    set->AddRange(0x0800, 0x080F);
    set->Add(0x1000);
    return set;
}

} // namespace

TEST(SetAlgebra, UnionAndIntersectionWorkBlockByBlock) {
    CBitSet* a = Sample();
    CBitSet target;
    target.AddRange(0x0805, 0x0820);
    target.AddRange(0x1800, 0x1FFF);
    UnionInto(a, &target);
    EXPECT_EQ(target.GetBlockState(0), CBitSet::kFullBlock);
    // The ranges 0x0800..0x080F and 0x0805..0x0820 overlap and join to 0x0800..0x0820, which is
    // 0x21 members.
    EXPECT_EQ(target.CountRange(0x0800, 0x0FFF), 0x21u);
    EXPECT_TRUE(target.Contains(0x1000));
    EXPECT_EQ(target.GetBlockState(3), CBitSet::kFullBlock);
    EXPECT_EQ(target.Count(), 2048u + 0x21 + 1 + 2048);

    CBitSet other(0x0000, 0x0FFF);
    other.AddRange(0x1800, 0x1FFF);
    IntersectInto(a, &other);
    EXPECT_EQ(other.GetBlockState(0), CBitSet::kFullBlock);
    EXPECT_EQ(other.CountRange(0x0800, 0x0FFF), 16u);
    EXPECT_EQ(other.GetBlockState(3), CBitSet::kEmptyBlock);
    // Block 0 is full on both sides and block 1 keeps the sample's 16 members. 0x1000 is lost
    // because the target lacks it, and block 3 because the sample does.
    EXPECT_EQ(other.Count(), 2048u + 16);
    ReleaseSet(a);
}

TEST(SetAlgebra, XorOfAPagedBlockIntoAFullOneGivesTheComplementOfThePage) {
    CBitSet* a = Sample();
    CBitSet target(0x0800, 0x0FFF);
    target.AddRange(0x0000, 0x0003);
    XorInto(a, &target);
    EXPECT_EQ(target.CountRange(0x0800, 0x0FFF), 2048u - 16);
    EXPECT_FALSE(target.Contains(0x080F));
    EXPECT_TRUE(target.Contains(0x0810));
    // The opposite pairing: a full block goes into a page with four members and leaves the other
    // 2044.
    EXPECT_EQ(target.CountRange(0, 0x7FF), 2048u - 4);
    EXPECT_TRUE(target.Contains(0x1000));
    // Source and target are the same object here, so the operation must cope with blocks that
    // change while it reads them.
    XorInto(&target, &target);
    EXPECT_TRUE(target.IsEmpty());
    ReleaseSet(a);
}

TEST(SetAlgebra, TheComplementOfTheEmptySetIsTheWholeCodeSpace) {
    CBitSet set;
    ComplementSet(&set);
    EXPECT_TRUE(set.Contains(0x10FFFF));
    EXPECT_EQ(set.Count(), 0x110000u);
    EXPECT_EQ(set.FirstNonMember(0, 0x10FFFF), kNoCodePoint);

    CBitSet* sample = Sample();
    ComplementSet(sample);
    EXPECT_EQ(sample->Count(), 0x110000u - 2048 - 16 - 1);
    // The sample covers 0x0000..0x080F without a gap, so its complement starts at 0x0810.
    EXPECT_EQ(sample->FirstMember(0, 0x10FFFF), 0x0810u);
    ReleaseSet(sample);
}

TEST(SetAlgebra, CompareSetsReportsOverlapAndTheMembersOutsideEachOther) {
    CBitSet* a = Sample();
    CBitSet* same = Sample();
    CBitSet superset(0x0000, 0x1FFF);
    CBitSet apart(0x5000, 0x5001);
    CBitSet empty;
    struct Case {
        const CBitSet* a;
        const CBitSet* b;
        int flags;
    };
    // The flags are seen from the argument order, so swapping a and the superset swaps which side
    // has more. Sets that are apart have both extra flags but no overlap, and two empty sets have
    // none.
    const Case cases[] = {
        {a, same, kSetsOverlap},
        {a, &superset, kSetsOverlap | kSecondHasMore},
        {&superset, a, kSetsOverlap | kFirstHasMore},
        {a, &apart, kSecondHasMore | kFirstHasMore},
        {&empty, &empty, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareSets(c.a, c.b), c.flags);
    ReleaseSet(a);
    ReleaseSet(same);
}

TEST(SetAlgebra, CompactAndFlattenMakeNewSetsAndReleaseTheArgument) {
    LONG live = g_LiveSetCount;
    CBitSet* set = Sample();
    set->AddRange(0x0800, 0x0FFF); // abandons block 1's page
    CBitSet* compact = CompactSet(set);
    // Only block 2 still needs a page. Blocks 0 and 1 are full, which gives 4096 members, and
    // 0x1000 adds one.
    EXPECT_EQ(compact->GetPagesUsed(), 1u);
    EXPECT_EQ(compact->Count(), 4096u + 1);
    // One more set than at the start, not two: the original was released when the compact one was
    // made.
    EXPECT_EQ(g_LiveSetCount, live + 1);

    CBitSet* flat = FlattenSet(new CCTypeSet(C1_DIGIT, 0, 0));
    EXPECT_TRUE(flat->Contains(L'7'));
    EXPECT_FALSE(flat->Contains(L'x'));
    EXPECT_EQ(CompareSets(flat, flat), kSetsOverlap);
    EXPECT_EQ(g_LiveSetCount, live + 2);
    ReleaseSet(compact);
    ReleaseSet(flat);
    EXPECT_EQ(g_LiveSetCount, live);
}
