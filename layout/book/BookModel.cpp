/*
 * Turns requests for a block, section, plane, code or highlight into a page index and shows that
 * page. The index goes through GoToPage to SwitchToPage, which claims the page change, makes the
 * new page, releases the old one and then updates the history and currentPage. IsPlainView decides
 * how an index is found: the plain view calculates it from codes and the code page, while the book
 * asks the pagination tables, which a layout run may still be filling. A switch can therefore keep
 * the old page and still count as a success.
 */
#include "layout/book/BookModel.h"
#include "chardata/names/Namelist.h"
#include "chardata/properties/PropertiesTable.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/base/Except.h"
#include "core/base/ModalSeam.h"
#include "core/sets/SetSlots.h"
#include "core/text/TextFunctions.h"
#include "core/win/CriticalSectionLock.h"
#include "fonts/draw/SharedContext.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/IndexRange.h"
#include "layout/book/HiddenRanges.h"
#include "layout/book/HighlightSearch.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/chartpages/LeadBytes.h"
#include "layout/format/BookState.h"
#include "layout/grids/GridOptions.h"
#include "layout/makers/IndexChartPage.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/makers/PageLookups.h"
#include "layout/makers/PagedCodes.h"
#include "layout/makers/TitlePage.h"
#include "layout/pages/Page.h"
#include "layout/pagination/LayoutThread.h"
#include <algorithm>

namespace {

constexpr int kFirstTitlePage = 0x10000;
constexpr int kSectionPages = 16;
// Chart pages of 256 codes: 256 of them make the 0x10000 codes of one plane.
constexpr int kPlanePages = 256;
constexpr unsigned kPlaneMask = 0xFFFF;
constexpr unsigned kPlaneSize = 0x10000;

// A page or maker has codes unless its first code is none and its last is 0 or none too.
bool HasCodes(unsigned first, unsigned last) {
    return !(first == kNoCodePoint && (last == 0 || last == kNoCodePoint));
}

// A page without codes counts as code 0.
unsigned LastCodeOfMaker(const CPageMaker* maker) {
    return maker && maker->HasCodes() ? maker->lastCode : 0;
}

// The control codes C0, DEL and C1, which the charts gray.
CBitSet* NewControlSet() {
    CBitSet* set = new CBitSet(0x00, 0x1F);
    set->AddRange(0x7F, 0x9F);
    return set;
}

} // namespace

// The hex-digit glyphs and the locale are recorded here as well, so NeedsRelayout answers false
// until one of them changes, even before a list is loaded.
CBookModel::CBookModel(CBookState& state, HINSTANCE instance)
    : CModel(&state.Format(), instance), hexDigitBaseAtLoad(g_HexDigitGlyphBase),
      localeAtLoad(GetThreadLocale()) {
    CFontTable::GetInstance();
    SetBlockHeadSource(BlockHeadSource::Builtin);
    // The names-list page count is still 0 here, so for Unicode outside the Index view the model
    // starts with no pages until a loader sets the count.
    SetCodePage(format->codePage);
    StoreInSetSlot(NewControlSet(), SetSlot::Controls);
}

CBookModel::~CBookModel() {
    // The run reads the names list, the sets and the fonts freed below: they go only once it has
    // ended, however long its current page takes.
    while (!StopLayoutThread()) {
    }
    if (page)
        page->Release();
    // The tables borrow the block names of the list: they go first.
    CNamelist* list = SetNamesList(nullptr);
    // The list pointer is already null, so this switches the block heads to the built-in table and
    // not back to the list about to be deleted.
    ResetPaginationTables();
    if (list) {
        list->releaseArena = true;
        delete list;
    }
    highlights.Drop();
    for (int slot = 0; slot < g_SetSlots.GetCount(); ++slot)
        g_SetSlots.Replace(slot, nullptr);
    g_PropertyTable.ReleaseAll();
    delete g_FontTable;
    g_FontTable = nullptr;
    FreeUnihanData();
}

