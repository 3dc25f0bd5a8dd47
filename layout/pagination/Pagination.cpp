#include "layout/pagination/Pagination.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/text/HexCodes.h"
#include "core/win/CriticalSectionLock.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/IndexRange.h"
#include "layout/chartpages/CombiPage.h"
#include "layout/chartpages/ExternalChartPage.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/hanpages/MultihanPage.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pagination/BlockRules.h"
#include "layout/tables/TablePage.h"
#include "layout/textpages/Listing.h"
#include "layout/textpages/TextPage.h"
#include "layout/variationpages/VariationPage.h"
#include <memory>

volatile LONG g_LayoutStop = 1;
HWND g_LayoutNotifyWindow = nullptr;
volatile LONG g_LaidOutPageCount = 0;
std::clock_t g_LayoutDuration = 0;

namespace {

// The view bits that the Index view adds for its run: charts and names lists of every large range.
constexpr DWORD kIndexViewAdditions = ViewFlag::Charts | ViewFlag::NamesList | ViewFlag::Hangul |
                                      ViewFlag::EmptyCharts | ViewFlag::Tangut | ViewFlag::SealScript;

// Posts the run's last message, (0, 0), when it goes out of scope, after everything the run held.
class CFinalProgress {
public:
    explicit CFinalProgress(HWND window) : window(window) {}
    ~CFinalProgress() {
        if (window)
            PostMessageW(window, kLayoutProgressMessage, 0, 0);
    }
    CFinalProgress(const CFinalProgress&) = delete;
    CFinalProgress& operator=(const CFinalProgress&) = delete;

private:
    HWND window;
};

// Whether the names list at the cursor still has entries for the codes up to chartedTo in this
// block: its next entry lies at or below it, or, in the block's last pass, items are left before the
// next block or a variation summary.
bool NamesReach(const CItem* cursor, unsigned chartedTo, unsigned blockLast) {
    for (const CItem* item = cursor; item; item = item->next) {
        if (item->type == ItemType::BlockStart || item->type == ItemType::Generated)
            return item != cursor && chartedTo >= blockLast;
        if (item->type == ItemType::CharCode)
            return ParseHexCode(item->Text(), nullptr, nullptr) <= chartedTo;
    }
    return cursor && chartedTo >= blockLast;
}

// The last code with which a variation page says that the summaries have ended.
constexpr unsigned kNoLastCode = 0xFFFFFFFF;

// One run of PaginateBook.
class CLayoutRun {
public:
    CLayoutRun(LayoutStart& start, CDrawContext& context)
        : start(start), format(start.layout), context(context), cursor(start.cursor),
          budget(start.budget == kDefaultLayoutBudget ? kDefaultLayoutBlocks : start.budget) {
        view = format.viewFlags;
        if (format.IsIndexView())
            view |= kIndexViewAdditions;
    }

    void Run() {
        if (cursor && cursor->type == ItemType::ListingHead) {
            cursor = cursor->next;
            listing = true;
        }
        if (!listing)
            TitlePages();
        while (budget > 0 && cursor) {
            if (!Block())
                break;
            if (Cancelled())
                break;
            Sleep(0);
            --budget;
        }
    }

    // The last index-tab section and the counts; on every way out of the run.
    void Finish() {
        InterlockedExchange(&g_LaidOutPageCount, pages);
        ranges = StoreIndexRange(new CIndexRange{sectionStart, 0x10FFFF}, ranges);
        StoreIndexRange(nullptr, ranges);
    }

    int Pages() const { return pages; }

private:
    bool Cancelled() const { return g_LayoutStop != 0; }
    bool Shows(DWORD bit) const { return (view & bit) != 0; }

    void Post(LPARAM progress) {
        if (start.window)
            PostMessageW(start.window, kLayoutProgressMessage, static_cast<WPARAM>(pages), progress);
    }

    // Takes the maker and keeps it as the next page.
    void Keep(CPageMaker* maker) {
        pages = StorePageMaker(maker, pages);
        InterlockedExchange(&g_LaidOutPageCount, pages);
    }

    void TitlePages() {
        bool kept = false;
        while (budget > 0 && cursor && !Cancelled()) {
            CItem* begin = cursor;
            PagePtr page(new CTextPage(pages, &format, start.module, context, cursor, nullptr));
            if (page->empty || cursor == begin)
                break;
            Keep(new CTextPageMaker(nullptr, kNoCodePoint, 0, begin, cursor, start.book));
            kept = true;
            --budget;
        }
        if (kept)
            Post(0);
    }

