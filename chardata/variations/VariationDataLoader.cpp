#include "chardata/variations/VariationDataLoader.h"
#include "chardata/project/ProjState.h"
#include "chardata/variations/VariationData.h"
#include "core/sets/Set.h"
#include "core/sets/SetSlots.h"

namespace {

constexpr int kSlot = ProjectFileSlot::StdVariationSequFile;

// The file the last load tried, read or not, so that a file that maps no compatibility ideograph,
// or one that cannot be read, is not tried again each time an entry asks for the data. A failed
// file stays in the project: the stored path changes only when the user picks another one.
CRefString g_TriedPath;

CRefString KindName() {
    return g_ProjStateInstance ? g_ProjStateInstance->GetSlotKindName(kSlot) : CRefString();
}

} // namespace

CVariationDataLoader::CVariationDataLoader() : CProjFileLoader(kSlot, L""), kind(KindName()) {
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
    bool loaded = loader.Load(nullptr);
    g_TriedPath.AssignText(state->GetSlotPath(kSlot));
    return loaded;
}

bool EnsureVariationDataLoaded() {
    const CSet* mapped = g_SetSlots.GetAt(SetSlot::StandardizedVariants);
    CProjState* state = g_ProjStateInstance;
    bool tried = state && state->SlotHoldsPath(kSlot, g_TriedPath.Chars());
    if ((!mapped || mapped->IsEmpty()) && !tried && !LoadVariationData())
        return false;
    mapped = g_SetSlots.GetAt(SetSlot::StandardizedVariants);
    return mapped && !mapped->IsEmpty();
}