// Gives page indexes their meaning: when true they count chart pages, when false they are
// positions in the page-maker table and namesList is not null.
bool CBookModel::IsPlainView() const {
    return !namesList || format->IsIndexView();
}

bool CBookModel::IsUnicode() const {
    return format->codePage == kUnicodeCodePage;
}

bool CBookModel::PageHasCodes() {
    if (IsPlainView())
        return GetFirstCodeOfPage() != kNoCodePoint;
    return page && HasCodes(page->firstCode, page->lastCode);
}

// Changes only the code page and the count. The shown page and currentPage stay as they are until
// the next switch, which RecountPages makes at once.
void CBookModel::SetCodePage(int codePage) {
    format->codePage = codePage;
    if (codePage == kUnicodeCodePage)
        pageCount = format->IsIndexView() ? static_cast<int>(0x110000 / 256) : namesListPageCount;
    else
        pageCount = 1 + LeadByteCount(codePage);
}

void CBookModel::RecountPages() {
    SetCodePage(format->codePage);
    ReloadPage();
}

void CBookModel::SetPageCount(int count) {
    // The book's count is kept apart from pageCount, so SetCodePage can bring it back after a stay
    // in the Index view.
    if (!format->IsIndexView())
        namesListPageCount = count;
    CModel::SetPageCount(count);
}

// Page switches

CPage* CBookModel::MakePage(int index) {
    // An index past the laid-out pages is no error: it falls through to a chart page, so a book
    // whose tables are still empty can show something.
    if (namesList && !format->IsIndexView()) {
        // One look at the tables: a busy table keeps the page rather than showing a chart in its place.
        CCriticalSectionTryLock tables(&g_PageTableLock);
        // One try and 25 more, 10 ms apart, so after about 250 ms the answer is null and
        // SwitchToPage reports Kept. The count and the page are then read under one hold of the
        // lock, so the layout run cannot change the table between them.
        if (!tables.RetryEnter(kPageTableRetries))
            return nullptr;
        if (index < GetPageMakerCount())
            return GetLaidOutPage(index);
    }
    CSharedContextUse screen;
    return MakeIndexChartPage(format, index, instance, screen.Context());
}

// Failed means the move was refused and Kept that no page could be made yet, with the shown page,
// currentPage and history left as they were. GoBack needs pushed to undo exactly what was recorded
// here.
CBookModel::Switch CBookModel::SwitchToPage(int index, bool& pushed) {
    pushed = false;
    if (index == kNoPage || index < 0)
        return Switch::Failed;
    if (index >= kFirstTitlePage)
        return GoToTitlePage(index) ? Switch::Switched : Switch::Failed;
    // The claim lasts until the function returns, because no paint may be using the old page when
    // it is released below.
    CPageChangeClaim claim;
    if (!claim.IsClaimed())
        return Switch::Failed;
    // Made before the old page is released, so a failure leaves a complete page on show.
    CPage* made = MakePage(index);
    if (!made)
        return Switch::Kept;
    if (page)
        page->Release();
    page = made;
    // Reloading the current page records nothing, and a page is not recorded twice in a row: with
    // 5 last in the history, leaving page 5 adds no entry.
    if (index != currentPage && history.Last() != currentPage) {
        history.Push(currentPage);
        pushed = true;
    }
    currentPage = index;
    return Switch::Switched;
}

bool CBookModel::GoToPage(int index) {
    bool pushed;
    // Kept counts as success, so true does not prove that the page has moved.
    return SwitchToPage(index, pushed) != Switch::Failed;
}

bool CBookModel::GoBack() {
    if (history.IsEmpty())
        return false;
    const int target = history.Last();
    // The entry is removed before the switch, which may push the page left. With history 2, 5 and
    // current page 9, removing 5 leaves 2, the switch pushes 9, and that is removed again, leaving
    // 2. With history 9, 5 nothing is pushed, so removing an entry regardless of the flag would
    // lose the 9.
    history.RemoveLast();
    bool pushed;
    const Switch result = SwitchToPage(target, pushed);
    if (result == Switch::Switched) {
        if (pushed)
            history.RemoveLast();
        return true;
    }
    // Nothing moved: the entry stays for the next try.
    history.Push(target);
    return result == Switch::Kept;
}

