#include "layout/makers/CharEntryOfCode.h"
#include "chardata/names/GeneratedNames.h"
#include "core/base/Except.h"
#include "core/sets/SetSlots.h"
#include "layout/entries/CharEntry.h"
#include "layout/entries/CharEntryFromList.h"
#include "layout/format/BookFormat.h"
#include "layout/makers/PageLookups.h"

namespace {

// The codes whose entries are made from the code alone, so that any page's format serves for them.
bool IsNamedByRule(unsigned code) {
    return IsHangulSyllable(code) || (IsCjkUnifiedIdeograph(code) && !IsNotInNamesList(code)) ||
           IsSealIdeograph(code) || IsTangutIdeograph(code) || IsNushuCharacter(code) ||
           IsKhitanCharacter(code);
}

// Lays entries out in the book style for as long as it lives: the ISO style is switched off and the
// view, layout and display words are put back exactly as they were, since switching the style back
// on would leave the layout and display bits that the ISO style clears cleared.
class CBookStyleFormat {
public:
    explicit CBookStyleFormat(CBookFormat& format)
        : format(format), viewFlags(format.viewFlags), layoutFlags(format.layoutFlags),
          displayFlags(format.displayFlags) {
        format.SetViewFlags(0, ViewFlag::IsoStyle);
    }
    ~CBookStyleFormat() {
        format.viewFlags = viewFlags;
        format.layoutFlags = layoutFlags;
        format.displayFlags = displayFlags;
    }
    CBookStyleFormat(const CBookStyleFormat&) = delete;
    CBookStyleFormat& operator=(const CBookStyleFormat&) = delete;

private:
    CBookFormat& format;
    DWORD viewFlags, layoutFlags, displayFlags;
};

CPageMaker& MakerOfPage(int pageIndex) {
    CPageMaker* maker = PageMakerAt(pageIndex);
    if (!maker)
        throw CExcept(IDS_CHARACTER_NOT_ON_ANY_PAGE);
    return *maker;
}

// Under the lock.
CCharEntry* MakeBookStyleEntry(unsigned code, int pageIndex, const RECT& r) {
    CBookStyleFormat bookStyle(*MakerOfPage(pageIndex).format);
    return CreateCharEntryForCode(code, pageIndex, r);
}

} // namespace

CCharEntry* CreateCharEntryForCode(unsigned code, int pageIndex, const RECT& r) {
    CCriticalSectionLock lock(&g_PageTableLock);
    const CPageMaker& maker = MakerOfPage(pageIndex);
    if (CCharEntry* entry = CreateCharEntryFromList(code, nullptr, maker.format, r))
        return entry;
    const CPageMaker& listed =
        maker.IsChartPage() ? MakerOfPage(FindPageContaining(pageIndex + 1, code)) : maker;
    CCharEntry* entry = CreateCharEntryFromList(code, listed.startNode, maker.format, r);
    if (!entry)
        throw CExcept(IDS_CHARACTER_NOT_IN_NAMES_LIST);
    return entry;
}

CCharEntry* MakeCharEntry(unsigned code, const RECT& r) {
    CCriticalSectionLock lock(&g_PageTableLock);
    try {
        return MakeBookStyleEntry(code, FindPageContaining(0, code), r);
    } catch (const CExcept&) {
        if (!IsNamedByRule(code) || !PageMakerAt(0))
            throw CExceptSound();
    }
    try {
        return MakeBookStyleEntry(code, 0, r);
    } catch (const CExcept&) {
        throw CExceptSound();
    }
}
