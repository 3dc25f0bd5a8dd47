/*
 * Runs one load of a project slot's file so that a failure leaves no trace in the shared
 * CProjState. Locate records the slot's path and changed flag before the search can alter them,
 * Load parses the file the slot then names, and a failed parse writes the record back. RestorePath
 * does the same on request, for a caller that gives up after Locate. A derived class supplies
 * Parse and may override the code page, the browsing and the kind name.
 */
#include "chardata/project/ProjFileLoader.h"
#include "chardata/project/ProjState.h"
#include "core/base/Except.h"
#include "core/parse/ParseReports.h"
#include "core/files/Path.h"
#include "core/files/TextFile.h"

CProjFileLoader::CProjFileLoader(int slot, const wchar_t* kindName, bool parseOption)
    : kindName(kindName), parseOption(parseOption), located(false), slot(slot), remembered(false),
      rememberedChanged(false) {}

bool CProjFileLoader::Locate(const wchar_t* path) {
    CProjState* state = g_ProjStateInstance;
    if (!state)
        return located = false;
    // Has to come before IsOtherPath and SetSlotPath: the first compares with this copy, the
    // second overwrites the slot.
    rememberedPath.AssignText(state->GetSlotPath(slot));
    rememberedChanged = state->IsSlotChanged(slot);
    remembered = true;
    if (path && IsOtherPath(path))
        state->SetSlotPath(slot, path);
    located = state->LocateSlotFile(slot, AllowBrowse());
    return located;
}

bool CProjFileLoader::RestorePath() {
    CProjState* state = g_ProjStateInstance;
    if (state && IsOtherPath(state->GetSlotPath(slot)))
        PutBackRememberedPath();
    Forget();
    return true;
}

void CProjFileLoader::PutBackRememberedPath() {
    CProjState* state = g_ProjStateInstance;
    if (!state || !remembered)
        return;
    state->SetSlotPath(slot, rememberedPath.Chars());
    // Follows SetSlotPath, which can mark the slot changed by itself.
    state->SetSlotChanged(slot, rememberedChanged);
}

void CProjFileLoader::Forget() {
    rememberedPath.AssignText(L"");
    remembered = false;
    located = false;
}

bool CProjFileLoader::Load(void* userData) {
    if (!located && !Locate(nullptr))
        return false;
    bool loaded = false;
    try {
        CTextFile file(g_ProjStateInstance->GetSlotPath(slot), false, GetCodePage());
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(GetKindName());
        context.abortSuppresses = parseOption;
        // A parse that returns true but was stopped counts as failed, so the slot gets its old
        // path back.
        loaded = Parse(file, context, userData) && !context.stopped;
    } catch (const CExcept& e) {
        e.Report(nullptr);
    }
    // A file that did not load is no reason to forget the one the project named.
    if (!loaded) {
        // Forget clears the flag that PutBackRememberedPath tests; in the other order nothing
        // would be put back.
        PutBackRememberedPath();
        Forget();
    }
    return loaded;
}

int CProjFileLoader::GetCodePage() const {
    return CP_ACP;
}

int CProjFileLoader::GetSlotIndex() const {
    return slot;
}

bool CProjFileLoader::AllowBrowse() const {
    return true;
}

const wchar_t* CProjFileLoader::GetKindName() const {
    return kindName;
}

unsigned CProjFileLoader::GetBaseCode() const {
    return 0;
}

bool CProjFileLoader::IsOtherPath(const wchar_t* path) const {
    if (rememberedPath.IsEmpty())
        return path && *path;
    CProjState* state = g_ProjStateInstance;
    return !IsSamePath(state ? state->GetSlotBaseFolder(slot) : nullptr, path, rememberedPath.Chars());
}

bool CProjFileLoader::NeedsReload() const {
    CProjState* state = g_ProjStateInstance;
    return located && state && state->IsSlotChanged(slot) && IsOtherPath(state->GetSlotPath(slot));
}