bool CBookModel::GoToTitlePage(int index) {
    // Index 0x10005 asks for the title page of the block to which laid-out page 5 belongs.
    const int laidOut = index - kFirstTitlePage;
    if (namesList && laidOut < GetPageMakerCount()) {
        const CPageMaker* maker = GetPageMaker(laidOut);
        if (maker && maker->block) {
            // The claim ends with this block, so it is given up before the fallback to GoToPage
            // below makes its own.
            CPageChangeClaim claim;
            if (!claim.IsClaimed())
                return false;
            if (CPage* title = MakeTitlePage(namesList->First(), format, maker->block)) {
                if (page)
                    page->Release();
                page = title;
                currentPage = 0;
                return true;
            }
        }
    }
    return GoToPage(0);
}

bool CBookModel::IsPageShown(int index) {
    // A Unicode chart page is shown when all blocks are wanted or when its range has glyphs: page
    // 4 is tested from U+0400 to U+04FF. In other code pages an index beyond 0 needs a lead byte
    // with a first code.
    if (IsUnicode())
        return format->ShowsAllBlocks() || ChartPageHasGlyphs(index * 256u, *this, index * 256u + 255);
    return index == 0 || LeadByteFirstCode(index, format->codePage) >= 0;
}

void CBookModel::SkipPagesWithoutCodes(bool forward) {
    while (!PageHasCodes()) {
        const int before = currentPage;
        // A move can answer true and yet keep the page while the tables are busy. Without the
        // comparison with the index before, this loop would then not end.
        if (!(forward ? NextPage() : PreviousPage()) || currentPage == before)
            return;
    }
}

// Codes of the page

unsigned CBookModel::GetFirstCodeOfPage() {
    if (!IsPlainView())
        return page ? page->firstCode : 0;
    unsigned first, last;
    return LeadBytePageRange(format->codePage, currentPage, first, last) ? first : kNoCodePoint;
}

unsigned CBookModel::GetLastCodeOfPage() {
    if (!IsPlainView())
        return page ? page->lastCode : 0;
    // Page 3 ends at 3 * 256 + 255 = 0x3FF.
    if (IsUnicode())
        return currentPage * 256u + 255;
    // The last code of the page's lead byte, as for a single-byte code page its last byte.
    unsigned first, last;
    return LeadBytePageRange(format->codePage, currentPage, first, last) ? last : kNoCodePoint;
}

unsigned CBookModel::NextCodeOnPage(unsigned code) {
    // Refusing codes at or past the page's last one also keeps code + 1 below from wrapping to 0.
    if (IsPlainView() || !PageHasCodes() || code >= page->lastCode)
        return kNoCodePoint;
    // A code before the page starts the search at the page's first code: on a page from U+0400,
    // code 0x20 begins at 0x400. The last code is capped because a page with codes may still have
    // 0x110000 as its last.
    const unsigned from = std::max(code + 1, page->firstCode);
    const unsigned last = std::min(page->lastCode, kLastCodePoint);
    if (from > last)
        return kNoCodePoint;
    // The set holds the codes missing from the names list, so its first non-member is the next
    // defined code. Without the set, the very next code is taken.
    const CBitSet* undefined = g_SetSlots.GetAt(SetSlot::NotInNamesList);
    return undefined ? undefined->FirstNonMember(from, last) : from;
}

unsigned CBookModel::PreviousCodeOnPage(unsigned code) {
    if (IsPlainView() || !PageHasCodes() || code <= page->firstCode)
        return kNoCodePoint;
    // The comparison comes before the decrement, so the first code of the page is still tested and
    // a page that starts at 0 ends the loop properly: from code 2 it tests 1, then 0, and stops.
    for (unsigned c = std::min(code - 1, std::min(page->lastCode, kLastCodePoint)) + 1;
         c-- > page->firstCode;)
        if (!IsNotInNamesList(c))
            return c;
    return kNoCodePoint;
}

