/*
 * Hands out blocks from one reserved address range by moving a fill mark, committing pages when a
 * block passes the committed end. Protection covers the used part, and Rewind sets the mark back
 * while keeping the pages. ResetNamelistArena relies on this to reuse the global arena, and builds
 * a new one when that cannot be done.
 */
#include "chardata/names/SequentialAllocatorFromArena.h"

CSequentialAllocatorFromArena* g_NamelistArena = new CSequentialAllocatorFromArena(kNamelistArenaSize);

namespace {

SIZE_T RoundUp(SIZE_T bytes, SIZE_T unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

CSequentialAllocatorFromArena::CSequentialAllocatorFromArena(SIZE_T size) : lastBlock(nullptr), arena{} {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    arena.pageSize = info.dwPageSize;
    arena.base =
        static_cast<BYTE*>(VirtualAlloc(nullptr, RoundUp(size, arena.pageSize), MEM_RESERVE, PAGE_NOACCESS));
    arena.reserved = arena.base ? RoundUp(size, arena.pageSize) : 0;
    arena.committedEnd = arena.base;
}

CSequentialAllocatorFromArena::~CSequentialAllocatorFromArena() {
    if (arena.base)
        VirtualFree(arena.base, 0, MEM_RELEASE);
}

void* CSequentialAllocatorFromArena::AllocateCommitting(SIZE_T bytes) {
    // Subtracting from the reserved size avoids an overflow that used + bytes could have with a
    // huge request.
    if (!arena.base || bytes > arena.reserved - arena.used)
        return nullptr;
    SIZE_T committed = GetCommitted();
    if (arena.used + bytes > committed) {
        // Near the end of the reservation the step may reach past it; only what lies inside can be
        // committed, and that is enough since used + n fits.
        SIZE_T step = RoundUp(arena.used + bytes - committed, kCommitStep);
        // With 4096-byte pages the names-list arena reserves 9506816 bytes; after 145 full steps
        // 9502720 are committed, and the last step is cut to 4096.
        SIZE_T grow = step < arena.reserved - committed ? step : arena.reserved - committed;
        if (!VirtualAlloc(arena.committedEnd, grow, MEM_COMMIT, PAGE_READWRITE))
            return nullptr;
        arena.committedEnd = arena.base + RoundUp(committed + grow, arena.pageSize);
    }
    lastBlock = arena.base + arena.used;
    arena.used += bytes;
    return lastBlock;
}

bool CSequentialAllocatorFromArena::Protect(DWORD protection) {
    DWORD previous;
    // Protection works on whole pages, so the unused rest of the last page changes too; after
    // MakeReadOnly the arena must be made writable before another item is written.
    return arena.used == 0 || VirtualProtect(arena.base, arena.used, protection, &previous);
}

bool CSequentialAllocatorFromArena::MakeReadOnly() {
    readOnly = Protect(PAGE_READONLY);
    return readOnly;
}

bool CSequentialAllocatorFromArena::MakeWritable() {
    bool writable = Protect(PAGE_READWRITE);
    readOnly = readOnly && !writable;
    return writable;
}

bool CSequentialAllocatorFromArena::Rewind() {
    // Pages never made read-only are writable as they are.
    bool writable = !readOnly || MakeWritable();
    // The mark is reset only after MakeWritable, which uses it to know how many bytes to
    // unprotect.
    arena.used = 0;
    lastBlock = nullptr;
    return writable;
}

void ResetNamelistArena() {
    // An arena whose reservation failed has a reserved size of 0 and is therefore replaced.
    if (g_NamelistArena && g_NamelistArena->GetReserved() >= kNamelistArenaSize && g_NamelistArena->Rewind())
        return;
    delete g_NamelistArena;
    // Null is stored first, so that a throwing new does not leave a pointer to the deleted arena.
    g_NamelistArena = nullptr;
    g_NamelistArena = new CSequentialAllocatorFromArena(kNamelistArenaSize);
}
