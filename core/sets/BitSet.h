#pragma once
#include "core/sets/Set.h"
#include <cstdint>

// The concrete code-point set: 544 blocks of 2048 code points, each empty, full or backed by a
// 2048-bit page of one pool of 32-bit words that doubles when it runs out. Pages are handed out in
// order and come back only with Clear (or when the set is compacted).
//
// The changes accept any values: code points above 0x10FFFF are left out and a reversed range
// changes nothing, since many callers pass values read from files or typed by the user.
class CBitSet : public CSet {
public:
    static constexpr unsigned kBlockCount = 544;
    static constexpr unsigned kBlockBits = 2048;
    static constexpr unsigned kPageWords = kBlockBits / 32;
    static constexpr std::uint16_t kEmptyBlock = 0xFFFE;
    static constexpr std::uint16_t kFullBlock = 0xFFFF;

    CBitSet();
    CBitSet(unsigned first, unsigned last);
    // A compact copy (Assign).
    CBitSet(const CBitSet& other);
    CBitSet& operator=(const CBitSet&) = delete;
    ~CBitSet() override;

    bool Contains(unsigned c) const override;
    unsigned FirstMember(unsigned from, unsigned to) const override;
    unsigned FirstNonMember(unsigned from, unsigned to) const override;
    bool ContainsAny(unsigned from, unsigned to) const override;
    unsigned CountRange(unsigned from, unsigned to) const override;

    virtual void AddRange(unsigned first, unsigned last);
    virtual void Add(unsigned c);
    virtual void RemoveRange(unsigned first, unsigned last);
    virtual void Remove(unsigned c);
    // Every block empty; the pool keeps its size.
    virtual void Clear();
    // The other's page layout, word for word.
    virtual void CopyFrom(const CBitSet& other);
    // The other's members with the pages renumbered compactly.
    virtual void Assign(const CBitSet& other);

    // kEmptyBlock, kFullBlock or the block's page number.
    std::uint16_t GetBlockState(unsigned block) const { return blockIndex[block]; }
    unsigned GetPagesUsed() const { return pagesUsed; }
    unsigned GetPoolCapacity() const { return poolCapacity; }

protected:
    void AllocEmptyPage(unsigned block);
    void AllocFullPage(unsigned block);

private:
    // The set algebra (SetAlgebra.cpp) works on the blocks and pages directly.
    friend class CBitSetAlgebra;

    // Pages of blocks in the state they stand for, for the algebra.
    static const std::uint32_t* EmptyPage();
    static const std::uint32_t* FullPage();
    const std::uint32_t* PageOf(unsigned block) const;
    std::uint32_t* PageOf(unsigned block) { return pool + kPageWords * blockIndex[block]; }
    void AllocPage(unsigned block, std::uint32_t fill);
    void ReplacePool(unsigned capacity);
    void ChangeRange(unsigned first, unsigned last, bool add);
    unsigned FirstWith(unsigned from, unsigned to, bool member) const;

    unsigned poolCapacity; // 32-bit words in the pool
    std::uint32_t* pool;   // owned; page p is words 64p..64p+63
    unsigned pagesUsed;
    std::uint16_t blockIndex[kBlockCount];
};
