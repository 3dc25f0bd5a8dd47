/*
 * Stores object pointers in an open-addressed table of prime size, where Probe settles the slot
 * for lookup, insertion and rehashing alike. Reset must give the table slots before it can hold
 * anything. Insert enlarges it once it is more than three quarters full, and First and Next walk
 * the slots through one shared cursor, so only one walk can run at a time.
 */
#include "core/HashTable.h"
#include "core/Except.h"
#include <climits>
#include <new>

int LargestPrimeBelow(int n) {
    if (n <= 0)
        return 0;
    if (n <= 5)
        return 3;
    // Only odd candidates are tried, downwards: for 10 it rejects 9 and returns 7.
    for (int candidate = (n - 1) % 2 ? n - 1 : n - 2; candidate >= 5; candidate -= 2) {
        bool prime = true;
        // Comparing with the quotient avoids the overflow that d * d could cause.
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

HashObject** CHashTable::NewSlots(int n) {
    return new (std::nothrow) HashObject*[n]();
}

void CHashTable::Reset(bool owns, int requestedSize) {
    Clear();
    ownsObjects = owns;
    int primeSize = LargestPrimeBelow(requestedSize);
    // A size of zero or less leaves a table without slots: Find and Insert then return null.
    if (primeSize == 0)
        return;
    slots = NewSlots(primeSize);
    if (!slots)
        throw COutOfMemoryException();
    size = primeSize;
    // Widened because size * 3 can overflow an int. A request for 4097 gives 4093 slots and a
    // threshold of 3069.
    threshold = static_cast<int>(static_cast<long long>(size) * 3 / 4);
}

void CHashTable::Clear() {
    if (ownsObjects) {
        for (int i = 0; i < size; ++i)
            delete slots[i];
    }
    delete[] slots;
    slots = nullptr;
    size = 0;
    count = 0;
    threshold = 0;
    cursor = 0;
}

// Hashes are reduced as unsigned values so that a key whose hash is negative cannot index before the
// slots.
int CHashTable::Probe(HashObject* const* table, int n, const HashKey& key) {
    int start = static_cast<int>(static_cast<unsigned>(key.Hash()) % static_cast<unsigned>(n));
    int i = start;
    do {
        if (!table[i] || table[i]->GetKey().Equals(key))
            return i;
        i = i + 1 == n ? 0 : i + 1;
    } while (i != start);
    // Every slot is taken by another key.
    return -1;
}

HashObject* CHashTable::Find(const HashKey& key) const {
    if (size == 0)
        return nullptr;
    int i = Probe(slots, size, key);
    return i < 0 ? nullptr : slots[i];
}

HashObject* CHashTable::Insert(const HashKey& key, HashObject* object) {
    if (!object)
        throw CNullPointerException();
    if (size == 0)
        return nullptr;
    int i = Probe(slots, size, key);
    if (i < 0)
        return nullptr;
    // On a duplicate key the older object is returned and the new one stays the caller's;
    // comparing the result with the argument tells the cases apart.
    if (slots[i])
        return slots[i];
    slots[i] = object;
    if (++count > threshold)
        Grow();
    return object;
}

void CHashTable::Grow() {
    if (size > INT_MAX / 2)
        return;
    int grownSize = LargestPrimeBelow(2 * size);
    HashObject** grown = NewSlots(grownSize);
    // Growing is optional: without memory the old slots stay in use, and Insert fails only when
    // they are full.
    if (!grown)
        return;
    int moved = 0;
    for (int i = 0; i < size; ++i) {
        if (!slots[i])
            continue;
        int j = Probe(grown, grownSize, slots[i]->GetKey());
        // An equal key is already in the new array; the old slots are untouched, so dropping the
        // copy loses nothing.
        if (j < 0 || grown[j]) {
            delete[] grown;
            return;
        }
        grown[j] = slots[i];
        ++moved;
    }
    delete[] slots;
    slots = grown;
    size = grownSize;
    count = moved;
    threshold = static_cast<int>(static_cast<long long>(size) * 3 / 4);
    cursor = 0;
}

HashObject* CHashTable::First() {
    // Next advances before it looks, so -1 makes it begin at slot 0.
    cursor = -1;
    return Next();
}

HashObject* CHashTable::Next() {
    while (++cursor < size) {
        if (slots[cursor])
            return slots[cursor];
    }
    cursor = size;
    return nullptr;
}