    // Lays out the block at the cursor; false when the run ends here.
    bool Block() {
        InterlockedExchange(&g_LaidOutPageCount, pages);
        progressBase = highestProgress;
        CBlockHead* head = NextBlockHead(cursor, format, view);
        if (!head || !head->HasName() || head->firstCode == kNoCodePoint || head->lastCode == 0) {
            delete head;
            return false;
        }
        blocks = StoreBlockHead(head, blocks);
        if (!listing && (format.InsertsBlankPages() || format.IsIsoStyle()) &&
            (format.startingPage + pages) % 2)
            Keep(new CBlankPageMaker(nullptr, kNoCodePoint, kNoCodePoint, nullptr, nullptr, start.book));
        if (cursor && cursor->type == ItemType::IndexTab) {
            cursor = cursor->next;
            if (sectionStart < head->firstCode) {
                ranges = StoreIndexRange(new CIndexRange{sectionStart, head->firstCode - 1}, ranges);
                sectionStart = head->firstCode;
            }
        }
        Passes(*head);
        if (!Cancelled() && cursor && cursor->type == ItemType::Generated)
            VariationSummaries(*head);
        StorePageMaker(nullptr, pages);
        StoreBlockHead(nullptr, blocks);
        StoreIndexRange(nullptr, ranges);
        Post(MakeLayoutProgress(highestProgress, blocks));
        return true;
    }

    // The block's charts and names-list pages: in the ISO style each pass is one chart page and the
    // names-list pages of the codes it charts, otherwise all charts come first. A block of one code
    // is charted like any other.
    void Passes(const CBlockHead& head) {
        unsigned next = head.firstCode;  // the first code not yet charted
        unsigned named = head.firstCode; // the first code without names yet
        bool namesDone = false;          // a combination page carries them
        while (!Cancelled() && next <= head.lastCode) {
            unsigned chartedTo = head.lastCode;
            if (listing)
                next = head.lastCode + 1;
            else
                chartedTo = Charts(head, next, namesDone);
            if (!namesDone)
                NamesListPages(head, named, chartedTo);
            if (!cursor)
                break;
        }
    }

    // Chart pages from next on: one in the ISO style, else to the block's end. Answers the last code
    // charted; next becomes the code after it.
    unsigned Charts(const CBlockHead& head, unsigned& next, bool& namesDone) {
        unsigned chartedTo = next - 1;
        do {
            if (UsesCompatHanPage(next)) {
                chartedTo = CompatHanPage(head, next);
                namesDone = true;
                continue;
            }
            if (Combination(head, next)) {
                namesDone = true;
                return head.lastCode;
            }
            const unsigned last =
                UsesMultihanPage(next) ? MultihanPage(head, next) : ExternalChartPage(head, next);
            // A page that charts nothing ends the block's charts rather than being made again.
            chartedTo = last >= next ? last : head.lastCode;
            next = chartedTo + 1;
        } while (!format.IsIsoStyle() && !Cancelled() && next <= head.lastCode);
        return chartedTo;
    }

    // The Unihan data are loaded before the run starts (the run only reads them); without them the
    // ideographs have ordinary charts.
    bool UsesMultihanPage(unsigned code) const {
        return format.UsesMultiColumnHan() && g_UnihanKeySets &&
               (IsCjkUnifiedIdeograph(code) || IsSealIdeograph(code) || IsTangutRange(code));
    }

    bool UsesCompatHanPage(unsigned code) const {
        return format.UsesMultiColumnHan() && !format.IsIsoStyle() && g_UnihanKeySets &&
               IsCjkCompatibilityIdeograph(code);
    }

    // A page of compatibility ideographs with their names from next on, the cursor moved past them;
    // answers the last code it charts (the block's last once the names list has left the block) and
    // moves next past it.
    unsigned CompatHanPage(const CBlockHead& head, unsigned& next) {
        const bool listDone = !cursor || cursor->type == ItemType::BlockStart;
        CItem* copy = cursor;
        PagePtr page(
            new CCompatHanPage(next, head.lastCode, &format, start.module, context, copy, &head, pages));
        if (!page->empty && Shows(ViewFlag::Charts))
            Keep(new CCompatHanPageMaker(&head, page->firstCode, page->lastCode, cursor, copy, start.book));
        unsigned chartedTo = listDone || page->lastCode < next ? head.lastCode : page->lastCode;
        if (copy == cursor)
            chartedTo = head.lastCode; // nothing placed: the block ends here rather than loop
        cursor = copy;
        next = chartedTo + 1;
        return chartedTo;
    }

    // A chart page of the block from next on; answers its last code.
    unsigned ExternalChartPage(const CBlockHead& head, unsigned next) {
        std::unique_ptr<CExternalChartPage, PageRelease> page(
            new CExternalChartPage(&format, start.module, pages, &head, next, head.lastCode));
        page->BuildBlocks(context);
        if (!page->empty && Shows(ViewFlag::Charts))
            Keep(new CExtChartPageMaker(&head, next, page->lastCode, nullptr, nullptr, start.book));
        return page->lastCode;
    }

    // A multi-source page of ideographs from next on, its progress posted by the 256 codes it reached
    // into the block; answers its last code.
    unsigned MultihanPage(const CBlockHead& head, unsigned next) {
        CMultihanPage* han =
            new CMultihanPage(&format, start.module, &head, next, head.lastCode, nullptr, pages);
        PagePtr page(han);
        han->Layout(context);
        if (!page->empty && Shows(ViewFlag::Charts)) {
            Keep(new CMultihanPageMaker(&head, next, page->lastCode, nullptr, nullptr, start.book));
            const int progress = progressBase + static_cast<int>((next - head.firstCode) >> 8);
            if (progress > highestProgress) {
                highestProgress = progress;
                Post(MakeLayoutProgress(progress, blocks));
            }
        }
        return page->lastCode;
    }

