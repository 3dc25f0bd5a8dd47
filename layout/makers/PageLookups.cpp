/*
 * Translates between codes, blocks and page indexes, mostly by walking the page makers in order
 * until PageMakerAt gives null. The block lookups only try for g_PageTableLock and give a "none"
 * value when it stays busy, while the code lookups wait for it and throw when no page fits. The
 * Index view needs no page table, as its pages follow from the code alone.
 */
#include "layout/makers/PageLookups.h"
#include "core/base/Except.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/chartpages/LeadBytes.h"

namespace {

[[noreturn]] void ThrowNoPage() {
    throw CExcept(IDS_CHARACTER_NOT_ON_ANY_PAGE);
}

// The code-page charts have one page per lead byte, and no code page has more lead bytes.
constexpr int kCharsetChartPages = 256;

} // namespace

// The result kNoPage means either that no page has the block or that the lock stayed busy; callers
// cannot tell which.
int FindPageOfBlock(const CBlockHead* block) {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    if (!lock.RetryEnter(kPageTableRetries))
        return kNoPage;
    for (int i = 0; CPageMaker* maker = PageMakerAt(i); ++i)
        if (maker->block == block)
            return i;
    return kNoPage;
}

int GetBlockIndexOfPage(int pageIndex) {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    if (!lock.RetryEnter(kPageTableRetries))
        return kNoBlockIndex;
    CPageMaker* maker = PageMakerAt(pageIndex);
    if (!maker || !maker->block)
        return kNoBlockIndex;
    for (int i = 0; i < g_BlockHeads.GetCount(); ++i)
        if (g_BlockHeads.At(i) == maker->block)
            return i;
    return kNoBlockIndex;
}

// A negative start counts as 0. Callers may already hold the lock, since a critical section can be
// entered again by its own thread.
int FindPageContaining(int start, unsigned code) {
    CCriticalSectionLock lock(&g_PageTableLock);
    for (int i = start < 0 ? 0 : start; CPageMaker* maker = PageMakerAt(i); ++i)
        if (maker->firstCode <= code && code <= maker->lastCode)
            return i;
    ThrowNoPage();
}

int FindPageForCodeFrom(int start, unsigned code) {
    CCriticalSectionLock lock(&g_PageTableLock);
    CPageMaker* first = PageMakerAt(start);
    if (!first || code < first->firstCode)
        ThrowNoPage();
    // From a nonzero start, the leading run of chart and blank pages is tried first: a page is
    // taken as soon as the next one ends above the code. The first page of another kind ends this
    // pass.
    if (start != 0)
        for (int i = start; CPageMaker* maker = PageMakerAt(i); ++i) {
            if (!maker->IsChartPage() && !maker->IsBlank())
                break;
            CPageMaker* next = PageMakerAt(i + 1);
            if (next && next->lastCode > code)
                return i;
        }
    // The first maker starts at or before the code (checked above), so a page before is at start or later.
    for (int i = start; CPageMaker* maker = PageMakerAt(i); ++i) {
        if (maker->IsBlank())
            continue;
        // The code lies in a gap between pages and goes to the one before. With pages 0x100-0x1FF
        // and 0x300-0x3FF, 0x250 gives the index just before the second.
        if (maker->firstCode > code)
            return i - 1;
        if (maker->lastCode >= code)
            return i;
    }
    ThrowNoPage();
}

int FindCharsetChartPage(int codePage, unsigned code) {
    int found = -1;
    for (int page = 0; page < kCharsetChartPages; ++page) {
        const int first = LeadByteFirstCode(page, codePage);
        // A single-byte code page answers 0 for every page: only page 0 exists.
        if (first < 0 || (page > 0 && first == 0))
            break;
        // The last page starting at or below the code wins: with first codes 0, 0x8140 and 0x8240,
        // code 0x8150 gives page 1.
        if (static_cast<unsigned>(first) <= code)
            found = page;
    }
    if (found < 0)
        ThrowNoPage();
    return found;
}

int FindPageForCode(unsigned code, int codePage, CodeLookupMode::Value mode) {
    // Each Unicode page holds 256 codes, so 0x1F600 is on page 0x1F6.
    if (mode == CodeLookupMode::IndexView)
        return codePage == 1200 ? static_cast<int>(code >> 8) : FindCharsetChartPage(codePage, code);
    CCriticalSectionLock lock(&g_PageTableLock);
    const int page = FindPageContaining(0, code);
    // A chart page is passed over for the next page with the code; without one the chart page
    // itself is the answer.
    if (mode == CodeLookupMode::NamesListPage && PageMakerAt(page)->IsChartPage()) {
        try {
            return FindPageContaining(page + 1, code);
        } catch (const CExcept&) {
            return page;
        }
    }
    return page;
}

// The end is exclusive: a plain chart block 0x0370-0x03FF gives 3 and 4. Both stay kNoPage when
// the block or its page is not found.
void GetBlockPageRange(int blockIndex, bool plainChart, int pageCount, int& first, int& end) {
    first = end = kNoPage;
    if (plainChart) {
        if (const CBlockHead* head = GetIndexBlockHead(blockIndex)) {
            first = static_cast<int>(head->firstCode >> 8);
            end = static_cast<int>(head->lastCode >> 8) + 1;
        }
        return;
    }
    const CBlockHead* head = GetBlockHead(blockIndex);
    first = head ? FindPageOfBlock(head) : kNoPage;
    if (first == kNoPage)
        return;
    const CBlockHead* next = GetBlockHead(blockIndex + 1);
    if (!next) {
        end = pageCount;
        return;
    }
    end = FindPageOfBlock(next);
    // When the next block has no page or one before this block, the end comes from the page of
    // this block's last code. That lookup can throw.
    if (end == kNoPage || end < first)
        end = FindPageForCodeFrom(first, head->lastCode) + 1;
}
