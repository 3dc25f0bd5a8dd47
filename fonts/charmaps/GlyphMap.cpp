/*
 * Looks up glyphs in a map that is read on first use and shared between threads without a lock.
 * The table is published before the state, so a thread that sees kRead also finds the table. Adopt
 * and Reset use plain writes and must not run beside a lookup.
 */
#include "fonts/charmaps/GlyphMap.h"

void CGlyphMap::Adopt(CFontCmap& cmap) {
    Reset();
    table = cmap.TakeTable();
    state = table ? kRead : kFailed;
}

void CGlyphMap::Reset() {
    if (table)
        table->Release();
    table = nullptr;
    state = kUnread;
}

unsigned CGlyphMap::GlyphIndex(const CFontData& font, const wchar_t* face, unsigned c,
                               std::unique_ptr<CExcept>* failure) {
    if (InterlockedCompareExchange(&state, kUnread, kUnread) == kUnread) {
        CFontCmap cmap;
        cmap.SetFaceName(face);
        std::unique_ptr<CExcept> readFailure = cmap.TryRead(font);
        if (CSegTable* read = cmap.TakeTable()) {
            // Two threads may read the map at once: the first table published is kept.
            if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&table), read, nullptr))
                read->Release();
            // Success also overrides a kFailed set by the other thread, while a failure replaces
            // only kUnread.
            InterlockedExchange(&state, kRead);
        } else if (InterlockedCompareExchange(&state, kFailed, kUnread) == kUnread && failure) {
            *failure = std::move(readFailure);
        }
    }
    // Exchanging null for null is an atomic read; the published table may be the other thread's.
    const CSegTable* read = static_cast<const CSegTable*>(
        InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&table), nullptr, nullptr));
    return read ? read->GetGlyphId(c) : 0;
}
