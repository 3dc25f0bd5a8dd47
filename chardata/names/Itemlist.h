#pragma once
#include "chardata/names/Item.h"
#include <cstddef>

// The owner of a chain of items in g_NamelistArena. The owner itself lives outside the arena, so it
// stays writable after the arena was made read-only and its destructor never runs on memory the
// arena has given back.
class CItemlist {
public:
    // An empty chain: the head is an Empty item without successor.
    CItemlist();
    CItemlist(const CItemlist&) = delete;
    CItemlist& operator=(const CItemlist&) = delete;
    // Every item of the chain goes with the arena: deleted (g_NamelistArena null) when releaseArena
    // is set, else emptied (ResetNamelistArena).
    virtual ~CItemlist();

    // The head item, embedded here; its text is empty.
    CItem* Head() { return &head.item; }
    const CItem* Head() const { return &head.item; }
    // The first item after the head, null when none.
    CItem* First() const { return head.item.next; }

    bool releaseArena = false;

private:
    // Gives the head the NUL every item text ends with.
    struct HeadItem {
        CItem item;
        wchar_t text[1];
    };
    static_assert(offsetof(HeadItem, text) == sizeof(CItem), "the head's text follows its header");

    HeadItem head;
};
