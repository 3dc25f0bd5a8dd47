/*
 * Reads a new names list beside the shown one and then either swaps it in or drops it. The
 * constructor saves the shown list's sets and points g_NamelistArena at a fresh arena, Read fills
 * the list there, and Commit or the destructor settles which arena stays. A null freshArena marks
 * a committed reload.
 */
#include "layout/loading/NamesListReload.h"
#include "chardata/names/Namelist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "core/sets/SetSlots.h"
#include "core/text/Modules.h"
#include "core/text/RefString.h"
#include "layout/format/BookFormat.h"
#include "resources/ResourceIds.h"

namespace {

// The slots that reading a names list replaces.
constexpr int kListSlots[] = {SetSlot::NotInNamesList, SetSlot::VariationBases, SetSlot::AlternateGlyphBases};
constexpr int kListSlotCount = sizeof kListSlots / sizeof kListSlots[0];

CRefString ResourceText(int id) {
    CRefString text;
    text.LoadFromResource(g_ResourceModule, id);
    return text;
}

// Has to run before the items are loaded, as Read does. A noncharacter text is set only for the
// ISO style.
void TakeFormatTexts(CNamelist& list, const CBookFormat& format) {
    if (format.IsIsoStyle()) {
        if (format.UsesDefaultSettingsForAll()) {
            list.SetReservedText(ResourceText(IDS_RESERVED_ISO_TEXT).Chars());
            list.SetNoncharacterText(ResourceText(IDS_NONCHARACTER_ISO_TEXT).Chars());
        } else {
            list.SetReservedText(format.reservedIsoText);
            list.SetNoncharacterText(format.nonCharacterIsoText);
        }
        list.iso = true;
    } else {
        list.SetReservedText(format.reservedText);
    }
    list.appendStatistics = format.ShowsFileStatistics();
    list.showTitleSection = format.ShowsTitlePages();
    list.suppressReservedLines = (format.viewFlags & ViewFlag::ProposalStyle) != 0;
}

// The list (null: none) goes together with the arena that holds it. A list gives back
// g_NamelistArena when it goes, so its own arena must be there for it.
void ReleaseWithArena(CNamelist* list, CSequentialAllocatorFromArena* arena) {
    g_NamelistArena = arena;
    if (list) {
        list->releaseArena = true;
        delete list;
    } else {
        delete arena;
    }
    // The arena is gone, so callers must set the global to the surviving one afterwards.
    g_NamelistArena = nullptr;
}

} // namespace

CNamesListReload::CNamesListReload()
    : shownArena(g_NamelistArena), freshArena(new CSequentialAllocatorFromArena(kNamelistArenaSize)),
      list(nullptr) {
    // Keeps the slot table and the saved sets the same length, since both are indexed together.
    static_assert(kListSlotCount == sizeof shownSets / sizeof shownSets[0]);
    for (int i = 0; i < kListSlotCount; ++i) {
        CBitSet* set = g_SetSlots.GetAt(kListSlots[i]);
        if (set)
            set->AddReference();
        shownSets[i].Reset(set);
    }
    g_NamelistArena = freshArena;
}

CNamesListReload::~CNamesListReload() {
    if (!freshArena)
        return;
    // Comes before the restore below, because it leaves g_NamelistArena null.
    ReleaseWithArena(list, freshArena);
    g_NamelistArena = shownArena;
    for (int i = 0; i < kListSlotCount; ++i)
        StoreInSetSlot(shownSets[i].Detach(), kListSlots[i]);
}

bool CNamesListReload::Read(CTextFile& file, CParseContext& context, const CBookFormat& format) {
    delete list;
    // Stored in the member before loading, so that the destructor still frees the list if the load
    // throws.
    list = new CNamelist;
    TakeFormatTexts(*list, format);
    LoadNamesListItems(*list, file, context);
    return list->Head()->type != ItemType::Empty;
}

CNamelist* CNamesListReload::Commit(CNamelist* shown) {
    // The shown list must go while its own arena is current; only then does the fresh arena become
    // the global one again.
    ReleaseWithArena(shown, shownArena);
    shownArena = nullptr;
    g_NamelistArena = freshArena;
    freshArena = nullptr;
    CNamelist* taken = list;
    list = nullptr;
    // The empty list is deleted while g_NamelistArena is already its own arena.
    if (taken && taken->Head()->type == ItemType::Empty) {
        delete taken;
        taken = nullptr;
    }
    return taken;
}
