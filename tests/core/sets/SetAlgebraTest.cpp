/*
 * Checks union, intersection, xor, complement and comparison of block-based sets, mainly against a
 * plain bit vector that is computed one code point at a time. The binary operations read their
 * first argument and write the result into the second, so tests that still need the old target
 * work on a copy. Besides the members, the tests check how each resulting block is stored. Sets
 * made with new are given back through ReleaseSet, and CompactSet and FlattenSet release the set
 * they are given.
 */
#include "core/sets/SetAlgebra.h"
#include "core/sets/CTypeSet.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Block 0 full, block 1 paged (0x800..0x80F), block 2 paged (0x1000), block 3 empty.
CBitSet* Sample() {
    // 2048 + 16 + 1 members, the numbers behind the sums in the tests below. The caller has to
    // release the set.
    auto* set = new CBitSet(0x0000, 0x07FF);
    set->AddRange(0x0800, 0x080F);
    set->Add(0x1000);
    return set;
}

// The members as a plain bit vector over the whole code space.
using Model = std::vector<bool>;

const unsigned kModelBlock = 1; // 0x0800..0x0FFF

// One set whose block 1 is empty ('E'), full ('F') or paged ('P') with members picked by step,
// together with its model; every other block is empty. With spareBlock, that block gets the first
// page (and no member), so that the pages of the two operands are numbered apart.
struct Operand {
    CBitSet set;
    Model model = Model(kNoCodePoint, false);

    Operand(char kind, unsigned step, unsigned spareBlock = 0) {
        if (spareBlock) {
            set.Add(spareBlock * CBitSet::kBlockBits);
            set.Remove(spareBlock * CBitSet::kBlockBits);
        }
        unsigned first = kModelBlock * CBitSet::kBlockBits;
        // A paged block holds the multiples of step plus a run of 40. With steps 3 and 5 two such
        // blocks share the run and the multiples of 15, and each has members the other lacks, so
        // their union, intersection and xor are all neither empty nor full.
        for (unsigned c = first; c < first + CBitSet::kBlockBits; ++c)
            model[c] =
                kind == 'F' || (kind == 'P' && (c % step == 0 || (c >= first + 100 && c < first + 140)));
        if (kind == 'F')
            set.AddRange(first, first + CBitSet::kBlockBits - 1);
        for (unsigned c = first; kind == 'P' && c < first + CBitSet::kBlockBits; ++c) {
            if (model[c])
                set.Add(c);
        }
    }
};

// A state that is neither of the two markers is a page number, so it counts as paged whatever its
// value.
char KindOf(const CBitSet& set) {
    std::uint16_t state = set.GetBlockState(kModelBlock);
    return state == CBitSet::kEmptyBlock ? 'E' : state == CBitSet::kFullBlock ? 'F' : 'P';
}

// The first code point where the set and the model differ, else kNoCodePoint.
unsigned FirstDifference(const CBitSet& set, const Model& model) {
    // The whole code space is compared, not just the block under test, so a stray bit written into
    // another block is found too.
    for (unsigned c = 0; c < kNoCodePoint; ++c) {
        if (set.Contains(c) != model[c])
            return c;
    }
    return kNoCodePoint;
}

} // namespace

// Every pair of block states of the operand a and the target b. The tables give the state of the
// target's block after each operation, by a's kind (rows E, F, P) and b's (columns E, F, P).
TEST(SetAlgebra, TheOperationsAgreeWithABitVectorOverEveryPairOfBlockStates) {
    const char kinds[] = "EFP";
    // Read as index 3 * i + j: a paged and b full is 3 * 2 + 1 = 7, an F for the union. Xor of two
    // full blocks is index 4, an E.
    const std::string unionStates = "EFP"
                                    "FFF"
                                    "PFP";
    const std::string intersectStates = "EEE"
                                        "EFP"
                                        "EPP";
    const std::string xorStates = "EFP"
                                  "FEP"
                                  "PPP";
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            char ka = kinds[i], kb = kinds[j];
            SCOPED_TRACE(std::string("a ") + ka + ", b " + kb);
            // The spare block takes a's first page, so a's paged block has a different page number
            // from b's. An operation that used one set's number in the other's pool would give
            // wrong members.
            const Operand a(ka, 3, 5);
            const Operand b(kb, 5);
            struct Step {
                const char* name;
                CBitSet* (*apply)(const CBitSet*, CBitSet*);
                bool (*combine)(bool, bool);
                char state;
            };
            const Step steps[] = {
                {"union", UnionInto, [](bool x, bool y) { return x || y; }, unionStates[3 * i + j]},
                {"intersection", IntersectInto, [](bool x, bool y) { return x && y; },
                 intersectStates[3 * i + j]},
                {"xor", XorInto, [](bool x, bool y) { return x != y; }, xorStates[3 * i + j]},
            };
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                // A fresh copy for each step, because the operation overwrites its target and b is
                // needed unchanged for the following steps and the comparison.
                CBitSet target(b.set);
                EXPECT_EQ(step.apply(&a.set, &target), &target);
                Model expected(kNoCodePoint);
                for (unsigned c = 0; c < kNoCodePoint; ++c)
                    expected[c] = step.combine(a.model[c], b.model[c]);
                // Checked apart from the members, which would look the same if a full block were
                // stored as a page of ones.
                EXPECT_EQ(KindOf(target), step.state);
                EXPECT_EQ(FirstDifference(target, expected), kNoCodePoint);
            }

            // The expected flags are gathered from the models by definition; two empty operands
            // leave them at 0.
            int flags = 0;
            for (unsigned c = 0; c < kNoCodePoint; ++c) {
                if (a.model[c] && b.model[c])
                    flags |= kSetsOverlap;
                if (b.model[c] && !a.model[c])
                    flags |= kSecondHasMore;
                if (a.model[c] && !b.model[c])
                    flags |= kFirstHasMore;
            }
            EXPECT_EQ(CompareSets(&a.set, &b.set), flags);

            CBitSet complement(b.set);
            ComplementSet(&complement);
            Model inverse(b.model);
            inverse.flip();
            // Full and empty swap places, and a paged block stays paged because it has both
            // members and gaps.
            EXPECT_EQ(KindOf(complement), kb == 'P' ? 'P' : kb == 'E' ? 'F' : 'E');
            EXPECT_EQ(FirstDifference(complement, inverse), kNoCodePoint);
            EXPECT_EQ(complement.Count(), 0x110000u - b.set.Count());
        }
}

