#pragma once
#include "layout/makers/PageMakerTable.h"

class CBitSet;
class CSet;

// A new set (one reference, the caller's) of every code of every kept page: a summary page's entries,
// another page's range; null while the table stays busy (a try reader).
CBitSet* CollectPagedCodes();
// Whether the set (borrowed, may be null) has a code of the maker's page.
bool PageMakerMeetsSet(const CPageMaker& maker, const CSet* set);
// The nearest page after (before) the index whose codes meet the set; kNoPage when none. They wait for
// g_PageTableLock, which the layout run holds only for single updates, so that a table that grows
// while they walk it is never read.
int NextPageMeetingSet(int pageIndex, const CSet* set);
int PreviousPageMeetingSet(int pageIndex, const CSet* set);
