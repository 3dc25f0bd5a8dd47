#pragma once
#include "core/containers/DynArray.h"
#include "layout/blocks/PageTableLock.h"
#include "layout/makers/PageMaker.h"

// One maker per kept page of the book in page order, owned; guarded by g_PageTableLock. The table
// ends with at least one null entry and readers stop at the first null.
extern CDynArray<CPageMaker*> g_PageMakers;

// The answers of the readers below while the table stays busy or holds nothing for them.
constexpr int kNoPage = 0xFFFF;
constexpr int kNoBlockIndex = 0xFFFE;

// Writers (they wait for the lock).
// Takes the maker (null for the run's terminator) and stores it at the index, or appends it when the
// index is past the end; the table stays null-terminated. A maker already at the index is not
// deleted: the caller that replaces one owns it. Returns index + 1.
int StorePageMaker(CPageMaker* maker, int index);
// Deletes every maker and empties the table.
void FreePageMakers();

// The maker at the index, borrowed; null past the table. The caller holds g_PageTableLock.
CPageMaker* PageMakerAt(int pageIndex);

// Try readers: one try of g_PageTableLock and up to kPageTableRetries more, then the busy answer.
// A new page (one reference, the caller's) made by the page's maker on the shared reference context;
// null while busy or without a maker. When the page ends elsewhere than its maker recorded (other
// glyph widths than at layout time), the makers after it are moved and re-made as far as they must,
// and a page's maker never keeps a code that its page does not show.
CPage* GetLaidOutPage(int pageIndex);
// Borrowed; null while busy or past the table.
CPageMaker* GetPageMaker(int pageIndex);
// The length of the table, trailing null entries included; 0 while busy.
int GetPageMakerCount();
