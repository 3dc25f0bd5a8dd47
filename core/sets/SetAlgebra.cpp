/*
 * Combines, compares and rebuilds code-point sets, working on whole blocks where their state
 * settles the result and on 32-bit words elsewhere. The free functions for union, intersection,
 * xor, complement and comparison forward to one helper class that reaches into the blocks and pool
 * of CBitSet. The combining functions change the target and return the same pointer, so no
 * reference changes hands. Compacting and flattening instead build a new set and then release the
 * one passed in.
 */
#include "core/sets/SetAlgebra.h"
#include "core/base/Except.h"

namespace {

// Functions with a single operand pass it twice.
void RequireSets(const CSet* a, const CSet* b) {
    if (!a || !b)
        throw CNullPointerException();
}

} // namespace

class CBitSetAlgebra {
public:
    // Union (neutral empty, absorbing full) and intersection (neutral full, absorbing empty): where
    // a's block is neutral or the target's is absorbing nothing changes; where a's block is
    // absorbing the target's takes that state; a paged block of a is combined word by word into the
    // target's page, which a neutral target block first gets, filled as it stands.
    template <class Combine>
    static CBitSet* Merge(const CBitSet* a, CBitSet* target, std::uint16_t neutral, Combine combine) {
        RequireSets(a, target);
        std::uint16_t absorbing =
            neutral == CBitSet::kEmptyBlock ? CBitSet::kFullBlock : CBitSet::kEmptyBlock;
        for (unsigned block = 0; block < CBitSet::kBlockCount; ++block) {
            std::uint16_t state = a->blockIndex[block];
            std::uint16_t& into = target->blockIndex[block];
            if (state == neutral || into == absorbing)
                continue;
            // A page the target block had stays used in the pool; only Clear or compaction gives
            // it back.
            if (state == absorbing) {
                into = absorbing;
                continue;
            }
            // The fill keeps the block's members as they were: for a union an empty block gets
            // words of 0, for an intersection a full block gets words of 0xFFFFFFFF.
            if (into == neutral)
                target->AllocPage(block, neutral == CBitSet::kEmptyBlock ? 0 : 0xFFFFFFFFu);
            CombinePages(a, target, block, combine);
        }
        return target;
    }

    static CBitSet* Xor(const CBitSet* a, CBitSet* target) {
        RequireSets(a, target);
        for (unsigned block = 0; block < CBitSet::kBlockCount; ++block) {
            std::uint16_t state = a->blockIndex[block];
            std::uint16_t& into = target->blockIndex[block];
            if (state == CBitSet::kEmptyBlock)
                continue;
            // True when the target block has no page. Full against empty or full just flips the
            // marker, so a full block xored with itself becomes empty.
            bool marked = into == CBitSet::kEmptyBlock || into == CBitSet::kFullBlock;
            if (state == CBitSet::kFullBlock && marked) {
                into = into == CBitSet::kEmptyBlock ? CBitSet::kFullBlock : CBitSet::kEmptyBlock;
                continue;
            }
            // The fill is worked out before the call, while the block still holds its marker. A
            // page whose words all become 0 afterwards stays a page, so a paged block may have no
            // members.
            if (marked)
                target->AllocPage(block, into == CBitSet::kEmptyBlock ? 0 : 0xFFFFFFFFu);
            CombinePages(a, target, block, [](std::uint32_t& word, std::uint32_t with) { word ^= with; });
        }
        return target;
    }

    // Every pool word is inverted, the unused ones too; new pages are filled when handed out.
    static CBitSet* Complement(CBitSet* set) {
        // The 544 blocks of 2048 code points cover exactly 0..0x10FFFF, so inverting whole pages
        // and swapping the markers never creates a member outside the range.
        RequireSets(set, set);
        for (unsigned w = 0; w < set->poolCapacity; ++w)
            set->pool[w] = ~set->pool[w];
        for (auto& state : set->blockIndex) {
            if (state == CBitSet::kEmptyBlock)
                state = CBitSet::kFullBlock;
            else if (state == CBitSet::kFullBlock)
                state = CBitSet::kEmptyBlock;
        }
        return set;
    }

    static int Compare(const CBitSet* a, const CBitSet* b) {
        RequireSets(a, b);
        constexpr int kAll = kSetsOverlap | kSecondHasMore | kFirstHasMore;
        int flags = 0;
        // Stops after the block in which the last missing flag was found, since nothing further
        // can change the answer.
        for (unsigned block = 0; block < CBitSet::kBlockCount && flags != kAll; ++block) {
            const std::uint32_t* pa = a->PageOf(block);
            const std::uint32_t* pb = b->PageOf(block);
            for (unsigned w = 0; w < CBitSet::kPageWords; ++w) {
                if (pa[w] & pb[w])
                    flags |= kSetsOverlap;
                if (pb[w] & ~pa[w])
                    flags |= kSecondHasMore;
                if (pa[w] & ~pb[w])
                    flags |= kFirstHasMore;
            }
        }
        return flags;
    }

private:
    // a may be the target: its page is looked up after the target's allocation.
    template <class Combine>
    static void CombinePages(const CBitSet* a, CBitSet* target, unsigned block, Combine combine) {
        const std::uint32_t* from = a->PageOf(block);
        std::uint32_t* page = target->PageOf(block);
        for (unsigned w = 0; w < CBitSet::kPageWords; ++w)
            combine(page[w], from[w]);
    }
};

CBitSet* UnionInto(const CBitSet* a, CBitSet* target) {
    return CBitSetAlgebra::Merge(a, target, CBitSet::kEmptyBlock,
                                 [](std::uint32_t& word, std::uint32_t with) { word |= with; });
}

CBitSet* IntersectInto(const CBitSet* a, CBitSet* target) {
    return CBitSetAlgebra::Merge(a, target, CBitSet::kFullBlock,
                                 [](std::uint32_t& word, std::uint32_t with) { word &= with; });
}

CBitSet* XorInto(const CBitSet* a, CBitSet* target) {
    return CBitSetAlgebra::Xor(a, target);
}

CBitSet* ComplementSet(CBitSet* set) {
    return CBitSetAlgebra::Complement(set);
}

int CompareSets(const CBitSet* a, const CBitSet* b) {
    return CBitSetAlgebra::Compare(a, b);
}

CBitSet* CompactSet(CBitSet* set) {
    RequireSets(set, set);
    // The copy must come before the release, which may delete set.
    auto* compact = new CBitSet(*set);
    ReleaseSet(set);
    return compact;
}

// Uses only the virtual queries, so it works for any kind of set. With the members 5, 6, 7 and 9,
// the inner loop runs from 5 to 7, adds 5..7, and the next search from 8 finds 9.
CBitSet* FlattenSet(CSet* set) {
    RequireSets(set, set);
    auto* flat = new CBitSet;
    // After a run that ends at 0x10FFFF, kNoCodePoint ends the loop without a search that would
    // start beyond the range.
    for (unsigned c = set->FirstMember(0, kLastCodePoint); c <= kLastCodePoint;
         c = c < kLastCodePoint ? set->FirstMember(c + 1, kLastCodePoint) : kNoCodePoint) {
        unsigned first = c;
        while (c < kLastCodePoint && set->Contains(c + 1))
            ++c;
        flat->AddRange(first, c);
    }
    ReleaseSet(set);
    return flat;
}
