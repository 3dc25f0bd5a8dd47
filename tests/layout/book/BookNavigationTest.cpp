#include "chardata/names/Namelist.h"
#include "core/sets/SetSlots.h"
#include "core/text/Modules.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/format/BookState.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pages/Page.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/DesktopReferenceContext.h"
#include "tests/layout/PageTableLockHolder.h"
#include <gtest/gtest.h>
#include <cwchar>
#include <memory>

namespace {

// A page of a names-list table, as far as the model asks.
class CListPage : public CPage {
public:
    using CPage::CPage;
    bool IsTablePage() override { return true; }
};

// Where the names-list pages say they begin: a page with a start node is no chart page.
CItem s_listItem;

// Makes a page that shows the maker's codes.
class CFixedMaker : public CPageMaker {
public:
    CFixedMaker(const CBlockHead* block, unsigned first, unsigned last, bool namesList, CBookFormat* format)
        : CPageMaker(block, first, last, namesList ? &s_listItem : nullptr, nullptr, format),
          namesList(namesList) {}
    bool IsNamesListPage() const override { return namesList; }
    CPage* MakePage(int pageIndex, CDrawContext&) override {
        CPage* page = namesList ? new CListPage(format, nullptr, PageNumber(pageIndex))
                                : new CPage(format, nullptr, PageNumber(pageIndex));
        page->firstCode = firstCode;
        page->lastCode = lastCode;
        page->block = block;
        page->empty = false;
        return page;
    }

private:
    bool namesList;
};

// A laid-out book of a title page and four blocks in three planes, each block a chart page and its
// names-list pages:
//   0 title | 1 chart, 2-3 names of 0000..007F | 4 chart, 5 names of 0370..03FF |
//   6 chart, 7 names of 10000..1007F | 8 chart, 9 names of 20000..2A6DF
class LaidOutBook : public ::testing::Test {
protected:
    LaidOutBook() : state(g_ResourceModule) {
        fonts.HandOverTable();
        Format().SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        model.reset(new CBookModel(state, g_ResourceModule));
        delete model->SetNamesList(new CNamelist);
        model->ResetPaginationTables();
        int page = StorePageMaker(new CPageMaker(nullptr, kNoCodePoint, 0, nullptr, nullptr, &Format()), 0);
        struct Block {
            const wchar_t* name;
            unsigned first, last, namesSplit;
        } const blocks[] = {{L"Latin", 0x0000, 0x007F, 0x004F},
                            {L"Greek", 0x0370, 0x03FF, 0x03FF},
                            {L"Linear B", 0x10000, 0x1007F, 0x1007F},
                            {L"Ext. B", 0x20000, 0x2A6DF, 0x2A6DF}};
        int blockIndex = 0;
        for (const Block& b : blocks) {
            CBlockHead* head = new CBlockHead(b.name, int(wcslen(b.name)), b.first, b.last);
            blockIndex = StoreBlockHead(head, blockIndex);
            page = StorePageMaker(new CFixedMaker(head, b.first, b.last, false, &Format()), page);
            page = StorePageMaker(new CFixedMaker(head, b.first, b.namesSplit, true, &Format()), page);
            if (b.namesSplit < b.last)
                page = StorePageMaker(new CFixedMaker(head, b.namesSplit + 1, b.last, true, &Format()), page);
        }
        model->SetPageCount(page);
        EXPECT_TRUE(model->GoToPage(0));
    }

    CBookFormat& Format() { return state.Format(); }
    int Current() const { return model->GetCurrentPage(); }

    CChartFonts fonts;
    CDesktopReferenceContext reference;
    CBookState state;
    std::unique_ptr<CBookModel> model;
};

} // namespace

