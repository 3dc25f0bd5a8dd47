#include "core/win/CriticalSectionLock.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/SingleFont.h"
#include "layout/format/BookFormat.h"
#include "layout/pagination/BlockRules.h"
#include "layout/pagination/LayoutThread.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/HanFonts.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/LoadedUnihan.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/LayoutRunFixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A title page, a block of six columns, a 40-code block ending at a column's end that starts an
// index-tab section, a block of one code and a block of noncharacters alone.
const char kFixtureList[] = "@@@\tThe Fixture Book\n"
                            "\tA comment on the title page.\n"
                            "@@\t0020\tBasic Latin\t007F\n"
                            "0041\tLATIN CAPITAL LETTER A\n"
                            "0042\tLATIN CAPITAL LETTER B\n"
                            "0061\tLATIN SMALL LETTER A\n"
                            "@@\t10D8\tGeorgian Tail\t10FF\n"
                            "@@+\n"
                            "10D8\tGEORGIAN LETTER TAR\n"
                            "10FF\tGEORGIAN LETTER LABIAL SIGN\n"
                            "@@\t2060\tWord Joiner\t2060\n"
                            "2060\tWORD JOINER\n"
                            "@@\tFDD0\tNoncharacters\tFDEF\n";

class PaginationTest : public testing::Test {
protected:
    PaginationTest() {
        format.SetBookDefaults();
        // The second argument is a mask: just the view mode and the Combination bit change, and
        // the other view flags keep their book defaults.
        format.SetViewFlags(ViewMode::BookStyle | ViewFlag::Combination,
                            ViewFlag::ModeMask | ViewFlag::Combination);
        format.startingPage = 1;
        format.layoutFlags |= LayoutFlag::BlankPagesBeforeBlocks;
        format.namelistColumns = 2;
        CChartFonts::InstallNamesListFonts();
    }

    CItem* Load(const std::string& text) {
        // The reader warns of a block of one code, and goes on.
        if (text.find("\t2060\n") != std::string::npos)
            modal.AnswerMessageBox(IDRETRY);
        // The fixture's list owns the items, so the pointer returned lasts until the next Load.
        LoadNamesListText(list, folder, text, true);
        return list->First();
    }

    CChartFonts fonts;
    CScriptedModal modal;
    CPaginationTables tables{modal};
    CProgressWindow progress;
    CBookFormat format;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
};

// Page numbers are the index plus 1, and blocks start on even numbers. Georgian Tail at index 3 is
// page 4; the next block would fall on page 5, so a blank page goes there and Word Joiner starts
// on page 6. Georgian Tail has 40 codes ending at a column's end, so chart and names share one
// page. The chart of the single code 2060 is filled up to its column, 2060..206F, while its names
// page covers 2060 alone.
TEST_F(PaginationTest, FixtureBookGivesItsDumpWithBlankPagesBeforeOddPagesAndOneCodeBlocksCharted) {
    ASSERT_TRUE(LayOutAndWait(progress, Load(kFixtureList), format));
    const std::vector<std::wstring> expected = {
        L"0;110000;0000;TEXT;",          L"1;0020;007F;CHART;Basic Latin",
        L"2;0041;0061;NAME;Basic Latin", L"3;10D8;10FF;BOTH;Georgian Tail",
        L"4;110000;110000;EMPTY;",       L"5;2060;206F;CHART;Word Joiner",
        L"6;2060;2060;NAME;Word Joiner",
    };
    EXPECT_EQ(DumpPages(folder), expected);
    ASSERT_FALSE(progress.Messages().empty());
    EXPECT_EQ(progress.Messages().back(), CProgressWindow::Message(0, 0));
    EXPECT_EQ(progress.Messages().front(), CProgressWindow::Message(1, 0)) << "the title pages come first";
    EXPECT_EQ(GetBlockHeadCount(), 3) << "the block of noncharacters is passed over";
    // The @@+ line starts the second section at 10D8, so all codes before it belong to section 0.
    EXPECT_EQ(FindIndexRangeOfCode(0x007F), 0);
    EXPECT_EQ(FindIndexRangeOfCode(0x10D8), 1);
    EXPECT_EQ(FindIndexRangeOfCode(0x10FFFF), 1) << "the last section runs to the end";
    // The blank page counts as well.
    EXPECT_EQ(g_LaidOutPageCount, 7);
}

