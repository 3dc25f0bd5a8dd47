#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/project/ProjState.h"
#include "chardata/unihan/UnihanKeys.h"
#include "chardata/unihan/UnihanProp.h"
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "core/base/Except.h"
#include "core/search/Finder.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"
#include <memory>

CSequentialAllocatorFromArena* g_UnihanArena = nullptr;
CSetPtrArray* g_UnihanKeySets = nullptr;
int g_UnihanLineCount = 0;
std::clock_t g_UnihanLoadTicks = 0;

namespace {

std::unique_ptr<CUnihanData> g_UnihanData;

// The file the last failed load tried, so that it is not tried again each time the data are asked
// for. It stays in the project: the stored path changes only when the user picks another file.
CRefString g_FailedPath;

// The old data go only after the new ones are in place.
void Publish(std::unique_ptr<CUnihanData> data) {
    g_UnihanData.swap(data);
    g_UnihanArena = g_UnihanData ? g_UnihanData->arena.get() : nullptr;
    g_UnihanKeySets = g_UnihanData ? g_UnihanData->keySets.get() : nullptr;
}

} // namespace

bool LoadUnihanDatabase(const wchar_t* path) {
    try {
        CTextFile file(path, false, CP_UTF8);
        // The reader scans the bytes as UTF-8; UTF-16 text would only give a report per line.
        if (file.IsUtf16())
            throw CExcept(IDS_UNIHAN_UTF16, 0, file.GetFileName());
        CUnihanProp reader(file);
        std::clock_t start = std::clock();
        g_UnihanLineCount = reader.Read();
        g_UnihanLoadTicks = std::clock() - start;
        if (reader.HasError())
            return false;
        Publish(reader.TakeData());
        return true;
    } catch (const CExcept& e) {
        e.Report(nullptr);
        return false;
    }
}

void FreeUnihanData() {
    Publish(nullptr);
}

bool EnsureUnihanLoaded() {
    CProjState* state = g_ProjStateInstance;
    const int slot = ProjectFileSlot::UnihanDatabaseFile;
    if (g_UnihanKeySets || !state || !*state->GetSlotPath(slot) ||
        state->SlotHoldsPath(slot, g_FailedPath.Chars()))
        return g_UnihanKeySets != nullptr;
    // A relative path ("Unihan.txt") lies in the data folder, not in the current directory.
    if (!state->LocateSlotFile(slot, false) || !LoadUnihanDatabase(state->GetSlotPath(slot)))
        g_FailedPath.AssignText(state->GetSlotPath(slot));
    return g_UnihanKeySets != nullptr;
}

bool LocateUnihanDatabase() {
    CProjState* state = g_ProjStateInstance;
    return g_UnihanKeySets || (state && state->LocateSlotFile(ProjectFileSlot::UnihanDatabaseFile, true));
}

const CHashTable* GetUnihanTable(int key) {
    return g_UnihanData ? g_UnihanData->tables.TableOf(key) : nullptr;
}

const wchar_t* FindUnihanValue(int key, unsigned code) {
    const CHashTable* table = GetUnihanTable(key);
    const HashObject* value = table ? table->Find(HashKeyChar(static_cast<int>(code))) : nullptr;
    return value ? static_cast<const HashObjectNameArenaUnihan*>(value)->GetValue() : nullptr;
}

CBitSet* FindUnihanDefinitionsIntoSet(const wchar_t* pattern, CBitSet* set, int findFlags) {
    if (!pattern || !*pattern)
        return nullptr;
    std::unique_ptr<CFinder> finder(CreateFinder(findFlags, pattern));
    // A set made here is the caller's only when something was found; a given set stays borrowed.
    CReleaseReference<CBitSet> made(set ? nullptr : new CBitSet());
    CBitSet* found = set ? set : made.Get();
    CHashTable* table = g_UnihanData ? g_UnihanData->tables.TableOf(UnihanKey::Definition) : nullptr;
    if (finder && table && (findFlags & UnihanFindFlag::Definitions)) {
        for (HashObject* object = table->First(); object; object = table->Next()) {
            auto* value = static_cast<HashObjectNameArenaUnihan*>(object);
            if (finder->Find(value->GetValue(), -1))
                found->Add(value->GetCode());
        }
    }
    if (found->IsEmpty())
        return nullptr;
    made.Detach();
    return found;
}
