#pragma once
#include "core/settings/State.h"
#include "core/text/RefString.h"
#include "fonts/fonttable/DynamicFonts.h"
#include "fonts/fonttable/FontIds.h"

class CBitSet;
class CFont;

// The font of every font ID: the 47 fixed roles, the default font (kDefaultFontId) and the dynamic
// fonts that page builders name. A settings group on the FontTable key, written only when the
// table is saved to a font-table file: each fixed font from ID 5 on is stored as its description,
// IDs 0-4 follow the main font, and the CJK sources may name a section of the project's CJK font
// list. A font in it is never changed in place: edits and resizes build copies that replace it.
//
// g_FontTableLock guards the replacement of fonts (the layout thread holds it for a whole run);
// the readers GetFont never lock. The dynamic fonts have a lock of their own (CDynamicFonts).
class CFontTable : public CState {
public:
    // Written in "Version".
    static constexpr DWORD kVersion = 5392;
    // Versions up to this one stored no CJK sources.
    static constexpr DWORD kVersionWithoutCjkSources = 1296;

    // g_FontTable, made when there is none. A table that cannot be made is reported and made
    // again from the defaults alone.
    static CFontTable* GetInstance();

    // The defaults, then what the FontTable key holds.
    CFontTable();
    // Releases every font.
    ~CFontTable() override;

    // Each throws CExcept IDS_FONT_TABLE_BUSY (changing nothing) while g_FontTableLock stays busy for
    // about 250 ms, so that a settings import or export reports it.
    void Save(HKEY key) override;
    void Load(HKEY key) override;
    bool IsModified() const override { return modified; }
    void Reset() override;

    // The font of the ID (borrowed): the default font for kDefaultFontId and for IDs without a font.
    // No lock; callers take their own reference.
    CFont* GetFont(FontId id);
    // The table takes a reference and releases the font it replaces; IDs from 5 on mark the table
    // modified. An ID beyond the fixed ones throws CIndexOutOfRangeException, a null font
    // CNullPointerException. Callers hold g_FontTableLock.
    void SetFont(CFont* font, FontId fixed);
    // Under the lock: ID 0 is the font, IDs 1-4 copies at 41, 10, 10 and 40 twenty-seconds of its
    // size. Null throws CNullPointerException.
    void SetMainFont(CFont* font);
    // The same after emptying the dynamic-font name index.
    void ResetMainFont(CFont* font);
    // Lets the user edit a copy of the fixed font, which replaces it when changed; false when it did
    // not change or the lock stayed busy for about 50 ms.
    bool EditFont(FontId fixed, HWND owner);
    // The font of a stored entry (a description or a reference to a combined font list) becomes the
    // fixed ID's font; false when none could be made. Callers hold the lock.
    bool SetEntry(const wchar_t* text, FontId fixed);
    // SetEntry under the lock.
    bool SetEntryLocked(FontId fixed, const wchar_t* text);
    // SetEntry with the ID's default description.
    bool SetDefaultEntry(FontId fixed);
    // ResizeFont under the lock; false when the lock stayed busy for about 50 ms.
    bool TryResizeFont(FontId id, int size);
    // A copy at the size, in the same style, replaces the fixed or default font; true when it did,
    // false when the font has that size already. Callers hold the lock.
    bool ResizeFont(int size, FontId id);
    // The code points of the main font's elements of that face (any case) as a new set (the
    // caller's reference); null when the lock stayed busy for about 50 ms. A main font that is not
    // combined, or has no element of the face, throws CExceptSound.
    CBitSet* GetFaceCoverage(const wchar_t* face);

    // Dynamic fonts. Names are compared without regard to case; a null name throws
    // CNullPointerException and an empty one CInvalidArgsException. Callers hold no shared drawing
    // context. On another thread than the one that made the table, what a load would show waits
    // in DeferredMessages until ShowDeferredMessages.
    // The ID of the name; an unknown name throws CKeyUndefinedException.
    FontId GetFontId(const wchar_t* name);
    // Files the name under a new ID; a known name throws CKeyDuplicateException.
    FontId AddFontName(const wchar_t* name);
    // Files the name and loads the section of that name of the project's combined font list; a
    // name without a font has the ID kDefaultFontId and the answer is false.
    bool AddDynamicFont(const wchar_t* name);
    // Files name + "_other" with a copy of the name's font at ten twenty-seconds of its size; when the
    // name has no font, the missing entry is reported and the new name has none either (false).
    bool AddDynamicOtherFont(const wchar_t* name);
    // The ID of the name, adding its font when the name is new; what page builders call, since
    // between a GetFontId and an AddDynamicFont another thread may have added the name.
    FontId FindOrAddDynamicFont(const wchar_t* name);
    // Puts the font (one more reference) at a dynamic ID: the next one appends, an existing one is
    // replaced under g_FontTableLock. An ID below the dynamic ones or beyond the next one throws
    // CIndexOutOfRangeException, a null font CNullPointerException.
    void SetDynamicFont(FontId id, CFont* font);
    // Shows what the other threads would have shown; the number shown. For the user-interface thread.
    int ShowDeferredMessages(HWND owner);
    CDeferredMessages& DeferredMessages() { return dynamic.Deferred(); }
    // What the calling thread shows while the seam lives waits in DeferredMessages, unless it is the
    // interface thread (null then).
    std::unique_ptr<CDeferringModalSeam> DeferOnOtherThreads() { return dynamic.DeferOnOtherThreads(); }

    // The fixed fonts with one more reference each, for ReleaseFontSnapshot.
    CFont** SnapshotFonts();
    static void ReleaseFontSnapshot(CFont** snapshot);

    DWORD GetLoadedVersion() const { return loadedVersion; }

private:
    // The fixed fonts and the default font.
    void ReleaseFonts();
    // The font an entry gives (the caller's reference), or null.
    CFont* EntryFont(const wchar_t* text, FontId fixed);
    CFont* LoadCjkSource(const wchar_t* file, FontId fixed);
    // Replaces the fixed or default font of the ID (a reference is taken).
    void ReplaceFont(FontId id, CFont* font);
    void LoadDefaults();
    // Loads the dynamic font of the name into its new ID, answering on the user's behalf on other
    // threads than the table's; false when there is none.
    bool LoadDynamicInto(FontId id, const wchar_t* section);
    bool AddOtherLocked(const wchar_t* name);

    CFont* fonts[kFixedFontCount]; // one reference each; null until loaded
    CFont* defaultFont;            // one reference
    CDynamicFonts dynamic;
    bool modified;
    DWORD loadedVersion;
    bool modifiedDuringLoad; // a CJK font list path was repaired while loading
};

// The table in use; null until GetInstance makes it.
extern CFontTable* g_FontTable;

// An entry "*(file$section)..." that names a section of a combined font list: its file and
// section (empty for none). False for any other text, a description.
bool ParseCombinedFontRef(const wchar_t* text, CRefString& file, CRefString& section);
// The font of a section of the project's combined font list (the caller's reference), or null.
CFont* LoadDynamicFont(const wchar_t* section);