    // A small block on one page with its names list, when its names fit there.
    bool Combination(const CBlockHead& head, unsigned& next) {
        if (!cursor || cursor->type == ItemType::BlockStart ||
            !IsCombinationBlock(view, head.lastCode, head.firstCode))
            return false;
        CItem* copy = cursor;
        PagePtr page(new CCombiPage(copy, context, &format, start.module, pages, &head, next));
        if (copy && copy->type != ItemType::BlockStart)
            return false;
        Keep(new CCombiPageMaker(&head, page->firstCode, page->lastCode, cursor, copy, start.book));
        cursor = copy;
        next = head.lastCode + 1;
        return true;
    }

    void NamesListPages(const CBlockHead& head, unsigned& named, unsigned chartedTo) {
        while (!Cancelled() && cursor && NamesReach(cursor, chartedTo, head.lastCode)) {
            CItem* begin = cursor;
            if (listing) {
                std::unique_ptr<CListingPage, PageRelease> page(
                    new CListingPage(cursor, pages, &format, start.module, context, listingLine, &head));
                if (!page->empty)
                    Keep(new CListingPageMaker(&head, begin, cursor, start.book, listingLine));
                listingLine = page->LastLine() + 1;
            } else {
                PagePtr page(
                    new CTablePage(named, chartedTo, &format, start.module, context, cursor, &head, pages));
                const bool codes = !IsNoncharacter(page->firstCode) || !IsNoncharacter(page->lastCode) ||
                                   Shows(ViewFlag::EmptyCharts);
                if (!page->empty && Shows(ViewFlag::NamesList) && codes)
                    Keep(new CTablePageMaker(&head, page->firstCode, page->lastCode, begin, cursor,
                                             start.book));
                if (page->lastCode >= named && page->lastCode != kNoCodePoint)
                    named = page->lastCode + 1;
            }
            if (cursor == begin)
                break; // an item no page can place; the block ends here
        }
    }

    // The block's variation summaries, page after page from its first code, up to the next block.
    // The page rule counts every summary page as empty; a page is kept when it placed an entry.
    void VariationSummaries(const CBlockHead& head) {
        unsigned from = head.firstCode;
        while (!Cancelled() && cursor && cursor->type != ItemType::BlockStart) {
            CItem* begin = cursor;
            PagePtr page(new CVariationPage(from, head.lastCode, &format, start.module, context, cursor,
                                            start.cursor, &head, pages));
            if (HoldsEntry(begin, cursor) && Shows(ViewFlag::VariationSummaries) && !format.IsIsoStyle())
                Keep(new CVariationPageMaker(&head, page->firstCode, page->lastCode, begin, cursor,
                                             start.book, start.cursor));
            if (cursor == begin || page->lastCode == kNoLastCode)
                break;
            from = page->lastCode + 1;
        }
        // What no page could place is passed over, so that the next block is found.
        while (cursor && cursor->type != ItemType::BlockStart)
            cursor = cursor->next;
    }

    static bool HoldsEntry(const CItem* begin, const CItem* end) {
        for (const CItem* item = begin; item && item != end; item = item->next)
            if (item->type == ItemType::CharCode)
                return true;
        return false;
    }

    LayoutStart& start;
    CBookFormat& format;
    CDrawContext& context;
    CItem* cursor;
    int budget;
    DWORD view = 0;
    bool listing = false;
    int pages = 0;
    int blocks = 0;
    int ranges = 0;
    int listingLine = 1;
    unsigned sectionStart = 0;
    int highestProgress = 0; // raised by the multi-source pages of large blocks
    int progressBase = 0;    // the highest progress when the block began
};

} // namespace

int PaginateBook(LayoutStart& start) {
    CFinalProgress finalProgress(start.window);
    if (!g_FontTable)
        return 0;
    CCriticalSectionLock fontLock(g_FontTableLock.Get());
    const std::clock_t began = std::clock();
    FreeIndexRanges();
    g_LayoutModule = start.module;
    g_LayoutNotifyWindow = start.window;
    CDrawContext context;
    context.AttachReferenceDC(start.window);
    CLayoutRun run(start, context);
    struct CFinish {
        CLayoutRun& run;
        std::clock_t began;
        ~CFinish() {
            try {
                run.Finish();
            } catch (...) {
                // Out of memory for the last section: the tables keep the sections stored before.
            }
            g_LayoutDuration = std::clock() - began;
            g_LayoutTimings.pagesLaidOut = run.Pages();
            g_LayoutTimings.layoutTime = static_cast<int>(g_LayoutDuration * 1000 / CLOCKS_PER_SEC);
        }
    } finish{run, began};
    run.Run();
    return run.Pages();
}