TEST_F(LaidOutBook, BlocksAndPlanes) {
    EXPECT_EQ(model->GetPageCount(), 10);
    EXPECT_EQ(model->GetFirstCodeOfPage(), kNoCodePoint); // the title page
    EXPECT_TRUE(model->NextPage());
    EXPECT_EQ(model->GetPage()->lastCode, 0x7Fu);
    EXPECT_FALSE(model->CanGoPreviousSection());
    EXPECT_FALSE(model->CanGoPreviousPlane());
    EXPECT_TRUE(model->NextSection());
    EXPECT_EQ(Current(), 4);
    EXPECT_TRUE(model->CanGoNextPlane());
    EXPECT_TRUE(model->NextPlane());
    EXPECT_EQ(Current(), 6);
    EXPECT_TRUE(model->NextPlane());
    EXPECT_EQ(Current(), 8);
    EXPECT_FALSE(model->CanGoNextPlane());
    EXPECT_FALSE(model->CanGoNextSection());
    EXPECT_FALSE(model->NextSection());
    EXPECT_TRUE(model->CanGoPreviousPlane());
    EXPECT_TRUE(model->PreviousPlane());
    EXPECT_EQ(Current(), 6);
    EXPECT_TRUE(model->PreviousPlane());
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(model->GoToPage(5));
    EXPECT_TRUE(model->PreviousSection()); // from Greek's names list to Latin's chart
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(model->GoToPageReaching(0x10000));
    EXPECT_EQ(Current(), 6);
    EXPECT_TRUE(model->GoToPageBefore(0x3B1));
    EXPECT_EQ(Current(), 4);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), 6);
}

TEST_F(LaidOutBook, CodesBlocksAndTitles) {
    EXPECT_TRUE(model->GoToCode(0x3B1));
    EXPECT_EQ(Current(), 4); // the chart
    EXPECT_FALSE(model->GoToCode(0x500));
    EXPECT_EQ(Current(), 4);
    Format().SetViewFlags(ViewMode::NoCharts, ViewFlag::ModeMask);
    EXPECT_TRUE(model->GoToCode(0x3B1));
    EXPECT_EQ(Current(), 5); // past the chart to the names list
    Format().SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);

    int first, end;
    model->GetBlockPages(1, first, end);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(end, 6);
    EXPECT_TRUE(model->GoToBlock(2));
    EXPECT_EQ(Current(), 6);
    EXPECT_FALSE(model->GoToBlock(9));
    // The names list has no title to make: page 0.
    EXPECT_TRUE(model->GoToPage(0x10000 + 4));
    EXPECT_EQ(Current(), 0);
}

TEST_F(LaidOutBook, HighlightsPassOverTheNamesOfTheChartsBlock) {
    CBitSet* set = new CBitSet(0x41, 0x41);
    set->Add(0x3B1);
    StoreInSetSlot(set, SetSlot::Highlight3);
    ASSERT_TRUE(model->GoToPage(1));
    EXPECT_TRUE(model->PageHasHighlight());
    EXPECT_TRUE(model->GoToNextHighlight()); // page 2 repeats the chart's A
    EXPECT_EQ(Current(), 4);
    EXPECT_FALSE(model->HasNextHighlight());
    EXPECT_TRUE(model->GoToPreviousHighlight());
    EXPECT_EQ(Current(), 1);
    ASSERT_TRUE(model->GoToPage(5)); // from a names-list page nothing is passed over
    EXPECT_TRUE(model->GoToPreviousHighlight());
    EXPECT_EQ(Current(), 4);
    ASSERT_TRUE(model->GoToPage(0)); // a page without codes: the next page that meets the set
    EXPECT_TRUE(model->GoToNextHighlight());
    EXPECT_EQ(Current(), 1);
}

TEST_F(LaidOutBook, CodesOnThePageThatTheNamesListDefines) {
    StoreInSetSlot(new CBitSet(0x42, 0x42), SetSlot::NotInNamesList);
    ASSERT_TRUE(model->GoToPage(1));
    EXPECT_EQ(model->NextCodeOnPage(0x41), 0x43u);
    EXPECT_EQ(model->PreviousCodeOnPage(0x43), 0x41u);
    EXPECT_EQ(model->NextCodeOnPage(0x7F), kNoCodePoint);
    EXPECT_EQ(model->PreviousCodeOnPage(0x00), kNoCodePoint);
}

TEST_F(LaidOutBook, BusyTablesKeepThePage) {
    ASSERT_TRUE(model->GoToPage(4));
    {
        CPageTableLockHolder layoutStep;
        EXPECT_TRUE(model->GoToPage(6)); // not a failure: the page is not available yet
        EXPECT_EQ(Current(), 4);
        EXPECT_EQ(model->GetPage()->firstCode, 0x370u);
        EXPECT_FALSE(g_PageChangeBusy);
        EXPECT_TRUE(model->GoBack());
        EXPECT_EQ(Current(), 4);
    }
    EXPECT_TRUE(model->GoBack()); // the entry kept through the busy try
    EXPECT_EQ(Current(), 0);
}
