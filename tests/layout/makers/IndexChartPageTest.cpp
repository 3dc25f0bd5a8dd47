/*
 * Checks which kind of chart page MakeIndexChartPage builds for a code page and an index: the
 * built-in chart for code page 1200 and the charset chart for 1252, and how that page is numbered.
 */
#include "layout/chartpages/BuiltinChartPage.h"
#include "layout/chartpages/CharsetChartPage.h"
#include "layout/format/BookFormat.h"
#include "layout/makers/IndexChartPage.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>

TEST(IndexChartPage, UnicodeAndLegacyCodePagesGiveTheirChartNumberedFromTheStartingPage) {
    CChartFonts fonts;
    CTwipBitmap bitmap(12240, 15840, 300);
    CBookFormat format;
    format.startingPage = 3;
    const struct {
        int codePage, index;
        bool unicode;
    } cases[] = {{1200, 0, true}, {1200, 0x4E, true}, {1252, 0, false}};
    for (const auto& c : cases) {
        format.codePage = c.codePage;
        PagePtr page(MakeIndexChartPage(&format, c.index, GetModuleHandleW(nullptr), bitmap.Context()));
        EXPECT_EQ(dynamic_cast<CBuiltinChartPage*>(page.get()) != nullptr, c.unicode) << c.codePage;
        EXPECT_EQ(dynamic_cast<CCharsetChartPage*>(page.get()) != nullptr, !c.unicode) << c.codePage;
        // The index counts from 0, so index 0 is page 3 and index 0x4E is page 78 + 3 = 81.
        EXPECT_EQ(page->pageNumber, c.index + 3);
        EXPECT_FALSE(page->empty);
        EXPECT_EQ(page->block, nullptr);
        EXPECT_GT(static_cast<CChartPage&>(*page).blockCount, 0);
    }
}
