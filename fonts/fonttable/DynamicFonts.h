#pragma once
#include "core/containers/HashTable.h"
#include "core/ui/DeferredMessages.h"
#include "core/win/CriticalSection.h"
#include "fonts/fonttable/FontIds.h"
#include <atomic>
#include <memory>

class CFont;

// Dynamic fonts appended since the name index was last emptied (the statistics sheet).
extern int g_DynamicFontCount;

// A name of the dynamic-font index and its font's ID (kDefaultFontId when the font could not be
// loaded). Names compare without regard to case.
class HashObjectFontID : public HashObject {
public:
    HashObjectFontID(const wchar_t* name, FontId id) : key(name), id(id) {}
    const HashKey& GetKey() const override { return key; }
    const wchar_t* GetName() const { return key.GetText(); }

private:
    HashKeyOwnedString key;

public:
    FontId id;
};

// The fonts of the IDs from kFirstDynamicFontId on, and the index of their names. The layout thread
// and the user-interface thread both add and look them up.
//
// Each ID is handed out once for the table's life: emptying the index (a new main font, the
// defaults) forgets the names, not the fonts, since pages made before may still name their IDs.
// Reading a font takes no lock: the positions live in blocks that never move, and a font is
// published into its position atomically. Everything else happens under Lock(),
// which the table holds while it loads a dynamic font, so that two threads asking for one name get
// one ID. Take it before a use of a shared drawing context, never while holding one.
class CDynamicFonts {
public:
    // The thread that makes it is taken as the user-interface thread.
    CDynamicFonts();
    // Releases every font.
    ~CDynamicFonts();
    CDynamicFonts(const CDynamicFonts&) = delete;
    CDynamicFonts& operator=(const CDynamicFonts&) = delete;

    // The font of a dynamic ID (borrowed); null when the ID has none. No lock.
    CFont* Get(FontId id) const;

    CRITICAL_SECTION* Lock() { return lock.Get(); }
    // The following need Lock().
    // The entry of the name (borrowed), or null.
    HashObjectFontID* Find(const wchar_t* name);
    // Files the name under a new ID of its own; a name already there throws CKeyDuplicateException,
    // and a table out of IDs CIndexOutOfRangeException.
    FontId Register(const wchar_t* name);
    // Hands out the next ID without a name; a table out of IDs throws CIndexOutOfRangeException.
    FontId Reserve();
    // Puts the font (one more reference) at its ID, which Register handed out. A position that
    // already holds a font has it replaced and released: only while no thread can be drawing with
    // it (under g_FontTableLock).
    void Store(FontId id, CFont* font);
    // The next ID Register hands out.
    FontId NextId() const { return static_cast<FontId>(kFirstDynamicFontId + reserved); }
    // Forgets every name; g_DynamicFontCount becomes 0.
    void EmptyIndex();

    bool OnInterfaceThread() const { return GetCurrentThreadId() == interfaceThread; }
    // What the other threads would have shown.
    CDeferredMessages& Deferred() { return deferred; }
    // On another thread than the interface thread, a seam that keeps the thread's boxes in Deferred()
    // while it lives; null on the interface thread.
    std::unique_ptr<CDeferringModalSeam> DeferOnOtherThreads() {
        return std::unique_ptr<CDeferringModalSeam>(OnInterfaceThread() ? nullptr
                                                                        : new CDeferringModalSeam(deferred));
    }

private:
    static constexpr int kBlockBits = 8;
    static constexpr int kBlockSize = 1 << kBlockBits;
    // Enough blocks for every ID up to 0xFFFE; 0xFFFF is the default font.
    static constexpr int kPositionCount = kDefaultFontId - kFirstDynamicFontId;
    static constexpr int kBlockCount = (kPositionCount + kBlockSize - 1) / kBlockSize;

    CCriticalSection lock;
    CHashTable names; // owns its HashObjectFontID entries
    std::atomic<std::atomic<CFont*>*>
        blocks[kBlockCount]; // owned arrays of kBlockSize fonts, one reference each
    int reserved;            // positions handed out
    DWORD interfaceThread;
    CDeferredMessages deferred;
};
