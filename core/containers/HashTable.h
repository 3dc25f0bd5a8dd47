#pragma once
#include "core/containers/HashObject.h"

// The open-addressing table behind the indexes of names and codes: a prime number of slots, linear
// probing with wrap-around, growth to the largest prime below twice the size when more than three
// quarters full. Objects are never removed one by one.
class CHashTable {
public:
    // What Insert did with the object.
    enum class Outcome { Stored, FoundExisting, Full };
    struct InsertResult {
        Outcome outcome;
        HashObject* existing; // borrowed: the object filed under the equal key for FoundExisting, else null
    };

    // Size 0 (Reset must size it before use); owns its objects.
    CHashTable();
    CHashTable(const CHashTable&) = delete;
    CHashTable& operator=(const CHashTable&) = delete;
    ~CHashTable() { Clear(); }

    // Empties the table and gives it LargestPrimeBelow(requestedSize) slots (0 for 0).
    void Reset(bool ownsObjects, int requestedSize);
    // Deletes the objects when the table owns them and frees the slots; the size becomes 0.
    void Clear();
    // Deletes the objects when the table owns them and empties every slot; the slots and the size
    // stay, for a table filled again with as much.
    void Empty();

    // The object whose key equals key (borrowed), or null.
    HashObject* Find(const HashKey& key) const;
    // Files object under key. Stored: an owning table now owns it. FoundExisting (with the object
    // already filed under an equal key) and Full (no free slot, or a table of size 0): object stays
    // the caller's.
    InsertResult Insert(const HashKey& key, HashObject* object);

    // The object filed under an equal key (borrowed). When there is none, the object that make()
    // returns (null: none) is filed under key, which must be equal to its own key, and the answer is
    // null. One probe serves both the search and the filing.
    template <class Make> HashObject* FindOrInsert(const HashKey& key, Make make);

    // The objects in slot order (borrowed): First restarts, Next goes on; null at the end.
    HashObject* First();
    HashObject* Next();

    // Starts reading the home slot of a key of that hash from memory, for a probe that follows
    // after other work: a large table is visited at random, and a slot that must come from memory
    // costs as much as checking a whole name.
    void Prefetch(int hash) const {
        if (size > 0)
            __builtin_prefetch(&slots[static_cast<unsigned>(hash) % static_cast<unsigned>(size)]);
    }

    int GetCount() const { return count; }
    int GetSize() const { return size; }

private:
    // A slot keeps the hash of its object's key beside it: keys are only compared where the hashes
    // agree, since comparing two texts costs far more than comparing two numbers (and a text is
    // found only where it hashes alike anyway), and one look at memory serves both.
    struct Slot {
        HashObject* object; // null: empty
        int hash;
    };

    static Slot* NewSlots(int n);
    // Probes from the home slot of a key of that hash: the slot of an equal key of the same hash
    // (when key is given), else the first empty one; -1 when a whole turn finds neither.
    static int Probe(const Slot* table, int n, int hash, const HashKey* key);
    // Moves every object into about twice the slots; keeps the old slots only when the bigger array
    // cannot be had (the next insert tries again).
    void Grow();

    int cursor;
    bool ownsObjects;
    Slot* slots; // owned array
    int size;    // prime, or 0
    int count;
    int threshold;
};

template <class Make> HashObject* CHashTable::FindOrInsert(const HashKey& key, Make make) {
    if (size == 0)
        return nullptr;
    int hash = key.Hash();
    int i = Probe(slots, size, hash, &key);
    if (i < 0)
        return nullptr;
    if (slots[i].object)
        return slots[i].object;
    HashObject* object = make();
    if (!object)
        return nullptr;
    slots[i] = {object, hash};
    if (++count > threshold)
        Grow();
    return nullptr;
}

// The largest odd prime below n; 3 for n from 1 to 5 and 0 for 0 (and below).
int LargestPrimeBelow(int n);