// The block has 300 codes, 1000..112B. The first chart page takes ten columns, 1000..109F, and the
// second the rest, filled up to the column end 112F; its names page stops at the block's real end,
// 112B.
TEST_F(PaginationTest, IsoStyleChartsOnePageAtATimeEachFollowedByItsNames) {
    format.SetViewFlags(ViewMode::IsoStyle, ViewFlag::ModeMask);
    format.startingPage = 0;
    ASSERT_TRUE(LayOutAndWait(progress,
                              Load("@@\t1000\tThree Hundred\t112B\n"
                                   "1000\tFIRST LETTER\n1050\tSECOND LETTER\n"
                                   "10A0\tTHIRD LETTER\n112B\tLAST LETTER\n"),
                              format));
    // The ISO names list shows every position of the codes charted before it.
    const std::vector<std::wstring> expected = {
        L"0;1000;109F;CHART;Three Hundred",
        L"1;1000;109F;NAME;Three Hundred",
        L"2;10A0;112F;CHART;Three Hundred",
        L"3;10A0;112B;NAME;Three Hundred",
    };
    EXPECT_EQ(DumpPages(folder), expected);
}

TEST_F(PaginationTest, EmptyNamesListGivesNoPagesAndTheFinalMessage) {
    ASSERT_TRUE(LayOutAndWait(progress, nullptr, format));
    EXPECT_EQ(progress.Messages(), std::vector<CProgressWindow::Message>{CProgressWindow::Message(0, 0)});
    EXPECT_EQ(GetPageMaker(0), nullptr);
    // Run on this thread, the procedure answers an exit code that no finished thread is mistaken for.
    auto* start = new LayoutStart{nullptr, nullptr, nullptr, &format, format, kDefaultLayoutBudget};
    // STILL_ACTIVE is what GetExitCodeThread gives for a thread that has not ended, so a procedure
    // returning it would look as if it were still running.
    EXPECT_NE(LayoutThreadProc(start), STILL_ACTIVE);
    EXPECT_EQ(g_LayoutStop, 1);
}

// Every names-list entry it measures throws.
class CThrowingFont : public CSingleFont {
public:
    CThrowingFont() : CSingleFont(L"DejaVu Sans", 9, FW_NORMAL, false, false, DEFAULT_CHARSET) {}
    // Thrown on the layout thread in the middle of a page, while it is measuring an entry.
    CFont* GetElementFor(unsigned) override { throw CExcept(IDS_EXCEPTION_ERROR); }
};

TEST_F(PaginationTest, RunWhosePagesThrowReportsEndsWithTheFinalMessageAndFreesTheFontLock) {
    {
        // The lock covers just the font change and is released at the end of this scope, before
        // the run that needs it starts.
        CCriticalSectionLock lock(g_FontTableLock.Get());
        CFont* font = new CThrowingFont;
        g_FontTable->SetFont(font, FixedFont::NamelistFont);
        // Gives up the test's own reference; the table's keeps the font alive for the run.
        font->Release();
    }
    // The answer has to be waiting before the run, because the error report opens a message box
    // during it.
    modal.AnswerMessageBox(IDOK);
    ASSERT_TRUE(LayOutAndWait(progress, Load(kFixtureList), format));
    EXPECT_EQ(progress.Messages().back(), CProgressWindow::Message(0, 0));
    // One report for the whole run, not one for each page.
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).owner, nullptr);
    // If the throw had left the lock held by the layout thread, this try from the test's thread
    // would fail.
    ASSERT_TRUE(TryEnterCriticalSection(g_FontTableLock.Get()));
    LeaveCriticalSection(g_FontTableLock.Get());
    ASSERT_NE(GetPageMaker(0), nullptr) << "the pages stored before the throw are kept";
}

