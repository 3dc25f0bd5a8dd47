/*
 * Holds the fonts of the dynamic IDs in blocks made on demand, and an index from name to ID beside
 * them. Register files a name under the next reserved position, Store publishes a font there, and
 * Get reads it without a lock. Positions only grow, so an ID keeps its meaning after the index is
 * emptied.
 */
#include "fonts/fonttable/DynamicFonts.h"
#include "core/base/Except.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/model/Font.h"

int g_DynamicFontCount = 0;

namespace {

constexpr int kIndexSize = 4097;

} // namespace

CDynamicFonts::CDynamicFonts() : reserved(0), interfaceThread(GetCurrentThreadId()) {
    for (std::atomic<std::atomic<CFont*>*>& block : blocks)
        block.store(nullptr);
    names.Reset(true, kIndexSize);
}

CDynamicFonts::~CDynamicFonts() {
    for (std::atomic<std::atomic<CFont*>*>& held : blocks) {
        std::atomic<CFont*>* block = held.load();
        if (!block)
            continue;
        for (int i = 0; i < kBlockSize; ++i)
            if (CFont* font = block[i].load())
                font->Release();
        delete[] block;
    }
}

CFont* CDynamicFonts::Get(FontId id) const {
    if (id < kFirstDynamicFontId || id == kDefaultFontId)
        return nullptr;
    // ID 347 is position 347 - 47 = 300, which is slot 44 of block 1 (300 >> 8 and 300 & 255).
    int position = id - kFirstDynamicFontId;
    std::atomic<CFont*>* block = blocks[position >> kBlockBits].load(std::memory_order_acquire);
    return block ? block[position & (kBlockSize - 1)].load(std::memory_order_acquire) : nullptr;
}

HashObjectFontID* CDynamicFonts::Find(const wchar_t* name) {
    return static_cast<HashObjectFontID*>(names.Find(HashKeyString(name)));
}

FontId CDynamicFonts::Reserve() {
    if (reserved >= kPositionCount)
        throw CIndexOutOfRangeException(kFirstDynamicFontId + reserved);
    std::atomic<std::atomic<CFont*>*>& block = blocks[reserved >> kBlockBits];
    if (!block.load()) {
        auto* made = new std::atomic<CFont*>[kBlockSize];
        for (int i = 0; i < kBlockSize; ++i)
            made[i].store(nullptr);
        // Stored only after every slot is null: the release pairs with the acquire in Get, so a
        // reader that sees the block never sees an unset slot.
        block.store(made, std::memory_order_release);
    }
    return static_cast<FontId>(kFirstDynamicFontId + reserved++);
}

FontId CDynamicFonts::Register(const wchar_t* name) {
    if (Find(name))
        throw CKeyDuplicateException(name);
    // A position left unused by a failed insert costs an ID, never a second owner of one.
    FontId id = Reserve();
    auto* entry = new HashObjectFontID(name, id);
    // Only a stored entry passes to the index; otherwise it is still ours to delete.
    if (names.Insert(entry->GetKey(), entry).outcome != CHashTable::Outcome::Stored) {
        delete entry;
        throw COutOfStorageException(name);
    }
    return id;
}

void CDynamicFonts::Store(FontId id, CFont* font) {
    if (!font)
        throw CNullPointerException();
    int position = id - kFirstDynamicFontId;
    if (id < kFirstDynamicFontId || position >= reserved)
        throw CIndexOutOfRangeException(id);
    // Taken before the old font is released, so that storing the same font again cannot free it.
    font->AddReference();
    std::atomic<CFont*>& slot = blocks[position >> kBlockBits].load()[position & (kBlockSize - 1)];
    CFont* old = slot.exchange(font, std::memory_order_acq_rel);
    if (old)
        old->Release();
    else
        ++g_DynamicFontCount;
}

// The reserved count stays as it is, so a name registered again afterwards gets a new ID.
void CDynamicFonts::EmptyIndex() {
    names.Reset(true, kIndexSize);
    g_DynamicFontCount = 0;
}
