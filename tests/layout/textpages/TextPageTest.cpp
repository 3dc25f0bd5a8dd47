/*
 * Checks how pages of running text are laid out from a linked list of items: title pages, block
 * title pages and code listings. Each page constructor moves the cursor it is given past the items
 * it has used, so the tests judge a page both by its tree of elements and by where the cursor
 * stops, and hand the same cursor on to the next page. The fixture prepares the format, the fonts
 * and a bitmap context before a page is built. Some lists are loaded from names-list text, others
 * are made by hand item by item.
 */
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "core/text/Modules.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"
#include "layout/textpages/Cover.h"
#include "layout/textpages/Listing.h"
#include "layout/textpages/TextColumn.h"
#include "layout/textpages/TextPage.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class TextPageTest : public testing::Test {
protected:
    TextPageTest() : bitmap(15840, 15840, 300) {
        format.SetBookDefaults();
        // The font table is global, so the lock is held until the constructor has filled it.
        CCriticalSectionLock lock(g_FontTableLock.Get());
        for (FontId id :
             {FixedFont::OtherLine, FixedFont::SubheadFont, FixedFont::PageNumber, FixedFont::BlockHeader,
              FixedFont::CType, FixedFont::NameLine, FixedFont::IsoPageNumber, FixedFont::IsoTableHeader}) {
            CFont* font = CChartFonts::LabelFont(id == FixedFont::BlockHeader ? 14 : 10);
            g_FontTable->SetFont(font, id);
            // Given up only after SetFont, when the table already has the font.
            font->Release();
        }
    }

    // A title, then comments (a subhead before every seventh), then a block.
    CItem* LoadHead(int comments) {
        std::string text = "@@@\tThe Title\n";
        for (int i = 0; i < comments; ++i) {
            // With 70 comments this holds for i = 6, 13 and so on up to 69, which adds 10
            // subheads.
            if (i % 7 == 6)
                text += "@\t\tA subhead\n";
            text += "\tA comment line number " + std::to_string(i) + "\n";
        }
        // The block gives the cursor a place to stop: when the head is used up it stands on
        // BlockStart and is not null.
        text += "@@\t0370\tGreek and Coptic\t03FF\n0391\tGREEK CAPITAL LETTER ALPHA\n";
        LoadNamesListText(list, folder, text, true);
        return list->First();
    }
    // The page's column, the only child of its cover.
    static CTextColumn* ColumnOf(CTextPage& page) {
        // The first cover decides. The result is null when there is no cover or when its child is
        // not a text column.
        for (CPageElem* e = page.Elements(); e; e = e->GetNext())
            if (CCover* cover = dynamic_cast<CCover*>(e))
                return dynamic_cast<CTextColumn*>(cover->Child());
        return nullptr;
    }
    static std::vector<CPageElem*> Lines(CTextColumn& column) {
        std::vector<CPageElem*> lines;
        for (CPageElem* e = column.Child(); e; e = e->GetNext())
            lines.push_back(e);
        return lines;
    }

    CChartFonts fonts;
    CTwipBitmap bitmap;
    CBookFormat format;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
};

TEST_F(TextPageTest, LeadingCommentsGiveTwoTitlePagesAndAnEmptyThird) {
    CItem* cursor = LoadHead(70);
    std::vector<PagePtr> pages;
    // One cursor serves all three pages. The first two use up the head, so the third starts at the
    // block and has nothing to show.
    for (int n = 1; n <= 3; ++n)
        pages.emplace_back(new CTextPage(n, &format, g_ResourceModule, bitmap.Context(), cursor, nullptr));
    EXPECT_FALSE(pages[0]->empty);
    EXPECT_FALSE(pages[1]->empty);
    EXPECT_TRUE(pages[2]->empty);
    SavePageIfAsked(*pages[0], format, L"TitlePage");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->type, ItemType::BlockStart);
    for (const PagePtr& page : pages) {
        // 0x110000 is one past the last code point and 0 is the lowest, so a first code above the
        // last marks a page without codes.
        EXPECT_EQ(page->firstCode, 0x110000u);
        EXPECT_EQ(page->lastCode, 0u);
        EXPECT_EQ(page->block, nullptr);
    }
    // Every line of the head is on one of the two pages: the title and 70 comments with 10 subheads.
    size_t shown = 0;
    for (int i = 0; i < 2; ++i) {
        CTextColumn* column = ColumnOf(static_cast<CTextPage&>(*pages[i]));
        ASSERT_TRUE(column);
        shown += Lines(*column).size();
    }
    EXPECT_EQ(shown, 81u);
}

TEST_F(TextPageTest, ASubheadGoesToTheNextPageWithTheCommentThatDoesNotFit) {
    // Whatever number of comments comes before it, a page never ends with a subhead.
    int pagesWithBreak = 0;
    for (int comments = 40; comments <= 80; ++comments) {
        SCOPED_TRACE(comments);
        CItem* cursor = LoadHead(comments);
        PagePtr page(new CTextPage(1, &format, g_ResourceModule, bitmap.Context(), cursor, nullptr));
        ASSERT_TRUE(cursor);
        // The whole head fitted, so there is no page break to judge.
        if (cursor->type == ItemType::BlockStart)
            continue;
        ++pagesWithBreak;
        std::vector<CPageElem*> lines = Lines(*ColumnOf(static_cast<CTextPage&>(*page)));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back()->GetFontId(), FixedFont::SubheadFont);
        // The item before the cursor is found by walking from the start. The walk needs a cursor
        // behind the first item, which holds because the page has at least one line.
        CItem* before = list->First();
        while (before->next != cursor)
            before = before->next;
        EXPECT_NE(before->type, ItemType::Subhead);
    }
    // Keeps the test from passing with nothing checked: at least 11 of the 41 heads must run over
    // the page.
    EXPECT_GT(pagesWithBreak, 10);
}