bool CBookModel::GoToCode(unsigned code) {
    if (IsUnicode() && code > kLastCodePoint)
        return false;
    // Without a list, in a legacy code page or in the Index view, the code is looked up as in the
    // Index view. In the book, the first page with the code is wanted when charts are shown, and
    // otherwise its names-list page.
    const CodeLookupMode::Value mode = !namesList || !IsUnicode() || format->IsIndexView()
                                           ? CodeLookupMode::IndexView
                                       : format->ShowsCharts() ? CodeLookupMode::FirstPage
                                                               : CodeLookupMode::NamesListPage;
    // The lookup may throw, which callers see as a plain false with no page change.
    try {
        return GoToPage(FindPageForCode(code, format->codePage, mode));
    } catch (const CExcept&) {
        return false;
    }
}

// Sections, blocks and planes

bool CBookModel::CanGoNextSection() {
    return IsPlainView() ? currentPage + kSectionPages < pageCount : HasNextBlock();
}

bool CBookModel::CanGoPreviousSection() {
    return IsPlainView() ? currentPage >= kSectionPages : HasPreviousBlock();
}

bool CBookModel::NextSection() {
    if (!IsPlainView())
        return GoToNextBlock();
    // Rounds up to the next multiple of 16, so pages 5 and 15 both lead to 16, and page 16 to 32.
    // Pages that are not shown are then passed over, if need be into later sections.
    const int section = (currentPage / kSectionPages + 1) * kSectionPages;
    const int index = section < pageCount ? FirstShownPage(section, pageCount) : -1;
    return index >= 0 && GoToPage(index);
}

bool CBookModel::PreviousSection() {
    // In the plain view, page 37 first searches from 16 up to 37, then from 0 up to 16. From pages
    // 0 to 15 the first section start is negative, so the loop does not run.
    if (!IsPlainView())
        return GoToPreviousBlock();
    // From the previous section's start up to the current page, then one section further back each time.
    for (int section = (currentPage / kSectionPages - 1) * kSectionPages, end = currentPage; section >= 0;
         end = section, section -= kSectionPages) {
        const int index = FirstShownPage(section, end);
        if (index >= 0)
            return GoToPage(index);
    }
    return false;
}

int CBookModel::CurrentBlockIndex() {
    if (IsPlainView()) {
        const unsigned code = GetFirstCodeOfPage();
        int found = -1;
        for (int index = 0; const CBlockHead* head = GetBlockHead(index); ++index) {
            // The heads ascend by first code, so the first one that starts later ends the search.
            // A page without codes has first code 0x110000, which no head exceeds, so it counts as
            // lying in the last block.
            if (head->firstCode > code)
                break;
            found = index;
        }
        return found;
    }
    // A page without a block takes the block of the next page that has one; running out of makers
    // gives -1.
    for (int index = currentPage;; ++index) {
        const CPageMaker* maker = GetPageMaker(index);
        if (!maker)
            return -1;
        if (maker->block) {
            const int block = GetBlockIndexOfPage(index);
            return block == kNoBlockIndex ? -1 : block;
        }
    }
}

int CBookModel::FirstPageOfBlock(const CBlockHead* head) {
    if (IsPlainView()) {
        // The high bits of the first code are the page: a block from U+0590 starts on page 5.
        // Blocks beyond the page count have no page.
        const int index = static_cast<int>(head->firstCode >> 8);
        return index < pageCount ? index : -1;
    }
    const int index = FindPageOfBlock(head);
    // Callers test for a negative index, so kNoPage must not pass through as it is.
    return index == kNoPage ? -1 : index;
}

int CBookModel::FindBlockPage(int fromIndex, int step) {
    // Going back ends at a negative index, going forward at the null head. From plain page 0, the
    // block at U+0080 is still on page 0 and is passed over, and the one at U+0100 gives page 1.
    for (int index = fromIndex; index >= 0; index += step) {
        const CBlockHead* head = GetBlockHead(index);
        if (!head)
            return -1;
        const int first = FirstPageOfBlock(head);
        // In the plain view several blocks share a page: only a block on another page is a move.
        if (first >= 0 && (!IsPlainView() || (step > 0 ? first > currentPage : first < currentPage)))
            return first;
    }
    return -1;
}

