/*
 * Allocates one hash table per Unihan key in a single array, group after group, and reaches each
 * through a pointer indexed by key. The tables only refer to the value objects that NewValue
 * builds in the arena, so a stored value is usable only while the arena lives.
 */
#include "chardata/unihan/UnihanTables.h"
#include "chardata/unihan/UnihanKeys.h"
#include <new>

namespace {

// Where the group's tables start in the array of all tables.
int FirstTableOf(int group) {
    // With groups of 3 and 2 keys, group 1 starts at table 3, and passing the group count gives
    // the total, 5.
    int first = 0;
    for (int g = 0; g < group; ++g)
        first += GetUnihanGroup(g).keyCount;
    return first;
}

int TableCount() {
    return FirstTableOf(UnihanKeyGroup::Count);
}

SIZE_T RoundUp(SIZE_T bytes, SIZE_T unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

CUnihanTables::CUnihanTables() : tables(std::make_unique<CHashTable[]>(TableCount())) {
    for (int key = 0; key < UnihanKey::Count; ++key)
        tableOfKey[key] = nullptr;
    for (int group = 0; group < UnihanKeyGroup::Count; ++group) {
        const CUnihanGroup& info = GetUnihanGroup(group);
        for (int i = 0; i < info.keyCount; ++i) {
            CHashTable& table = tables[FirstTableOf(group) + i];
            table.Reset(false, info.requestedSize);
            tableOfKey[info.firstKey + i] = &table;
        }
    }
}

CHashTable* CUnihanTables::TableOf(int key) {
    return key >= 0 && key < UnihanKey::Count ? tableOfKey[key] : nullptr;
}

void CUnihanTables::Clear() {
    for (int i = 0; i < TableCount(); ++i)
        tables[i].Clear();
}

HashObjectNameArenaUnihan* CUnihanData::NewValue(unsigned code, int length, wchar_t*& text) {
    SIZE_T objectBytes = RoundUp(sizeof(HashObjectNameArenaUnihan), sizeof(wchar_t));
    // The whole block is rounded up to a multiple of the object's alignment: 42 bytes with a unit
    // of 8 take 48.
    SIZE_T bytes = RoundUp(objectBytes + (static_cast<SIZE_T>(length) + 1) * sizeof(wchar_t),
                           alignof(HashObjectNameArenaUnihan));
    auto* block = static_cast<BYTE*>(arena->Allocate(bytes));
    if (!block)
        return nullptr;
    text = reinterpret_cast<wchar_t*>(block + objectBytes);
    text[length] = 0;
    return new (block) HashObjectNameArenaUnihan(code, text);
}
