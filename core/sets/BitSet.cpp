/*
 * Stores a set of code points in blocks of 2048, so that large uniform stretches cost no bitmap.
 * The block index gives each block a state, either one of two markers for empty and full or the
 * number of a page in a shared pool of words. Queries answer marked blocks at once and look at
 * bits only in pages, while ChangeRange creates a page when a marked block is changed in part.
 * Pages are handed out in sequence and not reused singly, so AllocPage renumbers the live ones
 * when the numbers run out.
 */
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include <cstring>
#include <new>
#include <utility>

namespace {

// Room for sixteen pages of 64 words before the pool first has to grow.
constexpr unsigned kNewPoolWords = 1024;
// Page numbers must stay below the two block markers.
constexpr unsigned kMaxPages = CBitSet::kEmptyBlock;

// The words are not initialised; whoever takes them must fill them.
std::uint32_t* NewWords(unsigned n) {
    auto* words = new (std::nothrow) std::uint32_t[n];
    if (!words)
        throw COutOfMemoryException();
    return words;
}

// The bits lo..hi (inclusive, both in the same word) of a word.
std::uint32_t BitMask(unsigned lo, unsigned hi) {
    // Bits 3 to 5 give 0x3F & 0xFFFFFFF8 = 0x38. Both shift counts stay within 0 to 31, as the
    // language requires.
    return (0xFFFFFFFFu >> (31 - (hi & 31))) & (0xFFFFFFFFu << (lo & 31));
}

// Expects lo <= hi, both inside the page. Only the first and last words get partial masks: 30 to
// 65 changes two bits of word 0, all of word 1 and two bits of word 2.
void ChangeBits(std::uint32_t* page, unsigned lo, unsigned hi, bool set) {
    for (unsigned w = lo >> 5; w <= hi >> 5; ++w) {
        std::uint32_t mask = BitMask(w == lo >> 5 ? lo : 0, w == hi >> 5 ? hi : 31);
        if (set)
            page[w] |= mask;
        else
            page[w] &= ~mask;
    }
}

unsigned CountBits(const std::uint32_t* page, unsigned lo, unsigned hi) {
    unsigned n = 0;
    for (unsigned w = lo >> 5; w <= hi >> 5; ++w)
        n += __builtin_popcount(page[w] & BitMask(w == lo >> 5 ? lo : 0, w == hi >> 5 ? hi : 31));
    return n;
}

// The first bit in lo..hi that is set (or clear); kBlockBits when none is.
unsigned FindBit(const std::uint32_t* page, unsigned lo, unsigned hi, bool set) {
    for (unsigned w = lo >> 5; w <= hi >> 5; ++w) {
        std::uint32_t bits =
            (set ? page[w] : ~page[w]) & BitMask(w == lo >> 5 ? lo : 0, w == hi >> 5 ? hi : 31);
        // The test also guards __builtin_ctz, whose result is undefined for 0.
        if (bits)
            return w * 32 + __builtin_ctz(bits);
    }
    return CBitSet::kBlockBits;
}

} // namespace

// The new pool holds garbage and the block index is unset until Clear has run.
CBitSet::CBitSet() : poolCapacity(kNewPoolWords), pool(NewWords(kNewPoolWords)), pagesUsed(0) {
    Clear();
}

CBitSet::CBitSet(unsigned first, unsigned last) : CBitSet() {
    AddRange(first, last);
}

// Starts without a pool because Assign allocates its own. The copy holds no abandoned pages.
CBitSet::CBitSet(const CBitSet& other) : CSet(other), poolCapacity(0), pool(nullptr), pagesUsed(0) {
    Assign(other);
}

CBitSet::~CBitSet() {
    delete[] pool;
}

// Shared by all sets, so it may only be read; a block must get its own page before it is changed.
const std::uint32_t* CBitSet::EmptyPage() {
    static const std::uint32_t zeros[kPageWords] = {};
    return zeros;
}

const std::uint32_t* CBitSet::FullPage() {
    static const struct Ones {
        std::uint32_t words[kPageWords];
        Ones() { std::memset(words, 0xFF, sizeof words); }
    } ones;
    return ones.words;
}

const std::uint32_t* CBitSet::PageOf(unsigned block) const {
    std::uint16_t state = blockIndex[block];
    if (state == kEmptyBlock)
        return EmptyPage();
    if (state == kFullBlock)
        return FullPage();
    return pool + kPageWords * state;
}