bool CBookModel::HasNextBlock() {
    // With no current block the index is -1, so this asks whether there is a block at all.
    return GetBlockHead(CurrentBlockIndex() + 1) != nullptr;
}

bool CBookModel::HasPreviousBlock() {
    return CurrentBlockIndex() > 0;
}

bool CBookModel::GoToNextBlock() {
    // These are real moves, so the shown page may have changed even when no next block is found
    // and the answer is false.
    SkipPagesWithoutCodes(true);
    const int index = FindBlockPage(CurrentBlockIndex() + 1, 1);
    return index >= 0 && GoToPage(index);
}

bool CBookModel::GoToPreviousBlock() {
    const int current = CurrentBlockIndex();
    // The test covers both the first block, which has none before it, and -1 for no block.
    const int index = current > 0 ? FindBlockPage(current - 1, -1) : -1;
    return index >= 0 && GoToPage(index);
}

bool CBookModel::GoToBlock(int blockIndex) {
    int first, end;
    GetBlockPages(blockIndex, first, end);
    return first != kNoPage && GoToPage(first);
}

void CBookModel::GetBlockPages(int blockIndex, int& first, int& end) {
    GetBlockPageRange(blockIndex, IsPlainView(), pageCount, first, end);
}

bool CBookModel::GoToPageReaching(unsigned code) {
    if (IsPlainView())
        return GoToCode(code);
    for (int index = std::max(CurrentBlockIndex(), 0); const CBlockHead* head = GetBlockHead(index);
         ++index) {
        // The first block whose last code reaches the code either holds it or is the nearest one
        // after it. If that block has no page, the next blocks are tried.
        if (head->lastCode < code)
            continue;
        const int first = FirstPageOfBlock(head);
        if (first >= 0)
            return GoToPage(first);
    }
    return false;
}

bool CBookModel::GoToPageBefore(unsigned code) {
    if (IsPlainView())
        return GoToCode(code);
    // A book that starts after the code (a names list of a few blocks) begins with its first block.
    int firstAfter = -1;
    for (int index = CurrentBlockIndex(); index >= 0; --index) {
        const CBlockHead* head = GetBlockHead(index);
        if (!head)
            continue;
        // Walking back, each block that starts after the code and has a page replaces the one
        // noted before, so the earliest of those passed is left as the fallback.
        if (head->firstCode > code) {
            const int first = FirstPageOfBlock(head);
            firstAfter = first >= 0 ? first : firstAfter;
            continue;
        }
        // The code may lie beyond this block and at or after the start of the next. With this
        // block ending at 0x24F and the next starting at 0x250, code 0x260 takes the next one.
        const CBlockHead* next = GetBlockHead(index + 1);
        if (code > head->lastCode && next && next->firstCode <= code)
            head = next;
        const int first = FirstPageOfBlock(head);
        if (first >= 0)
            return GoToPage(first);
    }
    return firstAfter >= 0 && GoToPage(firstAfter);
}

void CBookModel::PlayLimitSound() {
    ModalSeam().PlaySound(L"Default", SND_ALIAS | SND_ASYNC);
}

bool CBookModel::NextPlane() {
    SkipPagesWithoutCodes(true);
    // Clears the low 16 bits and adds a plane: a page from U+1F600 gives 0x10000 + 0x10000 =
    // 0x20000. Plane 16 gives 0x110000, the same value as a page without codes, and both end at
    // the limit below.
    const unsigned next = PageHasCodes() ? (GetFirstCodeOfPage() & ~kPlaneMask) + kPlaneSize : kNoCodePoint;
    if (next > kLastCodePoint - 1) {
        PlayLimitSound();
        return false;
    }
    return GoToPageReaching(next);
}

