/*
 * Combines, compares and converts code point sets block by block. A block is marked empty or full
 * in the index or has a page of bits in the pool, and the operations settle marked blocks without
 * touching bits where they can. The combining functions change target in place and return that
 * same pointer, while CompactSet and FlattenSet release their argument and return a new set.
 */
#include "core/SetAlgebra.h"
#include "core/Except.h"

namespace {

void RequireSets(const CSet* a, const CSet* b) {
    if (!a || !b)
        throw CNullPointerException();
}

} // namespace

CBitSet* UnionInto(const CBitSet* a, CBitSet* target) {
    RequireSets(a, target);
    for (unsigned block = 0; block < CBitSet::kBlockCount; ++block) {
        std::uint16_t state = a->blockIndex[block];
        // Nothing to add, or nothing left to gain.
        if (state == CBitSet::kEmptyBlock || target->blockIndex[block] == CBitSet::kFullBlock)
            continue;
        if (state == CBitSet::kFullBlock) {
            // Only the index changes; a page the block had stays in the pool unused.
            target->blockIndex[block] = CBitSet::kFullBlock;
            continue;
        }
        // An empty block has no page of its own to write to, so it gets one before PageOf is asked
        // for the address.
        if (target->blockIndex[block] == CBitSet::kEmptyBlock)
            target->AllocEmptyPage(block);
        const std::uint32_t* from = a->PageOf(block);
        std::uint32_t* into = target->PageOf(block);
        for (unsigned w = 0; w < CBitSet::kPageWords; ++w)
            into[w] |= from[w];
    }
    return target;
}

CBitSet* IntersectInto(const CBitSet* a, CBitSet* target) {
    RequireSets(a, target);
    for (unsigned block = 0; block < CBitSet::kBlockCount; ++block) {
        std::uint16_t state = a->blockIndex[block];
        // A full block in a keeps target as it is, and an empty target block cannot gain members.
        if (state == CBitSet::kFullBlock || target->blockIndex[block] == CBitSet::kEmptyBlock)
            continue;
        if (state == CBitSet::kEmptyBlock) {
            target->blockIndex[block] = CBitSet::kEmptyBlock;
            continue;
        }
        // The new page starts with all bits set, so the AND below leaves exactly a's bits.
        if (target->blockIndex[block] == CBitSet::kFullBlock)
            target->AllocFullPage(block);
        const std::uint32_t* from = a->PageOf(block);
        std::uint32_t* into = target->PageOf(block);
        for (unsigned w = 0; w < CBitSet::kPageWords; ++w)
            into[w] &= from[w];
    }
    return target;
}

CBitSet* XorInto(const CBitSet* a, CBitSet* target) {
    RequireSets(a, target);
    for (unsigned block = 0; block < CBitSet::kBlockCount; ++block) {
        std::uint16_t state = a->blockIndex[block];
        std::uint16_t& into = target->blockIndex[block];
        if (state == CBitSet::kEmptyBlock)
            continue;
        // Two marked blocks need no page: full against empty gives full, full against full gives
        // empty. A full block against a page goes on to the loop, which inverts the page.
        if (state == CBitSet::kFullBlock && (into == CBitSet::kEmptyBlock || into == CBitSet::kFullBlock)) {
            into = into == CBitSet::kEmptyBlock ? CBitSet::kFullBlock : CBitSet::kEmptyBlock;
            continue;
        }
        if (into == CBitSet::kEmptyBlock)
            target->AllocEmptyPage(block);
        else if (into == CBitSet::kFullBlock)
            target->AllocFullPage(block);
        const std::uint32_t* from = a->PageOf(block);
        std::uint32_t* page = target->PageOf(block);
        for (unsigned w = 0; w < CBitSet::kPageWords; ++w)
            page[w] ^= from[w];
    }
    return target;
}

CBitSet* ComplementSet(CBitSet* set) {
    RequireSets(set, set);
    // Flips the whole pool, whether or not a block uses the page. Blocks with pages keep their
    // index entries; only the two marks are exchanged below.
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

// Equal sets give kSetsOverlap alone, or 0 when both are empty. Words 6 and 12 set all three
// flags: 4 is common, 8 is only in the second and 2 only in the first. The scan stops after the
// block that completes the flags.
int CompareSets(const CBitSet* a, const CBitSet* b) {
    RequireSets(a, b);
    constexpr int kAll = kSetsOverlap | kSecondHasMore | kFirstHasMore;
    int flags = 0;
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

CBitSet* CompactSet(CBitSet* set) {
    RequireSets(set, set);
    // The copy is made before the release, so set is still intact if the allocation throws. The
    // caller must go on with the returned pointer.
    auto* compact = new CBitSet(*set);
    ReleaseSet(set);
    return compact;
}

// Works through the CSet interface alone, so the source can be any kind of set. Members 5, 6, 7
// and 10 become the ranges 5 to 7 and 10 to 10.
CBitSet* FlattenSet(CSet* set) {
    RequireSets(set, set);
    auto* flat = new CBitSet;
    // The step tests for the last code point first, so that the search never starts beyond it;
    // kNoCodePoint then ends the loop.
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
