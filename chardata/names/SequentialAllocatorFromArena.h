#pragma once
#include <windows.h>

// A bump allocator: blocks are handed out one after the other and never freed one by one; the
// whole store goes when the allocator is deleted.
class CSequentialAllocator {
public:
    CSequentialAllocator() = default;
    CSequentialAllocator(const CSequentialAllocator&) = delete;
    CSequentialAllocator& operator=(const CSequentialAllocator&) = delete;

    // A block of bytes right behind the previous one; null when the store cannot hold it.
    virtual void* Allocate(SIZE_T bytes) = 0;
    virtual ~CSequentialAllocator() = default;
    // Protect the bytes handed out so far; false when the system refuses.
    virtual bool MakeReadOnly() = 0;
    virtual bool MakeWritable() = 0;
};

// A bump allocator over address space reserved at construction: pages are committed as the blocks
// reach them, so an arena costs memory only for what it holds.
class CSequentialAllocatorFromArena : public CSequentialAllocator {
public:
    // Pages are committed this many bytes at a time (the system's allocation granularity): a names
    // list takes tens of thousands of small blocks, and a commit per page costs more than reading
    // the list.
    static constexpr SIZE_T kCommitStep = 65536;

    // Reserves size rounded up to whole pages and commits nothing; when the reservation fails every
    // Allocate answers null.
    explicit CSequentialAllocatorFromArena(SIZE_T size);
    ~CSequentialAllocatorFromArena() override;

    // A names list takes tens of thousands of blocks, nearly all of them from pages already
    // committed: that case stays inline.
    void* Allocate(SIZE_T bytes) final {
        if (!arena.base || bytes > GetCommitted() - arena.used)
            return AllocateCommitting(bytes);
        lastBlock = arena.base + arena.used;
        arena.used += bytes;
        return lastBlock;
    }
    bool MakeReadOnly() override;
    bool MakeWritable() override;
    // Gives every block back at once: the next Allocate starts at the base again. The pages stay
    // committed and become writable, so that the next list does not pay for fresh pages again.
    bool Rewind();

    SIZE_T GetUsed() const { return arena.used; }
    SIZE_T GetReserved() const { return arena.reserved; }
    SIZE_T GetCommitted() const { return static_cast<SIZE_T>(arena.committedEnd - arena.base); }
    DWORD GetPageSize() const { return arena.pageSize; }
    const BYTE* GetBase() const { return arena.base; }
    // The block the last Allocate handed out (null before the first).
    void* GetLastBlock() const { return lastBlock; }

private:
    // Allocate where the block reaches beyond the committed pages (or nothing is reserved).
    void* AllocateCommitting(SIZE_T bytes);
    bool Protect(DWORD protection);

    void* lastBlock;
    bool readOnly = false; // MakeReadOnly was the last protection asked for
    struct {
        DWORD pageSize;
        SIZE_T used;
        SIZE_T reserved;
        BYTE* base; // owned reservation, released by the destructor
        BYTE* committedEnd;
    } arena;
};

constexpr SIZE_T kNamelistArenaSize = 9504000;

// Holds every item of the loaded names list; made read-only once the list is read. Null after a
// list was released together with its arena.
extern CSequentialAllocatorFromArena* g_NamelistArena;

// Empties g_NamelistArena (and with it every item): the program's arena is rewound, any other (or
// none) is replaced by a new one of kNamelistArenaSize bytes.
void ResetNamelistArena();
