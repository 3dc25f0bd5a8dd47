/*
 * Reads the project's standardized variation file on demand and remembers the path of the last
 * good load. EnsureVariationDataLoaded starts a load when the set is empty and the slot's path is
 * not the remembered one. A failed load clears the slot's path, so later requests stop before
 * opening anything.
 */
#include "chardata/VariationDataLoader.h"
#include "chardata/ProjState.h"
#include "chardata/VariationData.h"
#include "core/Path.h"
#include "core/Set.h"
#include "core/SetSlots.h"

namespace {

constexpr int kSlot = ProjectFileSlot::StdVariationSequFile;

// The file the last good load read, so that a file that maps no compatibility ideograph is not
// read again each time an entry asks for the data.
CRefString g_LoadedPath;

CRefString KindName() {
    return g_ProjStateInstance ? g_ProjStateInstance->GetSlotKindName(kSlot) : CRefString();
}

} // namespace

CVariationDataLoader::CVariationDataLoader() : CProjFileLoader(kSlot, L""), kind(KindName()) {
    // The base is constructed before kind exists, so the name can be set only here; kindName
    // points into kind, which must live as long as the loader.
    kindName = kind.Chars();
}

int CVariationDataLoader::GetCodePage() const {
    return CP_UTF8;
}

bool CVariationDataLoader::Parse(CTextFile& file, CParseContext&, void*) {
    return slot == kSlot && ReadVariationData(file);
}

bool LoadVariationData() {
    CProjState* state = g_ProjStateInstance;
    if (!state || !*state->GetSlotPath(kSlot))
        return false;
    CVariationDataLoader loader;
    if (loader.Load(nullptr)) {
        g_LoadedPath.AssignText(state->GetSlotPath(kSlot));
        return true;
    }
    state->ClearSlotPath(kSlot);
    return false;
}

bool EnsureVariationDataLoaded() {
    const CSet* mapped = g_SetSlots.GetAt(SetSlot::StandardizedVariants);
    CProjState* state = g_ProjStateInstance;
    // The current path is compared, so a path changed in the project is read again while the set
    // is empty.
    bool read = state && !g_LoadedPath.IsEmpty() &&
                IsSamePath(state->GetSlotBaseFolder(kSlot), state->GetSlotPath(kSlot), g_LoadedPath.Chars());
    if ((!mapped || mapped->IsEmpty()) && !read && !LoadVariationData())
        return false;
    mapped = g_SetSlots.GetAt(SetSlot::StandardizedVariants);
    return mapped && !mapped->IsEmpty();
}