bool CBookModel::PreviousPlane() {
    SkipPagesWithoutCodes(false);
    // A page without codes counts as code 0 and so stops at the limit. The test against kPlaneSize
    // also keeps the subtraction below from going under 0: U+2F800 gives 0x20000 - 0x10000 =
    // 0x10000.
    const unsigned first = PageHasCodes() ? GetFirstCodeOfPage() : 0;
    if (first < kPlaneSize) {
        PlayLimitSound();
        return false;
    }
    return GoToPageBefore((first & ~kPlaneMask) - kPlaneSize);
}

bool CBookModel::CanGoNextPlane() {
    if (IsPlainView())
        return currentPage + kPlanePages < pageCount;
    const unsigned current = PageHasCodes() ? page->lastCode : 0;
    // The last laid-out page stands for the end of the book. If it ends at 0x1F6FF and the current
    // page at 0x4FF, planes 1 and 0 are compared and the answer is true.
    return (LastCodeOfMaker(GetPageMaker(pageCount - 1)) >> 16) > (current >> 16);
}

bool CBookModel::CanGoPreviousPlane() {
    if (IsPlainView())
        return currentPage >= kPlanePages;
    if (!PageHasCodes())
        return false;
    // The first maker with codes stands for the start of the book; pages without codes ahead of it
    // are passed over.
    for (int index = 0; const CPageMaker* maker = GetPageMaker(index); ++index)
        if (maker->HasCodes())
            return (maker->firstCode >> 16) < (page->firstCode >> 16);
    return false;
}

// Highlights

bool CBookModel::PageHasHighlight() {
    const CBitSet* set = GetCombinedHighlightSet();
    if (!set || !PageHasCodes())
        return false;
    // A summary page is judged by its maker, not by the range from its first to its last code.
    // Without a maker at the index it counts as having no highlight.
    if (!IsPlainView() && page->IsSummaryPage()) {
        const CPageMaker* maker = GetPageMaker(currentPage);
        return maker && PageMakerMeetsSet(*maker, set);
    }
    const unsigned first = GetFirstCodeOfPage(), last = GetLastCodeOfPage();
    return last >= first && RangeMeetsSet(*set, first, last, format->codePage);
}

int CBookModel::FindHighlightPage(const CSet& set, bool forward) {
    auto step = [&](int from) {
        return forward ? NextPageMeetingSet(from, &set) : PreviousPageMeetingSet(from, &set);
    };
    int found = step(currentPage);
    // PageHasCodes comes first because it is false without a page, which keeps the call after it
    // from using a null pointer.
    if (!PageHasCodes() || page->IsTablePage())
        return found;
    // From a chart page the names-list pages of a block repeat its codes: they are passed over.
    const CBlockHead* block = forward ? page->block : nullptr;
    while (found != kNoPage) {
        const CPageMaker* maker = GetPageMaker(found);
        if (!maker || !maker->IsNamesListPage())
            break;
        // Going forward, names-list pages are passed over until one starts beyond the shown page's
        // block: for a block ending at U+04FF, a page from U+0410 is skipped and one from U+0500
        // taken. Going back, the first names-list page found sets the block, and the search stops
        // at a names-list page of another block.
        if (forward ? !block || maker->firstCode > block->lastCode : block && maker->block != block)
            break;
        if (!block)
            block = maker->block;
        found = step(found);
    }
    return found;
}

bool CBookModel::StepToHighlight(bool forward, bool go) {
    const CBitSet* set = GetCombinedHighlightSet();
    if (!set)
        return false;
    if (!IsPlainView()) {
        const int index = FindHighlightPage(*set, forward);
        return index != kNoPage && (!go || GoToPage(index));
    }
    const int codePage = format->codePage;
    auto find = [&](unsigned from) {
        return forward ? NextHighlightedCode(*set, from, codePage)
                       : PreviousHighlightedCode(*set, from, codePage);
    };
    // The search starts at the edge of the page in the direction of travel, so highlights between
    // its first and last code do not count as a step.
    unsigned code = find(forward ? GetLastCodeOfPage() : GetFirstCodeOfPage());
    // A query, or any Unicode chart, is settled by the first code found. In a legacy code page the
    // loop below tries on: after 0x8143 fails, it searches on from 0x814F going forward and from
    // 0x8140 going back.
    if (!go || IsUnicode())
        return code != kNoCodePoint && (!go || GoToCode(code));
    // A code whose page cannot be shown: on past its 16-code column.
    for (; code != kNoCodePoint; code = find(forward ? code | 0xF : code & ~0xFu))
        if (GoToCode(code))
            return true;
    return false;
}