TEST_F(PaginationTest, StartPumpPostsQuitAgain) {
    // Posted before the start, so the message loop that waits for the first page takes it out of
    // the queue. Unless the loop posts it again, the program would miss its request to quit.
    PostQuitMessage(7);
    ASSERT_TRUE(StartLayoutThread(GetModuleHandleW(nullptr), progress.Handle(), Load(kFixtureList), &format));
    MSG message;
    bool quit = false;
    // Other messages may come first; they are dispatched until the quit with code 7 turns up or
    // the queue is empty.
    while (!quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        quit = message.message == WM_QUIT && message.wParam == 7;
        DispatchMessageW(&message);
    }
    EXPECT_TRUE(quit);
    // The run is still going at this point and uses the fixture's list and format, so it has to
    // end before they do.
    EXPECT_TRUE(progress.WaitForFinal());
}

// With multi-column Han charts on and Unihan data loaded, ideographs have multi-source pages and
// compatibility ideographs pages with their names; a stop in a Han block keeps the pages made so far.
TEST_F(PaginationTest, MultiColumnHanPagesAndAStopInTheirBlock) {
    CLoadedUnihan unihan("U+4E00\tkIRG_GSource\tG0-523B\nU+4E01\tkIRG_GSource\tG0-3621\n");
    InstallHanFonts();
    format.SetViewFlags(ViewFlag::MultiColumnHan, ViewFlag::MultiColumnHan);
    format.layoutFlags &= ~LayoutFlag::BlankPagesBeforeBlocks;
    // The cursor stays good for the second run below, since Load is called just once.
    CItem* cursor = Load("@@\t4E00\tCJK Unified Ideographs\t9FFF\n@@\tA000\tYi Syllables\tA48F\n"
                         "A000\tYI SYLLABLE IT\n@@\tF900\tCJK Compatibility Ideographs\tFAFF\n"
                         "F900\tCJK COMPATIBILITY IDEOGRAPH-F900\n");
    // Returns once the first page is there, so the stop comes while the first block, with its
    // 20992 codes, is being laid out.
    ASSERT_TRUE(StartLayoutThread(GetModuleHandleW(nullptr), progress.Handle(), cursor, &format));
    ASSERT_TRUE(StopLayoutThread());
    ASSERT_TRUE(progress.WaitForFinal());
    const std::vector<std::wstring> stopped = DumpPages(folder);
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped[0].rfind(L"0;4E00;", 0), 0u);
    EXPECT_NE(stopped[0].find(L";CHART;CJK Unified Ideographs"), std::wstring::npos);
    EXPECT_EQ(GetBlockHeadCount(), 1) << "stopped in the first block";

    // The pages of the stopped run have to go before the whole run fills the tables.
    CPaginationTables::Free();
    ASSERT_TRUE(LayOutAndWait(progress, cursor, format));
    const std::vector<std::wstring> pages = DumpPages(folder);
    EXPECT_GT(pages.size(), stopped.size());
    int hanPages = 0;
    for (const std::wstring& line : pages)
        hanPages += line.find(L";CHART;CJK Unified Ideographs") != std::wstring::npos;
    // More than 100 pages for 20992 ideographs means fewer than 210 on a page.
    EXPECT_GT(hanPages, 100) << "a page of a few rows of ideographs at a time";
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[pages.size() - 2], std::to_wstring(pages.size() - 2) + L";A000;A000;NAME;Yi Syllables");
    EXPECT_EQ(pages.back(),
              std::to_wstring(pages.size() - 1) + L";F900;F900;BOTH;CJK Compatibility Ideographs")
        << "compatibility ideographs carry their names";
    // The high half of the second value counts pages within a block, the low half blocks. The
    // message before the final one must therefore show a high half above 0.
    EXPECT_GT(progress.Messages()[progress.Messages().size() - 2].second >> 16, 0)
        << "the pages of a large Han block count as progress";
}

