#pragma once
#include <windows.h>

class CBookFormat;
class CCharEntry;
struct CItem;

// The entry of a code as it stands on its own (pop-up boxes, the names of summary pages): made from
// the code for the ranges whose names are made by rule (Hangul syllables, the unified ideographs the
// names list does not list, seal, Tangut, Nushu and Khitan characters), else from the code's
// names-list entry found from the item on. Null when the names list has no entry of the code from
// there, so that the caller decides whether that is an error. The entry is the caller's; the item
// and the format are borrowed and outlive it.
CCharEntry* CreateCharEntryFromList(unsigned code, CItem* from, CBookFormat* format, const RECT& r);
