/*
 * Lays out the whole book of the real names list on the layout thread, once to the end and a
 * hundred times with a stop on the way. The fixture sets up settings, fonts, format and list, and
 * the run reports to a progress window whose messages the tests read back. The finished pages are
 * dumped as lines of index, first code, last code, kind and block name. Exact text is checked for
 * the first pages; further on, counts are compared with limits, so the list can grow without
 * breaking the tests.
 */
#include "chardata/names/Namelist.h"
#include "chardata/names/NamesListStats.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "layout/format/BookState.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/LayoutRunFixture.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The book of the real names list in the default format and fonts, in the book style.
class DefaultBookTest : public testing::Test {
protected:
    DefaultBookTest() : state(GetModuleHandleW(nullptr)), table(new CFontTable) {
        g_FontTable = table.get();
        state.Format().SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        LoadRealNamesList(list);
    }
    // The global must not outlive the table, which is destroyed with the members after this body.
    ~DefaultBookTest() override { g_FontTable = nullptr; }

    CTestSettingsRoot root;
    CScriptedModal modal;
    CPaginationTables tables{modal, 120};
    CAddedSymbolFonts symbols;
    CBookState state;
    std::unique_ptr<CFontTable> table;
    CNamelist list;
    CProgressWindow progress;
    CTempFolder folder;
};

TEST_F(DefaultBookTest, WholeBookIsLaidOutOnTheLayoutThread) {
    // Without this flag there would be no summary pages for the count at the end of the test.
    state.Format().SetViewFlags(ViewFlag::VariationSummaries, ViewFlag::VariationSummaries);
    ASSERT_TRUE(LayOutAndWait(progress, list.First(), state.Format()));
    const std::vector<CProgressWindow::Message>& messages = progress.Messages();
    ASSERT_GT(messages.size(), 300u);
    EXPECT_EQ(messages.back(), CProgressWindow::Message(0, 0));
    // The last message is left out: it is the final 0, 0 and would break the rising order.
    for (size_t i = 1; i + 1 < messages.size(); ++i)
        ASSERT_LE(messages[i - 1].first, messages[i].first) << "pages only grow";
    const int blocks = GetBlockHeadCount();
    EXPECT_GT(blocks, 300);
    // The message before the final one carries the number of blocks in its low 12 bits, so both
    // sides are cut to 12 bits.
    EXPECT_EQ(static_cast<int>(messages[messages.size() - 2].second & 0xFFF), blocks & 0xFFF);

    const std::vector<std::wstring> pages = DumpPages(folder);
    EXPECT_EQ(static_cast<LONG>(pages.size()), g_LaidOutPageCount);
    EXPECT_GT(pages.size(), 1000u);
    EXPECT_EQ(pages.size(), static_cast<size_t>(g_LayoutTimings.pagesLaidOut));
    // The comments at the head of the list make a title page; the first block's chart and its names
    // follow.
    EXPECT_EQ(pages[0], L"0;110000;0000;TEXT;");
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(pages[1].rfind(L"1;0000;007F;CHART;C0 Controls and Basic Latin", 0), 0u);
    EXPECT_EQ(pages[2].rfind(L"2;0000;", 0), 0u);
    EXPECT_NE(pages[2].find(L";NAME;C0 Controls"), std::wstring::npos);
    int charts = 0;
    int names = 0;
    int summaries = 0;
    for (const std::wstring& line : pages) {
        charts += line.find(L";CHART;") != std::wstring::npos;
        names += line.find(L";NAME;") != std::wstring::npos;
        summaries += line.find(L";SUMMARY;") != std::wstring::npos;
    }
    EXPECT_GE(charts, blocks);
    EXPECT_GT(names, 500);
    EXPECT_GT(summaries, 3) << "the variation summaries of the list's blocks";
}

TEST_F(DefaultBookTest, StoppedInTheMiddleAndRestartedAHundredTimesOneRunAtATime) {
    LONG mostStopped = 0;
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE(run);
        // Each run needs empty tables, or it would start with the pages of the run before.
        CPaginationTables::Free();
        ASSERT_TRUE(
            StartLayoutThread(GetModuleHandleW(nullptr), progress.Handle(), list.First(), &state.Format()));
        ASSERT_TRUE(GetPageMaker(0)) << "the start waits for the first page";
        // A fast run may already be over, and then a second start would not be refused.
        if (IsLayoutThreadRunning()) {
            EXPECT_FALSE(StartLayoutThread(GetModuleHandleW(nullptr), progress.Handle(), list.First(),
                                           &state.Format()))
                << "a second run is refused";
        }
        ASSERT_TRUE(StopLayoutThread());
        mostStopped = std::max(mostStopped, static_cast<LONG>(g_LaidOutPageCount));
        EXPECT_EQ(g_LayoutThread, nullptr);
        EXPECT_EQ(g_LayoutStop, 1);
        // Each run sends one final message, so after run 0 there must be one, after run 1 two, and
        // so on.
        ASSERT_TRUE(progress.WaitForFinal(run + 1));
        // The try succeeds only when no other thread holds the lock, so a stopped run must have
        // let go of it.
        ASSERT_TRUE(TryEnterCriticalSection(g_FontTableLock.Get()));
        LeaveCriticalSection(g_FontTableLock.Get());
    }
    CPaginationTables::Free();
    ASSERT_TRUE(LayOutAndWait(progress, list.First(), state.Format())) << "a whole run still follows";
    // One run that got to the end would bring mostStopped up to the full count and fail this.
    EXPECT_LT(mostStopped, g_LaidOutPageCount) << "every run stopped in the middle";
}

} // namespace
