/*
 * Lays out a small book of four blocks, shows it through the book model and checks the page each
 * way of moving lands on. The fixture gives the names list to the model, waits for the layout run
 * to finish and then passes the run's page count on to the model. The single test moves by
 * section, code, plane, history, page and highlight in one sequence, so a landing page depends on
 * the steps before it; a step added in the middle shifts the expectations after it.
 */
#include "chardata/names/Namelist.h"
#include "core/sets/SetSlots.h"
#include "core/text/Modules.h"
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/format/BookState.h"
#include "layout/pages/Page.h"
#include "layout/pagination/LayoutThread.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/LayoutRunFixture.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Laid out by the run (startingPage 1, blank pages before blocks):
//   0 title | 1 chart, 2 names of Basic Latin | 3 Greek Tail charted with its names |
//   4 blank | 5 chart, 6 names of Arrows | 7 chart, 8 names of Linear B
const char kBookList[] = "@@@\tA Book of Four Blocks\n"
                         "@@\t0020\tBasic Latin\t007F\n"
                         "0041\tLATIN CAPITAL LETTER A\n"
                         "0042\tLATIN CAPITAL LETTER B\n"
                         "0061\tLATIN SMALL LETTER A\n"
                         "@@\t03F0\tGreek Tail\t03FF\n"
                         "03F0\tGREEK KAPPA SYMBOL\n"
                         "03FF\tGREEK CAPITAL REVERSED DOTTED LUNATE SIGMA SYMBOL\n"
                         "@@\t2190\tArrows\t21FF\n"
                         "2190\tLEFTWARDS ARROW\n"
                         "2192\tRIGHTWARDS ARROW\n"
                         "@@\t10000\tLinear B\t1007F\n"
                         "10000\tLINEAR B SYLLABLE B008 A\n"
                         "10001\tLINEAR B SYLLABLE B038 E\n";

class LayoutRunBook : public ::testing::Test {
protected:
    LayoutRunBook() : state(g_ResourceModule) {
        fonts.HandOverTable();
        CChartFonts::InstallNamesListFonts();
        CBookFormat& format = state.Format();
        format.SetViewFlags(ViewMode::BookStyle | ViewFlag::Combination,
                            ViewFlag::ModeMask | ViewFlag::Combination);
        format.startingPage = 1;
        // Puts the blank page at index 4, so the four blocks start at the odd indexes 1, 3, 5 and
        // 7.
        format.layoutFlags |= LayoutFlag::BlankPagesBeforeBlocks;
        format.namelistColumns = 2;
        model.reset(new CBookModel(state, g_ResourceModule));
        std::unique_ptr<CNamelist> list;
        LoadNamesListText(list, folder, kBookList, true);
        // SetNamesList hands back the list the model had before, which is the caller's to delete;
        // release() keeps the new one from being freed here as well.
        delete model->SetNamesList(list.release());
        model->ResetPaginationTables();
        EXPECT_TRUE(LayOutAndWait(progress, model->GetNamesList()->First(), format));
        // The count exists once the run has ended, so this must stay after LayOutAndWait.
        model->SetPageCount(g_LaidOutPageCount);
        model->RecountPages();
    }

    int Current() const { return model->GetCurrentPage(); }

    CChartFonts fonts;
    CScriptedModal modal;
    CPaginationTables tables{modal, 50};
    CProgressWindow progress;
    CTempFolder folder;
    CBookState state;
    // Declared last so that it is destroyed first, while the state its constructor was given still
    // exists.
    std::unique_ptr<CBookModel> model;
};

} // namespace

TEST_F(LayoutRunBook, NavigatesTheLaidOutBook) {
    ASSERT_EQ(model->GetPageCount(), 9);
    EXPECT_EQ(model->GetPage()->firstCode, kNoCodePoint); // the title page
    EXPECT_TRUE(model->NextSection());                    // past the title to the next block's chart
    EXPECT_EQ(Current(), 3);
    EXPECT_TRUE(model->PreviousSection());
    EXPECT_EQ(Current(), 1);
    EXPECT_TRUE(model->GoToCode(0x2192));
    EXPECT_EQ(Current(), 5);
    EXPECT_TRUE(model->NextPlane());
    EXPECT_EQ(Current(), 7);
    EXPECT_FALSE(model->CanGoNextPlane());
    EXPECT_TRUE(model->CanGoPreviousPlane());
    EXPECT_TRUE(model->PreviousPlane()); // plane 0 begins with the book's first block
    EXPECT_EQ(Current(), 1);
    // Each step back returns to the page a jump left: PreviousPlane left page 7, and NextPlane
    // before it left page 5.
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), 7);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(Current(), 5);

    // The title page of the block of page 1, from the names list's head.
    EXPECT_TRUE(model->GoToPage(0x10000 + 1));
    EXPECT_EQ(Current(), 0);

    // On a names page the neighbours of a code are the codes with an entry, so the step from 0x42
    // goes straight to 0x61 and nothing follows 0x61.
    ASSERT_TRUE(model->GoToPage(2));
    EXPECT_TRUE(model->GetPage()->IsTablePage());
    EXPECT_EQ(model->NextCodeOnPage(0x41), 0x42u);
    EXPECT_EQ(model->PreviousCodeOnPage(0x61), 0x42u); // the codes the names list defines
    EXPECT_EQ(model->NextCodeOnPage(0x42), 0x61u);
    EXPECT_EQ(model->NextCodeOnPage(0x61), kNoCodePoint);

    // 0x42 is on both page 1, the chart, and page 2, the names; 0x10001 is on the chart at page 7.
    // Searching must therefore go from 1 to 7 and back to 1 without stopping at page 2.
    StoreInSetSlot(new CBitSet(0x42, 0x42), SetSlot::Highlight1);
    StoreInSetSlot(new CBitSet(0x10001, 0x10001), SetSlot::Highlight2);
    ASSERT_TRUE(model->GoToPage(1));
    EXPECT_TRUE(model->PageHasHighlight());
    EXPECT_TRUE(model->GoToNextHighlight()); // Basic Latin's names are passed over
    EXPECT_EQ(Current(), 7);
    EXPECT_TRUE(model->GoToPreviousHighlight());
    EXPECT_EQ(Current(), 1);

    CTwipBitmap bitmap(state.Format().paperWidth, state.Format().paperHeight, 96);
    model->DrawPage(bitmap.Context(), RECT{0, 0, state.Format().paperWidth, state.Format().paperHeight});
    EXPECT_GT(bitmap.DarkIn(RECT{0, 0, state.Format().paperWidth, state.Format().paperHeight}), 1000);
    SavePageIfAsked(*model->GetPage(), state.Format(), L"book-model-basic-latin");
}
