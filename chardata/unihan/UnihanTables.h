#pragma once
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/containers/HashObject.h"
#include "core/containers/HashTable.h"
#include "core/sets/SetPtrArray.h"
#include <memory>

// One Unihan value filed under its code point. The object and its text lie in the arena of their
// load and are never freed one by one.
class HashObjectNameArenaUnihan : public HashObject {
public:
    // value: in the same arena, NUL-terminated.
    HashObjectNameArenaUnihan(unsigned code, const wchar_t* value)
        : key(static_cast<int>(code)), value(value) {}
    const HashKey& GetKey() const override { return key; }
    unsigned GetCode() const { return static_cast<unsigned>(key.GetCode()); }
    const wchar_t* GetValue() const { return value; }

private:
    HashKeyChar key;
    const wchar_t* value;
};

constexpr SIZE_T kUnihanArenaSize = 32000000;

// The value tables of the key groups, one table per key, sized as their group asks; the tables do
// not own their objects.
class CUnihanTables {
public:
    CUnihanTables();
    CUnihanTables(const CUnihanTables&) = delete;
    CUnihanTables& operator=(const CUnihanTables&) = delete;

    // The key's table (borrowed); null for a key of no group.
    CHashTable* TableOf(int key);
    const CHashTable* TableOf(int key) const { return const_cast<CUnihanTables*>(this)->TableOf(key); }
    // Empties every table and frees its slots.
    void Clear();

private:
    std::unique_ptr<CHashTable[]> tables;     // the groups' keys one after the other
    CHashTable* tableOfKey[UnihanKey::Count]; // borrowed from tables; null for a key of no group
};

// Everything one Unihan load reads: the arena that holds the values, their tables and the set of
// code points of each key.
struct CUnihanData {
    CUnihanData() : arena(std::make_unique<CSequentialAllocatorFromArena>(kUnihanArenaSize)) {}

    // A new value object for code with its text of length units, both in the arena: write(text)
    // puts the units there, and the NUL behind them is written already. Null when the arena is full.
    template <class Write> HashObjectNameArenaUnihan* StoreValue(unsigned code, int length, Write write) {
        wchar_t* text = nullptr;
        HashObjectNameArenaUnihan* value = NewValue(code, length, text);
        if (value)
            write(text);
        return value;
    }

    std::unique_ptr<CSequentialAllocatorFromArena> arena;
    CUnihanTables tables;
    // By key index: the code points of the key, null for a key no line named.
    std::unique_ptr<CSetPtrArray> keySets;

private:
    HashObjectNameArenaUnihan* NewValue(unsigned code, int length, wchar_t*& text);
};
