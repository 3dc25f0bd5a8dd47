/*
 * Checks the global table of page makers: storing at an index, the null that ends it, the readers
 * that give up while the lock is held, and the shifting of later makers when a page is made again.
 * The fixture fills the table as a run would, with makers whose pages take as many codes as a
 * width budget allows. A test can then widen some codes and ask GetLaidOutPage for a page, and the
 * ranges left in the table show how far the change spread. The table outlives a test, so the
 * fixture empties it before and after.
 */
#include "chardata/names/Item.h"
#include "layout/format/BookFormat.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pages/Page.h"
#include "tests/layout/DesktopReferenceContext.h"
#include "tests/layout/PageTableLockHolder.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Range {
    unsigned first, last;
    bool operator==(const Range& other) const { return first == other.first && last == other.last; }
};

// gtest uses this in failure messages. The numbers are in hex, so a range that ends at code 24
// prints as 18.
void PrintTo(const Range& r, std::ostream* os) {
    *os << std::hex << r.first << ".." << r.last;
}

// A book of one names-list block 0..24 laid out on pages of 10 width units (a code is 1 unit wide
// unless widened), then a chart page of 30..3F. Item i of the names list stands for code i.
class PageMakerTable : public testing::Test {
protected:
    static constexpr unsigned kBlockEnd = 24;
    static constexpr int kRoom = 10;

    // Fills its page from its cursor while the codes fit and belong to its block.
    class CFlowMaker : public CPageMaker {
    public:
        CFlowMaker(PageMakerTable& book, unsigned first, CBookFormat* format)
            : CPageMaker(nullptr, first, kBlockEnd, &book.items[first], nullptr, format), book(book) {}
        CPage* MakePage(int pageIndex, CDrawContext&) override {
            CPage* page = new CPage(format, nullptr, PageNumber(pageIndex));
            page->firstCode = firstCode;
            // An empty range until the first code fits.
            page->lastCode = firstCode - 1;
            page->empty = false;
            CItem*& cursor = ResetCursor();
            // The code that does not fit stays under the cursor, so the next page starts with it.
            // With codes 0, 1 and 2 at 2 units each, codes 3 to 6 use the other 4 and the page is
            // 0..6.
            for (int room = kRoom; cursor && book.CodeOf(cursor) <= kBlockEnd; cursor = cursor->next) {
                room -= book.widths[book.CodeOf(cursor)];
                if (room < 0)
                    break;
                page->lastCode = book.CodeOf(cursor);
            }
            // LayOut sets this back to 0 at its end, so a test sees just the pages made
            // afterwards. Chart pages are not counted.
            ++book.made;
            return page;
        }

    private:
        PageMakerTable& book;
    };

    // Shows its maker's codes, whatever the glyphs.
    class CChartMaker : public CPageMaker {
    public:
        // The null start item is what ends the last test's walk over the block's makers.
        CChartMaker(unsigned first, unsigned last, CBookFormat* format)
            : CPageMaker(nullptr, first, last, nullptr, nullptr, format) {}
        CPage* MakePage(int pageIndex, CDrawContext&) override {
            CPage* page = new CPage(format, nullptr, PageNumber(pageIndex));
            page->firstCode = firstCode;
            page->lastCode = lastCode;
            return page;
        }
    };

    PageMakerTable() : items(kBlockEnd + 2), widths(kBlockEnd + 1, 1) {
        // There is one item more than the block has codes: item 25 is a BlockStart, which ends the
        // block. The items hold pointers to each other, so the vector must not be resized later.
        for (size_t i = 0; i < items.size(); ++i) {
            items[i].type = i <= kBlockEnd ? ItemType::CharCode : ItemType::BlockStart;
            items[i].next = i + 1 < items.size() ? &items[i + 1] : nullptr;
        }
        FreePageMakers();
    }
    // The makers point into items and format, so they have to go before those members do.
    ~PageMakerTable() override { FreePageMakers(); }

    unsigned CodeOf(const CItem* item) const { return static_cast<unsigned>(item - items.data()); }

    // Lays the book out as the layout run does: each page from where the one before stopped.
    void LayOut(bool withChart) {
        int index = 0;
        CItem* cursor = &items[0];
        while (CodeOf(cursor) <= kBlockEnd) {
            CFlowMaker* maker = new CFlowMaker(*this, CodeOf(cursor), &format);
            PagePtr page(maker->MakePage(index, reference.Context()));
            // The maker was built to run to kBlockEnd and is cut here to what its page took. With
            // every width 1 the ranges are 0..9, 10..19 and 20..24.
            maker->lastCode = page->lastCode;
            cursor = maker->endNode;
            index = StorePageMaker(maker, index);
        }
        if (withChart)
            index = StorePageMaker(new CChartMaker(0x30, 0x3F, &format), index);
        StorePageMaker(nullptr, index);
        made = 0;
    }

    std::vector<Range> Ranges() const {
        std::vector<Range> ranges;
        for (int i = 0; g_PageMakers.At(i); ++i)
            ranges.push_back({g_PageMakers.At(i)->firstCode, g_PageMakers.At(i)->lastCode});
        return ranges;
    }

    CDesktopReferenceContext reference;
    CBookFormat format;
    std::vector<CItem> items;
    std::vector<int> widths;
    int made = 0;
};