bool CBookModel::HasNextHighlight() {
    return StepToHighlight(true, false);
}

bool CBookModel::HasPreviousHighlight() {
    return StepToHighlight(false, false);
}

bool CBookModel::GoToNextHighlight() {
    return StepToHighlight(true, true);
}

bool CBookModel::GoToPreviousHighlight() {
    return StepToHighlight(false, true);
}

// Drawing and hit tests

void CBookModel::DrawPage(CDrawContext& context, const RECT& clip) {
    if (g_PageChangeBusy) {
        ++g_SkippedDrawCount;
        return;
    }
    if (!page)
        return;
    g_PageDrawBusy = true;
    // The destructor ends the draw even when Draw throws; otherwise the page would stay marked as
    // being drawn and later page changes would be refused.
    struct CDrawEnd {
        ~CDrawEnd() { EndPageDraw(); }
    } drawEnd;
    page->Draw(context, clip);
}

unsigned CBookModel::CodeAtPoint(POINT point) {
    // While a page change is under way the page pointer may be about to go, so the point is
    // answered as if it hit nothing.
    return g_PageChangeBusy || !page ? kNoCodePoint : page->CodeAtPoint(point);
}

CLocate* CBookModel::HitTest(POINT point) {
    return g_PageChangeBusy || !page ? nullptr : page->HitTest(point);
}

void CBookModel::BeginPrintLayout() {
    // There is one saved copy, so the calls come in pairs and do not nest: a second begin would
    // save the flags with the print bits already set.
    savedLayoutFlags = format->layoutFlags;
    format->layoutFlags |= LayoutFlag::PrintMarginsOnScreen | LayoutFlag::HeadersOnScreen;
}

void CBookModel::EndPrintLayout() {
    format->layoutFlags = savedLayoutFlags;
}

int CBookModel::GetPrintScale() const {
    return format->printScale;
}

// Loaded data

bool CBookModel::NeedsRelayout() const {
    return g_HexDigitGlyphBase != hexDigitBaseAtLoad || GetThreadLocale() != localeAtLoad;
}

void CBookModel::RecordLoadSettings() {
    hexDigitBaseAtLoad = g_HexDigitGlyphBase;
    localeAtLoad = GetThreadLocale();
}

CNamelist* CBookModel::SetNamesList(CNamelist* list) {
    // Only the pointer is exchanged. The pagination tables still borrow from the old list, so it
    // may be deleted only after ResetPaginationTables, as in the destructor.
    CNamelist* before = namesList;
    namesList = list;
    return before;
}

void CBookModel::ResetPaginationTables() {
    // Page makers point to block heads, so they are freed before the heads.
    FreePageMakers();
    {
        // One hold of the lock covers both head tables, so no reader that takes it finds one freed
        // and the other still filled.
        CCriticalSectionLock lock(&g_PageTableLock);
        FreeBlockHeads(g_BlockHeads);
        FreeBlockHeads(g_IndexBlockHeads);
    }
    FreeIndexRanges();
    // The choice follows the list set at this moment, so a new or null list must be in place
    // before the call.
    SetBlockHeadSource(namesList ? BlockHeadSource::NamesList : BlockHeadSource::Builtin);
}

bool DisableHexDigitGlyphs() {
    if (!g_HexDigitGlyphBase)
        return false;
    // If the glyphs were on when the load settings were recorded, NeedsRelayout answers true from
    // here until they are recorded again.
    g_HexDigitGlyphBase = 0;
    return true;
}

void DestroyBookModel(CBookModel* model) {
    delete model;
}
