#pragma once
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"

class CBookFormat;
class CNamelist;
class CSequentialAllocatorFromArena;
class CTextFile;
struct CParseContext;

// A names list read beside the one shown. While it is read g_NamelistArena is a fresh arena and the
// shown list keeps its own arena as it was, so that the page shown, and any paint or click while a
// parse report waits for the user, still reads intact items. Commit swaps the lists; a reload that
// ends without it leaves the shown list and its arena in place, and puts back the shown list's sets
// in the set slots that reading a list fills.
class CNamesListReload {
public:
    CNamesListReload();
    // Without Commit: the new list and the fresh arena go, the shown list's arena is back.
    ~CNamesListReload();
    CNamesListReload(const CNamesListReload&) = delete;
    CNamesListReload& operator=(const CNamesListReload&) = delete;

    // Reads the file into the new list, with the reserved and noncharacter texts of the format's
    // style and the choices of its view word. True when the list has items.
    bool Read(CTextFile& file, CParseContext& context, const CBookFormat& format);
    // The shown list (taken; null for none) goes together with its arena, whose address space is
    // given back, so that a pointer still reaching into it faults rather than reading other items.
    // Returns the new list for the caller, or null when it has no items (it goes, and the fresh
    // arena stays, empty, as the program's).
    CNamelist* Commit(CNamelist* shown);

private:
    CSequentialAllocatorFromArena* shownArena; // owned until Commit
    CSequentialAllocatorFromArena* freshArena; // g_NamelistArena while reading
    CNamelist* list;                           // owned; null before Read
    // The sets the shown list left in the slots that reading replaces, one reference each.
    CReleaseReference<CBitSet> shownSets[3];
};