TEST(BlockRulesTest, HiddenRangesFollowTheirViewBits) {
    // Each range has its own bit, and one bit does not reveal a neighbour: CjkUnified shows 4E00
    // but not 20000, and PrivateUse shows E000 but not F0000. FFFF is a noncharacter and needs
    // EmptyCharts. 0041 belongs to no such range and shows even with no bits set.
    struct Case {
        DWORD view;
        unsigned code;
        bool hidden;
    } cases[] = {
        {0, 0x4E00, true},
        {ViewFlag::CjkExtensionA, 0x4E00, true},
        {ViewFlag::CjkUnified, 0x4E00, false},
        {ViewFlag::CjkUnified, 0x20000, true},
        {ViewFlag::CjkExtensionB, 0x2A6DF, false},
        {ViewFlag::All & ~ViewFlag::CjkExtensionG, 0x31350, true},
        {0, 0xE000, true},
        {ViewFlag::PrivateUse, 0xE000, false},
        {ViewFlag::PrivateUse, 0xF0000, true},
        {0, 0xAC00, true},
        {ViewFlag::All & ~ViewFlag::EmptyCharts, 0xFFFF, true},
        {ViewFlag::EmptyCharts, 0xFFFF, false},
        {0, 0x0041, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHiddenByViewFlags(c.view, c.code), c.hidden) << std::hex << c.view << " " << c.code;
}

TEST(BlockRulesTest, CombinationBlocksAreSmallAndEndAtAColumnEnd) {
    const DWORD on = ViewFlag::Combination;
    // The last code comes before the first in the arguments. 10D8..10FF is 40 codes.
    EXPECT_TRUE(IsCombinationBlock(on, 0x10FF, 0x10D8));
    // 10C0..10FF is the largest block that passes; one code more, from 10BF, is too many.
    EXPECT_TRUE(IsCombinationBlock(on, 0x10FF, 0x10C0));
    EXPECT_FALSE(IsCombinationBlock(on, 0x10FF, 0x10BF)) << "64 codes";
    // 10FE is not the end of a column, which would be a code ending in F.
    EXPECT_FALSE(IsCombinationBlock(on, 0x10FE, 0x10D8));
    EXPECT_FALSE(IsCombinationBlock(on | ViewFlag::IsoStyle, 0x10FF, 0x10D8));
    EXPECT_FALSE(IsCombinationBlock(0, 0x10FF, 0x10D8));
}

TEST(BlockRulesTest, BlockOfNoncharactersAloneIsPassedOver) {
    // The first block holds nothing but noncharacters and has one item after its head, at index 3.
    // The second has a head and no items.
    CHandMadeItems items({{ItemType::BlockStart, L"FDD0"},
                          {ItemType::BlockName, L"Noncharacters"},
                          {ItemType::BlockEnd, L"FDEF"},
                          {ItemType::CharCode, L"FDD0"},
                          {ItemType::BlockStart, L"FE00"},
                          {ItemType::BlockName, L"Variation Selectors"},
                          {ItemType::BlockEnd, L"FE0F"}});
    CBookFormat format;
    CItem* cursor = items.First();
    std::unique_ptr<CBlockHead> head(NextBlockHead(cursor, format, 0));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->firstCode, 0xFE00u);
    // The cursor is passed by reference and moves past the head it read; nothing follows the
    // second block, so it ends as null.
    EXPECT_EQ(cursor, nullptr);
    cursor = items.First();
    head.reset(NextBlockHead(cursor, format, ViewFlag::EmptyCharts));
    EXPECT_EQ(head->firstCode, 0xFDD0u) << "empty charts show it";
    // Now the cursor stops at the first block's own code item, ready for its pages.
    EXPECT_EQ(cursor, items.At(3));
}

} // namespace