TEST(SetAlgebra, UnionAndIntersectionWorkBlockByBlock) {
    CBitSet* a = Sample();
    CBitSet target;
    target.AddRange(0x0805, 0x0820);
    target.AddRange(0x1800, 0x1FFF);
    UnionInto(a, &target);
    EXPECT_EQ(target.GetBlockState(0), CBitSet::kFullBlock);
    // 0x0800 to 0x080F joined with 0x0805 to 0x0820 is 0x0800 to 0x0820, which is 0x21 members
    // with the overlap counted once.
    EXPECT_EQ(target.CountRange(0x0800, 0x0FFF), 0x21u);
    EXPECT_TRUE(target.Contains(0x1000));
    EXPECT_EQ(target.GetBlockState(3), CBitSet::kFullBlock);
    EXPECT_EQ(target.Count(), 2048u + 0x21 + 1 + 2048);

    CBitSet other(0x0000, 0x0FFF);
    other.AddRange(0x1800, 0x1FFF);
    IntersectInto(a, &other);
    EXPECT_EQ(other.GetBlockState(0), CBitSet::kFullBlock);
    EXPECT_EQ(other.CountRange(0x0800, 0x0FFF), 16u);
    // The sample has nothing in block 3, so the full block there must become empty. 0x1000 drops
    // out as well, because the target never had it.
    EXPECT_EQ(other.GetBlockState(3), CBitSet::kEmptyBlock);
    EXPECT_EQ(other.Count(), 2048u + 16);
    ReleaseSet(a);
}

TEST(SetAlgebra, XorOfAPagedBlockIntoAFullOneGivesTheComplementOfThePage) {
    CBitSet* a = Sample();
    CBitSet target(0x0800, 0x0FFF);
    target.AddRange(0x0000, 0x0003);
    XorInto(a, &target);
    // The target's block was full, so the 16 members of the sample's page are exactly the ones
    // that disappear. Block 0 is the reverse case, a full operand over a page with 4 members.
    EXPECT_EQ(target.CountRange(0x0800, 0x0FFF), 2048u - 16);
    EXPECT_FALSE(target.Contains(0x080F));
    EXPECT_TRUE(target.Contains(0x0810));
    EXPECT_EQ(target.CountRange(0, 0x7FF), 2048u - 4);
    EXPECT_TRUE(target.Contains(0x1000));
    // Operand and target may be the same set; each member cancels itself out.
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
    // The sample fills everything from 0 to 0x080F, so its complement begins right after that.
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
    // The flags are independent: sets that lie apart each have more than the other but no overlap,
    // equal sets report overlap alone, and two empty sets report nothing.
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
    // The counter is global, so the checks compare with its value at the start instead of with
    // zero.
    LONG live = g_LiveSetCount;
    CBitSet* set = Sample();
    set->AddRange(0x0800, 0x0FFF); // abandons block 1's page
    // The old pointer must not be used after this call, since its set has been released. The count
    // is therefore one above the start, not two.
    CBitSet* compact = CompactSet(set);
    EXPECT_EQ(compact->GetPagesUsed(), 1u);
    EXPECT_EQ(compact->Count(), 4096u + 1);
    EXPECT_EQ(g_LiveSetCount, live + 1);

    // Turns the computed set into stored bits. The temporary passed in is released by the call, so
    // it needs no variable.
    CBitSet* flat = FlattenSet(new CCTypeSet(C1_DIGIT, 0, 0));
    EXPECT_TRUE(flat->Contains(L'7'));
    EXPECT_FALSE(flat->Contains(L'x'));
    EXPECT_EQ(CompareSets(flat, flat), kSetsOverlap);
    EXPECT_EQ(g_LiveSetCount, live + 2);
    ReleaseSet(compact);
    ReleaseSet(flat);
    EXPECT_EQ(g_LiveSetCount, live);
}
