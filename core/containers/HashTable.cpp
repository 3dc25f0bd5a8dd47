#include "core/containers/HashTable.h"
#include "core/base/Except.h"
#include <climits>
#include <new>

int LargestPrimeBelow(int n) {
    if (n <= 0)
        return 0;
    if (n <= 5)
        return 3;
    for (int candidate = (n - 1) % 2 ? n - 1 : n - 2; candidate >= 5; candidate -= 2) {
        bool prime = true;
        for (int d = 3; d <= candidate / d; d += 2) {
            if (candidate % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            return candidate;
    }
    return 3;
}

CHashTable::CHashTable() : cursor(0), ownsObjects(true), slots(nullptr), size(0), count(0), threshold(0) {}

CHashTable::Slot* CHashTable::NewSlots(int n) {
    return new (std::nothrow) Slot[n]();
}

void CHashTable::Reset(bool owns, int requestedSize) {
    Clear();
    ownsObjects = owns;
    int primeSize = LargestPrimeBelow(requestedSize);
    if (primeSize == 0)
        return;
    slots = NewSlots(primeSize);
    if (!slots)
        throw COutOfMemoryException();
    size = primeSize;
    threshold = static_cast<int>(static_cast<long long>(size) * 3 / 4);
}

void CHashTable::Clear() {
    if (ownsObjects) {
        for (int i = 0; i < size; ++i)
            delete slots[i].object;
    }
    delete[] slots;
    slots = nullptr;
    size = 0;
    count = 0;
    threshold = 0;
    cursor = 0;
}

void CHashTable::Empty() {
    if (count == 0)
        return;
    for (int i = 0; i < size; ++i) {
        if (ownsObjects)
            delete slots[i].object;
        slots[i] = {nullptr, 0};
    }
    count = 0;
    cursor = 0;
}

// Hashes are reduced as unsigned values so that a key whose hash is negative cannot index before the
// slots.
int CHashTable::Probe(const Slot* table, int n, int hash, const HashKey* key) {
    int start = static_cast<int>(static_cast<unsigned>(hash) % static_cast<unsigned>(n));
    int i = start;
    do {
        const Slot& slot = table[i];
        if (!slot.object || (key && slot.hash == hash && slot.object->GetKey().Equals(*key)))
            return i;
        i = i + 1 == n ? 0 : i + 1;
    } while (i != start);
    return -1;
}

HashObject* CHashTable::Find(const HashKey& key) const {
    if (size == 0)
        return nullptr;
    int i = Probe(slots, size, key.Hash(), &key);
    return i < 0 ? nullptr : slots[i].object;
}

CHashTable::InsertResult CHashTable::Insert(const HashKey& key, HashObject* object) {
    if (!object)
        throw CNullPointerException();
    int hash = key.Hash();
    int i = size == 0 ? -1 : Probe(slots, size, hash, &key);
    if (i < 0)
        return {Outcome::Full, nullptr};
    if (slots[i].object)
        return {Outcome::FoundExisting, slots[i].object};
    slots[i] = {object, hash};
    if (++count > threshold)
        Grow();
    return {Outcome::Stored, nullptr};
}

void CHashTable::Grow() {
    if (size > INT_MAX / 2)
        return;
    int grownSize = LargestPrimeBelow(2 * size);
    Slot* grown = NewSlots(grownSize);
    if (!grown)
        return;
    // Every object already has a slot of its own, and the grown array has room for all of them.
    // Text keys that differ only in case are equal keys that may both be stored (they hash apart),
    // so an object goes to the first empty slot even when an equal key lies on its way.
    for (int i = 0; i < size; ++i) {
        if (slots[i].object)
            grown[Probe(grown, grownSize, slots[i].hash, nullptr)] = slots[i];
    }
    delete[] slots;
    slots = grown;
    size = grownSize;
    threshold = static_cast<int>(static_cast<long long>(size) * 3 / 4);
    cursor = 0;
}

HashObject* CHashTable::First() {
    cursor = -1;
    return Next();
}

HashObject* CHashTable::Next() {
    while (++cursor < size) {
        if (slots[cursor].object)
            return slots[cursor].object;
    }
    cursor = size;
    return nullptr;
}
