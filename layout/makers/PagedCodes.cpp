#include "layout/makers/PagedCodes.h"
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetAlgebra.h"

CBitSet* CollectPagedCodes() {
    CCriticalSectionTryLock lock(&g_PageTableLock);
    if (!lock.RetryEnter(kPageTableRetries))
        return nullptr;
    CReleaseReference<CBitSet> codes(new CBitSet);
    for (int i = 0; CPageMaker* maker = PageMakerAt(i); ++i) {
        if (maker->IsSummaryPage()) {
            CReleaseReference<CBitSet> entries(maker->GetCodeSet());
            UnionInto(entries.Get(), codes.Get());
        } else if (maker->HasCodes() && maker->firstCode <= maker->lastCode) {
            codes->AddRange(maker->firstCode, maker->lastCode);
        }
    }
    return codes.Detach();
}

bool PageMakerMeetsSet(const CPageMaker& maker, const CSet* set) {
    if (!set || !maker.HasCodes())
        return false;
    if (!maker.IsSummaryPage())
        return maker.firstCode <= maker.lastCode && set->ContainsAny(maker.firstCode, maker.lastCode);
    CReleaseReference<CBitSet> entries(maker.GetCodeSet());
    for (unsigned c = entries->FirstMember(0, kLastCodePoint); c != kNoCodePoint;
         c = c < kLastCodePoint ? entries->FirstMember(c + 1, kLastCodePoint) : kNoCodePoint)
        if (set->Contains(c))
            return true;
    return false;
}

int NextPageMeetingSet(int pageIndex, const CSet* set) {
    CCriticalSectionLock lock(&g_PageTableLock);
    for (int i = pageIndex + 1; CPageMaker* maker = PageMakerAt(i); ++i)
        if (PageMakerMeetsSet(*maker, set))
            return i;
    return kNoPage;
}

int PreviousPageMeetingSet(int pageIndex, const CSet* set) {
    CCriticalSectionLock lock(&g_PageTableLock);
    for (int i = pageIndex - 1; CPageMaker* maker = PageMakerAt(i); --i)
        if (PageMakerMeetsSet(*maker, set))
            return i;
    return kNoPage;
}
