#pragma once
#include "core/containers/DynArray.h"

// The pages visited before the current one, oldest first, at most kCapacity of them.
class CPageHistory {
public:
    static constexpr int kCapacity = 50;

    // Appends the page index; a full history drops its oldest entry first.
    void Push(int index);
    // The newest entry; -1 when the history is empty.
    int Last() const;
    // Drops the newest entry (nothing when empty).
    void RemoveLast();
    void Clear() { entries.Truncate(0); }
    bool IsEmpty() const { return entries.IsEmpty(); }
    int GetCount() const { return entries.GetCount(); }
    int At(int index) const { return entries.At(index); }

private:
    CDynArray<int> entries{kCapacity};
};
