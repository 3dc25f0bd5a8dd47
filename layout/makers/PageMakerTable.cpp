#include "layout/makers/PageMakerTable.h"
#include "fonts/draw/SharedContext.h"
#include "layout/pages/Page.h"

CDynArray<CPageMaker*> g_PageMakers;

namespace {

// Under the lock. A re-made page that ends before its maker's last code lowers it: lookups must not
// send a code to a page that does not show it.
void KeepShownCodes(CPageMaker& maker, const CPage& made) {
    if (made.firstCode != kNoCodePoint && made.lastCode < maker.lastCode)
        maker.lastCode = made.lastCode;
}

// Under the lock. The page made by maker index ends elsewhere than the maker recorded: the makers
// from index on follow it, and each page after it that starts right after the one before is moved
// and re-made, as far as the pages keep ending elsewhere.
void SettleFollowingMakers(int index, PagePtr made, CDrawContext& context) {
    for (;;) {
        CPageMaker& maker = *g_PageMakers.At(index);
        const unsigned ended = made->lastCode;
        if (ended == maker.lastCode)
            return;
        CPageMaker* next = PageMakerAt(index + 1);
        if (!next || !maker.startNode || (ended < maker.lastCode && !next->startNode)) {
            KeepShownCodes(maker, *made);
            return;
        }
        if (next->firstCode != maker.lastCode + 1) {
            if (ended > maker.lastCode)
                maker.lastCode = ended;
            KeepShownCodes(maker, *made);
            return;
        }
        next->firstCode = ended + 1;
        maker.lastCode = ended;
        // A chart page takes nothing from the names list and stays one.
        if (next->startNode)
            next->startNode = maker.endNode;
        ++index;
        made.reset(next->MakePage(index, context));
    }
}

} // namespace

CPageMaker* PageMakerAt(int index) {
    return index >= 0 && index < g_PageMakers.GetCount() ? g_PageMakers.At(index) : nullptr;
}

int StorePageMaker(CPageMaker* maker, int index) {
    return StorePageTableEntry(g_PageMakers, maker, index, false);
}

void FreePageMakers() {
    CCriticalSectionLock lock(&g_PageTableLock);
    g_PageMakers.DeleteAll();
    g_PageMakers.Truncate(0);
}

CPage* GetLaidOutPage(int pageIndex) {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    if (!lock.RetryEnter(kPageTableRetries))
        return nullptr;
    CPageMaker* maker = PageMakerAt(pageIndex);
    if (!maker)
        return nullptr;
    CReferenceContextUse use;
    PagePtr page(maker->MakePage(pageIndex, use.Context()));
    page->AddReference();
    SettleFollowingMakers(pageIndex, PagePtr(page.get()), use.Context());
    return page.release();
}

CPageMaker* GetPageMaker(int pageIndex) {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    return lock.RetryEnter(kPageTableRetries) ? PageMakerAt(pageIndex) : nullptr;
}

int GetPageMakerCount() {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    return lock.RetryEnter(kPageTableRetries) ? g_PageMakers.GetCount() : 0;
}
