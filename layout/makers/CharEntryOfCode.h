#pragma once
#include <windows.h>

class CCharEntry;

// The entry (the caller's) of the code as the page shows it, with the format of the page's maker:
// the ranges named by rule from the code, every other code from its names-list entry, searched from
// the page's first item or, on a chart page, from the next page that shows the code. Waits for
// g_PageTableLock. Throws CExcept IDS_CHARACTER_NOT_ON_ANY_PAGE without such a page and
// IDS_CHARACTER_NOT_IN_NAMES_LIST when the names list has no entry of the code.
CCharEntry* CreateCharEntryForCode(unsigned code, int pageIndex, const RECT& r);

// The entry (the caller's) of the code for a user's click, from the first page that shows it, made in
// the book style. A code named by rule that no page shows (a hidden range) is made from page 0.
// Every failure throws CExceptSound, which reports itself with a sound only.
CCharEntry* MakeCharEntry(unsigned code, const RECT& r);
