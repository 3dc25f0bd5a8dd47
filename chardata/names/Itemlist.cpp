/*
 * Starts a chain with a head stored in the list itself and disposes of the shared arena on
 * destruction.
 */
#include "chardata/names/Itemlist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"

CItemlist::CItemlist() : head{{ItemType::Empty, 0, nullptr}, {0}} {}

CItemlist::~CItemlist() {
    if (releaseArena) {
        delete g_NamelistArena;
        g_NamelistArena = nullptr;
    } else {
        ResetNamelistArena();
    }
}