// For 0x1234 the block is 2 and the bit in it 0x234 = 564, which is bit 20 of word 17.
bool CBitSet::Contains(unsigned c) const {
    if (c > kLastCodePoint)
        return false;
    std::uint16_t state = blockIndex[c >> 11];
    if (state == kFullBlock)
        return true;
    if (state == kEmptyBlock)
        return false;
    unsigned bit = c & (kBlockBits - 1);
    return (pool[kPageWords * state + (bit >> 5)] >> (bit & 31)) & 1;
}

// Finds the first code point from from to to that is in the set, or is not in it. The loop header
// moves from to the start of each following block, so only the first block can be entered in the
// middle. An empty range gives kNoCodePoint.
unsigned CBitSet::FirstWith(unsigned from, unsigned to, bool member) const {
    if (to > kLastCodePoint)
        to = kLastCodePoint;
    for (unsigned block = from >> 11; from <= to; from = ++block << 11) {
        unsigned last = (block << 11) + kBlockBits - 1 < to ? (block << 11) + kBlockBits - 1 : to;
        std::uint16_t state = blockIndex[block];
        if (state == (member ? kFullBlock : kEmptyBlock))
            return from;
        // The block is uniform in the opposite sense and can hold no answer.
        if (state == kEmptyBlock || state == kFullBlock)
            continue;
        unsigned bit = FindBit(PageOf(block), from & (kBlockBits - 1), last & (kBlockBits - 1), member);
        if (bit < kBlockBits)
            return (block << 11) + bit;
    }
    return kNoCodePoint;
}

unsigned CBitSet::FirstMember(unsigned from, unsigned to) const {
    return FirstWith(from, to, true);
}

unsigned CBitSet::FirstNonMember(unsigned from, unsigned to) const {
    return FirstWith(from, to, false);
}

bool CBitSet::ContainsAny(unsigned from, unsigned to) const {
    // A range that reaches past the last code point is refused as a whole, not cut short as in
    // FirstWith.
    if (to < from || to > kLastCodePoint)
        return false;
    return FirstMember(from, to) != kNoCodePoint;
}

unsigned CBitSet::CountRange(unsigned from, unsigned to) const {
    if (to < from || to > kLastCodePoint)
        return 0;
    unsigned n = 0;
    for (unsigned block = from >> 11; from <= to; from = ++block << 11) {
        unsigned last = (block << 11) + kBlockBits - 1 < to ? (block << 11) + kBlockBits - 1 : to;
        std::uint16_t state = blockIndex[block];
        if (state == kFullBlock)
            n += last - from + 1;
        else if (state != kEmptyBlock)
            n += CountBits(PageOf(block), from & (kBlockBits - 1), last & (kBlockBits - 1));
    }
    return n;
}

// Adding 0x0700 to 0x17FF gives block 0 a page for its last 256 bits and merely marks blocks 1 and
// 2 as full.
void CBitSet::ChangeRange(unsigned first, unsigned last, bool add) {
    if (first > last || first > kLastCodePoint)
        return;
    if (last > kLastCodePoint)
        last = kLastCodePoint;
    // The state in which a block already is what the change would make it.
    std::uint16_t untouched = add ? kFullBlock : kEmptyBlock;
    for (unsigned block = first >> 11; first <= last; first = ++block << 11) {
        unsigned blockLast = (block << 11) + kBlockBits - 1;
        unsigned end = blockLast < last ? blockLast : last;
        if (blockIndex[block] == untouched)
            continue;
        // A page the block had is abandoned in the pool. The reverse does not happen: a page
        // filled bit by bit stays a page, so a page may well be all ones.
        if (first == block << 11 && end == blockLast) {
            blockIndex[block] = untouched;
            continue;
        }
        // The page must begin with what the marker stood for, or the rest of the block would
        // change its membership.
        if (blockIndex[block] == kEmptyBlock)
            AllocEmptyPage(block);
        else if (blockIndex[block] == kFullBlock)
            AllocFullPage(block);
        ChangeBits(PageOf(block), first & (kBlockBits - 1), end & (kBlockBits - 1), add);
    }
}

void CBitSet::AddRange(unsigned first, unsigned last) {
    ChangeRange(first, last, true);
}

