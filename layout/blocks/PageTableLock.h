#pragma once
#include "core/containers/DynArray.h"
#include "core/win/CriticalSectionLock.h"
#include <memory>
#include <windows.h>

// Guards the pagination tables (block heads, index ranges, page makers). The layout thread enters it
// for each single update; the user interface only tries it (CCriticalSectionTryLock with
// kPageTableRetries) so that a paint or a key press never waits behind a long layout step, except for
// lookups made on a user's request, which enter and wait. Re-entrant for its owner.
extern CRITICAL_SECTION g_PageTableLock;

// The further tries, 10 ms apart, of a user-interface reader after its first one.
constexpr int kPageTableRetries = 25;

// Initialises g_PageTableLock before the static objects of any source file that includes this header
// and deletes it after the last of them has gone (a counted initialiser, one instance per file), so
// that static objects whose construction or destruction reaches the tables can enter it whatever
// the order in which the linker placed their files.
class CPageTableLockInit {
public:
    CPageTableLockInit();
    ~CPageTableLockInit();
    CPageTableLockInit(const CPageTableLockInit&) = delete;
    CPageTableLockInit& operator=(const CPageTableLockInit&) = delete;
};
static CPageTableLockInit s_pageTableLockInit;

// The store rule of the pagination tables, under the lock: the entry goes to the index, or is appended
// when the index is past the end; a stored entry that is the last one gets a null entry after it, so
// the table stays null-terminated. replacedGoes: the entry already at the index is deleted. Takes
// entry (also when it throws). Returns the position after the stored entry.
template <class T> int StorePageTableEntry(CDynArray<T*>& table, T* entry, int index, bool replacedGoes) {
    std::unique_ptr<T> held(entry);
    CCriticalSectionLock lock(&g_PageTableLock);
    int count = table.GetCount();
    if (index < 0)
        throw CIndexOutOfRangeException(index);
    if (index >= count)
        index = count;
    // Room for the entry and its terminator first, so that nothing throws once the entry is in.
    table.EnsureCapacity(count + 2);
    if (index < count && replacedGoes)
        delete table.At(index);
    table.SetAt(index, held.release());
    if (entry && index == table.GetCount() - 1)
        table.Add(nullptr);
    return index + 1;
}