TEST_F(TextPageTest, BlockTitlePageShowsNameAndRangeMirroredOnEvenPages) {
    CBlockHead block(L"Greek and Coptic", 16, 0x370, 0x3FF);
    CHandMadeItems items({{ItemType::Title, L"Book title"},
                          {ItemType::Subtitle, L"Book subtitle"},
                          {ItemType::Comment, L"A comment"},
                          {ItemType::BlockStart, L"0370"}});
    RECT body;
    format.GetBodyRectOnPaper(body);
    for (bool mirrorMargins : {false, true}) {
        // The flag is cleared as well as set because format lives on from one pass to the next;
        // the other layout flags stay as they are.
        format.layoutFlags = mirrorMargins ? format.layoutFlags | LayoutFlag::MirrorMargins
                                           : format.layoutFlags & ~LayoutFlag::MirrorMargins;
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            CItem* cursor = items.First();
            PagePtr page(new CTextPage(n, &format, g_ResourceModule, bitmap.Context(), cursor, &block));
            // Index 3 is the block start. Title and subtitle are used up like the comment, yet
            // they do not appear in the text copied below.
            EXPECT_EQ(cursor, items.At(3));
            CBlockColumn* column = dynamic_cast<CBlockColumn*>(ColumnOf(static_cast<CTextPage&>(*page)));
            ASSERT_TRUE(column);
            EXPECT_STREQ(column->RangeText(), L"Range: 0370\u201303FF");
            wchar_t text[200] = {};
            column->CopyText(text, 200);
            EXPECT_STREQ(text, L"Greek and CopticRange: 0370\u201303FFA comment");
            // Page 2 reflects the body across the paper: with paper 12000 wide and a body from
            // 1000 to 10000, left would be 2000. The flag plays no part in the expected value, so
            // page 2 is mirrored with the flag on or off.
            const LONG left = n == 2 ? format.paperWidth - body.right : body.left;
            EXPECT_EQ(column->Rect().left, left);
            EXPECT_EQ(column->Rect().right, left + (body.right - body.left) - 180);
        }
    }
}

TEST_F(TextPageTest, ListingFillsBothColumnsAndKeepsLineNumbersOutOfItsCodes) {
    // Two hundred listing lines, chained from items made one by one.
    std::vector<std::unique_ptr<CHandMadeItems>> items;
    for (int i = 0; i < 200; ++i) {
        items.emplace_back(new CHandMadeItems({{ItemType::ListingLine, L"a listing line"}}));
        if (i > 0)
            items[i - 1]->First()->next = items[i]->First();
    }
    CItem* cursor = items[0]->First();
    CBlockHead block(L"A listing", 9, 0, 0);
    PagePtr page(new CListingPage(cursor, 3, &format, g_ResourceModule, bitmap.Context(), 5, &block));
    CListingPage& listing = static_cast<CListingPage&>(*page);
    SavePageIfAsked(*page, format, L"ListingPage");
    // A cursor that is left over shows that the page was full before the 200 lines ran out, so
    // items[placed] below exists.
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(page->empty);
    int placed = 0;
    int columns = 0;
    for (CPageElem* e = page->Elements(); e; e = e->GetNext())
        if (CListing* body = dynamic_cast<CListing*>(e))
            for (CPageElem* column = body->Child(); column; column = column->GetNext(), ++columns)
                for (CPageElem* line = column->Child(); line; line = line->GetNext())
                    placed += line->GetFontId() == FixedFont::CType;
    EXPECT_EQ(columns, 2);
    ASSERT_GT(placed, 0);
    EXPECT_EQ(cursor, items[placed]->First());
    EXPECT_EQ(listing.FirstLine(), 5);
    // Line numbers run on without a gap from the 5 passed in: 60 placed lines would end at 5 + 60
    // - 1 = 64.
    EXPECT_EQ(listing.LastLine(), 5 + placed - 1);
    // No line number passes for a code point.
    EXPECT_EQ(page->firstCode, 0x110000u);
    EXPECT_EQ(page->lastCode, 0u);
    RECT r;
    // 5 is the number of the first line, so a search that took line numbers for codes would find
    // it.
    EXPECT_FALSE(page->FindCodeRect(r, 5));
    EXPECT_EQ(page->CodeAtPoint({1000, 1000}), 0x110000u);
}

TEST_F(TextPageTest, ListingPageEndsAtAPageBreakWithOneColumn) {
    CHandMadeItems items({{ItemType::ListingLine, L"one"},
                          {ItemType::ListingLine, L"two"},
                          {ItemType::PageBreak, L""},
                          {ItemType::ListingLine, L"three"}});
    CItem* cursor = items.First();
    PagePtr page(new CListingPage(cursor, 1, &format, g_ResourceModule, bitmap.Context(), 1, nullptr));
    // The break at index 2 is used up with this page, so the next one would start at the line
    // after it.
    EXPECT_EQ(cursor, items.At(3));
    EXPECT_EQ(static_cast<CListingPage&>(*page).LastLine(), 2);
    int columns = 0;
    for (CPageElem* e = page->Elements(); e; e = e->GetNext())
        if (CListing* body = dynamic_cast<CListing*>(e))
            for (CPageElem* column = body->Child(); column; column = column->GetNext())
                ++columns;
    EXPECT_EQ(columns, 1);
}

} // namespace
