/*
 * Keeps an array of counted set pointers that grows by reallocation. Copying adds a reference per
 * item, growing moves the pointers without touching the counts, and replacing or releasing drops
 * them.
 */
#include "core/sets/SetPtrArray.h"
#include "core/base/Except.h"
#include <climits>
#include <new>

namespace {

CBitSet** NewItems(int n) {
    // At least one item is allocated even for 0, and the parentheses make every item null.
    auto* items = new (std::nothrow) CBitSet*[n > 0 ? n : 1]();
    if (!items)
        throw COutOfMemoryException();
    return items;
}

} // namespace

CSetPtrArray::CSetPtrArray(int n) : items(nullptr), count(0) {
    Grow(n);
}

CSetPtrArray::CSetPtrArray(const CSetPtrArray& other) : items(NewItems(other.count)), count(other.count) {
    for (int i = 0; i < count; ++i) {
        items[i] = other.items[i];
        if (items[i])
            items[i]->AddReference();
    }
}

bool CSetPtrArray::ContainsAt(int index, unsigned c) const {
    CBitSet* set = GetAt(index);
    return set && set->Contains(c);
}

void CSetPtrArray::Grow(int n) {
    // Keeps count + n from overflowing an int.
    if (n < 0 || n > INT_MAX - count)
        throw CInvalidLengthException(n);
    // Allocated before the old array is freed, so a failure leaves the array as it was.
    CBitSet** grown = NewItems(count + n);
    for (int i = 0; i < count; ++i)
        grown[i] = items[i];
    delete[] items;
    items = grown;
    count += n;
}

void CSetPtrArray::Replace(int index, CBitSet* set) {
    if (index < 0 || index >= count)
        throw CIndexOutOfRangeException(index);
    ReleaseSet(items[index]);
    items[index] = set;
}

void CSetPtrArray::ReleaseAll() {
    for (int i = 0; i < count; ++i)
        ReleaseSet(items[i]);
    delete[] items;
    items = nullptr;
    count = 0;
}