// Records its deletion.
class CCountedMaker : public CPageMaker {
public:
    CCountedMaker(int& deleted, CBookFormat* format)
        : CPageMaker(nullptr, 0, 0xFF, nullptr, nullptr, format), deleted(deleted) {}
    ~CCountedMaker() override { ++deleted; }

private:
    int& deleted;
};

} // namespace

TEST_F(PageMakerTable, StoresAppendAndKeepTheTableNullTerminated) {
    int deleted = 0;
    CCountedMaker* first = new CCountedMaker(deleted, &format);
    // An index past the end appends: 7 on an empty table stores at 0 and returns 1, the index
    // after it.
    EXPECT_EQ(StorePageMaker(first, 7), 1);
    // The count includes the closing null.
    EXPECT_EQ(GetPageMakerCount(), 2);
    EXPECT_EQ(GetPageMaker(1), nullptr);
    // The run's terminator goes where its next page would.
    EXPECT_EQ(StorePageMaker(nullptr, 1), 2);
    EXPECT_EQ(GetPageMakerCount(), 2);
    EXPECT_EQ(StorePageMaker(new CCountedMaker(deleted, &format), 1), 2);
    EXPECT_EQ(GetPageMakerCount(), 3);
    EXPECT_EQ(GetPageMaker(2), nullptr);
    EXPECT_EQ(GetPageMaker(-1), nullptr);
    EXPECT_EQ(GetPageMaker(50), nullptr);
    // A maker replaced stays its caller's.
    StorePageMaker(new CCountedMaker(deleted, &format), 0);
    EXPECT_EQ(deleted, 0);
    delete first;
    FreePageMakers();
    // One deleted by hand after it was replaced, two by the table.
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(GetPageMakerCount(), 0);
    EXPECT_EQ(GetLaidOutPage(0), nullptr);
}

TEST_F(PageMakerTable, TryReadersGiveTheirBusyAnswerWhileAnotherThreadHoldsTheLock) {
    LayOut(true);
    {
        // Another thread has to hold the lock, since a critical section lets its own thread in
        // again.
        CPageTableLockHolder holder;
        const DWORD start = GetTickCount();
        EXPECT_EQ(GetPageMaker(0), nullptr);
        EXPECT_EQ(GetPageMakerCount(), 0);
        EXPECT_EQ(GetLaidOutPage(0), nullptr);
        // One try and 25 more, 10 ms apart, for each reader.
        EXPECT_GE(GetTickCount() - start, 3 * 240u);
    }
    EXPECT_NE(GetPageMaker(0), nullptr);
    // Three block makers, the chart maker and the closing null.
    EXPECT_EQ(GetPageMakerCount(), 5);
    EXPECT_EQ(made, 0);
}

TEST_F(PageMakerTable, ARemadePageMovesTheMakersAfterItAsFarAsTheyMust) {
    format.startingPage = 5;
    // In the first case page 0 shrinks to 0..6, so page 1 becomes 7..16 and page 2 17..24, and the
    // chart stays put. In the last, code 5 at 2 units ends page 0 at 8, page 1 takes 9..18, and
    // page 2 holds 19 and 20 (1 + 5 units) because 21 would need 11. No maker is added for codes
    // that no longer fit on the block's last page.
    const struct Case {
        const char* what;
        bool withChart;
        std::vector<unsigned> widened; // to 2 units, or 5 for the last block page's codes
        int page;
        Range remade;
        std::vector<Range> makers;
        int pagesMade;
    } cases[] = {
        {"three codes fewer on page 0 move page 1 back by three",
         true,
         {0, 1, 2},
         0,
         {0, 6},
         {{0, 6}, {7, 16}, {17, 24}, {0x30, 0x3F}},
         3},
        {"unchanged glyphs change nothing",
         true,
         {},
         1,
         {10, 19},
         {{0, 9}, {10, 19}, {20, 24}, {0x30, 0x3F}},
         1},
        {"the block's last page ends early before a chart",
         true,
         {20, 21},
         2,
         {20, 21},
         {{0, 9}, {10, 19}, {20, 21}, {0x30, 0x3F}},
         1},
        {"the book's last page ends early", false, {20, 21}, 2, {20, 21}, {{0, 9}, {10, 19}, {20, 21}}, 1},
        {"the moved pages end early at the end of the book",
         false,
         {5, 20, 21},
         0,
         {0, 8},
         {{0, 8}, {9, 18}, {19, 20}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreePageMakers();
        std::fill(widths.begin(), widths.end(), 1);
        LayOut(c.withChart);
        // Widened after the layout, so the table still holds the ranges of the old widths when the
        // page is asked for.
        for (unsigned code : c.widened)
            widths[code] = code >= 20 ? 5 : 2;
        PagePtr page(GetLaidOutPage(c.page));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->pageNumber, c.page + 5);
        EXPECT_EQ((Range{page->firstCode, page->lastCode}), c.remade);
        EXPECT_EQ(Ranges(), c.makers);
        EXPECT_EQ(made, c.pagesMade);
        // Each moved maker starts at the item of its first code.
        for (int i = 0; GetPageMaker(i) && GetPageMaker(i)->startNode; ++i)
            EXPECT_EQ(CodeOf(GetPageMaker(i)->startNode), GetPageMaker(i)->firstCode) << i;
    }
}
