/*
 * A bounded stack of page indexes: additions and removals happen at the newest end, overflow at
 * the oldest.
 */
#include "layout/book/PageHistory.h"

void CPageHistory::Push(int index) {
    if (entries.GetCount() >= kCapacity)
        entries.RemoveAt(0, 1);
    entries.Add(index);
}

int CPageHistory::Last() const {
    return entries.IsEmpty() ? -1 : entries.At(entries.GetCount() - 1);
}

void CPageHistory::RemoveLast() {
    if (!entries.IsEmpty())
        entries.Truncate(entries.GetCount() - 1);
}