void CBitSet::Add(unsigned c) {
    // The readers of the data files add code points one by one, nearly all to a page already there.
    std::uint16_t state = c <= kLastCodePoint ? blockIndex[c >> 11] : kEmptyBlock;
    // Page numbers lie below both markers. Marked blocks and code points out of range take the
    // slow path, which ignores the latter.
    if (state < kEmptyBlock) {
        unsigned bit = c & (kBlockBits - 1);
        pool[kPageWords * state + (bit >> 5)] |= 1u << (bit & 31);
        return;
    }
    ChangeRange(c, c, true);
}

void CBitSet::RemoveRange(unsigned first, unsigned last) {
    ChangeRange(first, last, false);
}

void CBitSet::Remove(unsigned c) {
    ChangeRange(c, c, false);
}

// Keeps the pool at its size for reuse.
void CBitSet::Clear() {
    for (auto& state : blockIndex)
        state = kEmptyBlock;
    std::memset(pool, 0, sizeof(std::uint32_t) * poolCapacity);
    pagesUsed = 0;
}

// Allocates before freeing, so an exception leaves the old pool in place. The contents are lost
// and the block index is not adapted, so the caller has to rewrite both.
void CBitSet::ReplacePool(unsigned capacity) {
    std::uint32_t* words = NewWords(capacity);
    delete[] pool;
    pool = words;
    poolCapacity = capacity;
}

// Copies pages and numbering as they are, abandoned pages included, which takes a few block copies
// where Assign goes block by block.
void CBitSet::CopyFrom(const CBitSet& other) {
    if (&other == this)
        return;
    if (poolCapacity < other.poolCapacity)
        ReplacePool(other.poolCapacity);
    unsigned used = kPageWords * other.pagesUsed;
    std::memcpy(pool, other.pool, sizeof(std::uint32_t) * used);
    std::memset(pool + used, 0, sizeof(std::uint32_t) * (poolCapacity - used));
    std::memcpy(blockIndex, other.blockIndex, sizeof blockIndex);
    pagesUsed = other.pagesUsed;
}

// Rebuilds the set with pages numbered in block order and none abandoned. Without the self test,
// Clear would wipe the source before it was read.
void CBitSet::Assign(const CBitSet& other) {
    if (&other == this)
        return;
    ReplacePool(kPageWords);
    Clear();
    for (unsigned block = 0; block < kBlockCount; ++block) {
        std::uint16_t state = other.blockIndex[block];
        if (state == kEmptyBlock || state == kFullBlock) {
            blockIndex[block] = state;
            continue;
        }
        AllocEmptyPage(block);
        // The page address is taken after the allocation, which may have moved the pool.
        std::memcpy(PageOf(block), other.PageOf(block), sizeof(std::uint32_t) * kPageWords);
    }
}

void CBitSet::AllocEmptyPage(unsigned block) {
    AllocPage(block, 0);
}

void CBitSet::AllocFullPage(unsigned block) {
    AllocPage(block, 0xFFFFFFFFu);
}

// The page is filled whatever the pool held there: ComplementSet inverts the unused words too.
void CBitSet::AllocPage(unsigned block, std::uint32_t fill) {
    if (pagesUsed == kMaxPages) {
        // Abandoned pages have used up the page numbers: renumber the live ones.
        CBitSet compact(*this);
        // After the swap the temporary owns the old pool and frees it. Its own copying cannot come
        // back to this branch, since it uses at most one page per block.
        std::swap(pool, compact.pool);
        std::swap(poolCapacity, compact.poolCapacity);
        pagesUsed = compact.pagesUsed;
        std::memcpy(blockIndex, compact.blockIndex, sizeof blockIndex);
    }
    // The pool doubles, so adding many pages copies little on average. Capacity never falls below
    // one page, so one doubling is always enough.
    if (kPageWords * (pagesUsed + 1) > poolCapacity) {
        unsigned capacity = 2 * poolCapacity;
        std::uint32_t* words = NewWords(capacity);
        std::memcpy(words, pool, sizeof(std::uint32_t) * kPageWords * pagesUsed);
        std::memset(words + kPageWords * pagesUsed, 0,
                    sizeof(std::uint32_t) * (capacity - kPageWords * pagesUsed));
        // The old pool is freed only after the copy, so a failed allocation leaves the set
        // unchanged.
        delete[] pool;
        pool = words;
        poolCapacity = capacity;
    }
    std::uint32_t* page = pool + kPageWords * pagesUsed;
    for (unsigned w = 0; w < kPageWords; ++w)
        page[w] = fill;
    blockIndex[block] = static_cast<std::uint16_t>(pagesUsed++);
}
