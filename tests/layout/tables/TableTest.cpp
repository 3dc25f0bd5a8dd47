/*
 * Checks how a names list is poured into columns, tables and pages: where a column breaks, which
 * items stay together, and where side bars and ISO texts go. The fixture loads a short list, and a
 * cursor into its items passes through each fill, which takes what fits and leaves the cursor at
 * the item to resume from. Two codes travel with it and come back as the first and last code
 * placed. Expected heights are mostly taken from a roomy first fill, then used to cut a second
 * column just too short, so the tests don't depend on exact font metrics.
 */
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "layout/entries/CharEntry.h"
#include "layout/format/BookFormat.h"
#include "layout/tables/Column.h"
#include "layout/tables/IsoTableFooter.h"
#include "layout/tables/SideBar.h"
#include "layout/tables/Table.h"
#include "layout/tables/TablePage.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

// Twelve entries in one block, a subhead before the tenth, page breaks after the third and sixth.
const char kList[] = "@@\t0000\tTest Block\t00FF\n"
                     "0041\tLATIN CAPITAL LETTER A\n"
                     "\t* a comment\n"
                     "0042\tLATIN CAPITAL LETTER B\n"
                     "0043\tLATIN CAPITAL LETTER C\n"
                     "@@\n"
                     "0044\tLATIN CAPITAL LETTER D\n"
                     "0045\tLATIN CAPITAL LETTER E\n"
                     "0046\tLATIN CAPITAL LETTER F\n"
                     "@@\n"
                     "0047\tLATIN CAPITAL LETTER G\n"
                     "0048\tLATIN CAPITAL LETTER H\n"
                     "@\t\tThe subhead\n"
                     "0049\t<reserved-0049>\n"
                     "004A\tLATIN CAPITAL LETTER J\n"
                     "004B\tLATIN CAPITAL LETTER K\n"
                     "004C\tLATIN CAPITAL LETTER L\n"
                     "@@\t0100\tNext Block\t01FF\n"
                     "0100\tLATIN CAPITAL LETTER A WITH MACRON\n";

// A names list read as the book reads it, a book format and a 600 dpi sheet of Letter paper to
// lay the columns out on, with DejaVu Sans in the fonts the names list uses.
class TableTest : public testing::Test {
protected:
    TableTest() : bitmap(12240, 15840, 600) {
        // The diagnostic flags and suppressions are global, so they are reset before the list is
        // parsed; otherwise an earlier test could change how this one loads.
        g_DiagnosticFlags = 0;
        g_ParseSuppressions.Clear();
        format.SetBookDefaults();
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        CChartFonts::InstallNamesListFonts();
        LoadList(kList);
    }
    ~TableTest() override { g_ParseSuppressions.Clear(); }

    // Replaces the list, so item pointers taken before a reload must be looked up again.
    void LoadList(const std::string& text) { LoadNamesListText(list, folder, text); }
    CItem* ItemOf(unsigned code) { return FindCodeItem(list->First(), code); }
    CItem* FirstOfType(int type, CItem* from) {
        for (CItem* item = from; item; item = item->next)
            if (item->type == type)
                return item;
        return nullptr;
    }
    RECT Body() {
        RECT body;
        format.GetBodyRectOnPaper(body);
        return body;
    }
    // The column's elements other than its frame, with their bounds.
    std::vector<std::pair<CPageElem*, RECT>> Placed(CColumn& column) {
        std::vector<std::pair<CPageElem*, RECT>> placed;
        // The pairs keep the order of the child list, which the tests read as the order of
        // placing: index 0 is the first element taken and back() the last.
        for (CPageElem* e = column.Child(); e; e = e->GetNext()) {
            RECT bounds;
            e->GetBounds(bitmap.Context(), bounds);
            placed.emplace_back(e, bounds);
        }
        return placed;
    }
    static unsigned CodeOf(CPageElem* e) {
        CCharEntry* entry = dynamic_cast<CCharEntry*>(e);
        // 0x110000 is one past the last Unicode code point, so an element that is no character
        // entry, such as a subhead, can't be mistaken for one.
        return entry ? entry->Code() : 0x110000;
    }
    // The table's columns from left to right.
    static std::vector<CColumn*> Columns(CTable& table) {
        std::vector<CColumn*> columns;
        for (CPageElem* e = table.Child(); e; e = e->GetNext())
            if (CColumn* column = dynamic_cast<CColumn*>(e))
                columns.push_back(column);
        // Sorted by left edge, so that index i means the i-th column whatever order the table
        // keeps its children in.
        std::sort(columns.begin(), columns.end(),
                  [](CColumn* a, CColumn* b) { return a->Rect().left < b->Rect().left; });
        return columns;
    }

    CChartFonts fonts;
    CTwipBitmap bitmap;
    CBookFormat format;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
};

TEST_F(TableTest, ColumnsAndTheirGuttersFitTheBodyForOneToFourColumns) {
    const RECT body = Body();
    const int W = body.right - body.left;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        CItem* cursor = ItemOf(0x41);
        // On the way in, first lies above every code and last is the code to stop at; on the way
        // out they hold the first and last code placed.
        unsigned first = 0x110000, last = 0xFF;
        CTable table(bitmap.Context(), n, nullptr, cursor, body, &format, first, last);
        std::vector<CColumn*> columns = Columns(table);
        // Up to the next block the list has only three stretches, 41 to 43, 44 to 46 and 47 to 4C,
        // so a fourth column is not made.
        ASSERT_EQ(static_cast<int>(columns.size()), std::min(n, 3));
        if (n < 4) {
            // Filled: the page breaks end the first two columns; ruled off at the third.
            EXPECT_EQ(first, 0x41u);
            EXPECT_EQ(last, n == 1 ? 0x43u : n == 2 ? 0x46u : 0x4Cu);
        }
        // Geometry of n columns, checked on the table's own step.
        RECT column = body;
        POINT step;
        table.GetColumnStep(step, n, column);
        const int width = column.right - column.left;
        EXPECT_EQ(column.left, body.left);
        EXPECT_EQ(step.x, width + 2 * table.HalfGutter());
        EXPECT_LE(body.left + (n - 1) * step.x + width, body.right);
        // Whole-number division may leave a remainder, at most n - 1 units: four columns may end
        // up to 3 units short of the body's right edge, but never beyond it.
        EXPECT_GT(body.left + (n - 1) * step.x + width, body.right - n);
        if (n == 2) {
            // Two columns and one gutter fill W, so each column is half of W less half a gutter,
            // which is 67 here.
            EXPECT_EQ(width, W / 2 - 67);
        }
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i]->FillArea().left, body.left + static_cast<int>(i) * step.x);
    }
    // The last of four columns ends at the body's right edge.
    CItem* cursor = ItemOf(0x41);
    unsigned first = 0x110000, last = 0xFF;
    // Four entries with a page break between each pair give every one of the four columns
    // something to hold.
    LoadList("@@\t0000\tTest Block\t00FF\n0041\tA\n@@\n0042\tB\n@@\n0043\tC\n@@\n0044\tD\n");
    cursor = ItemOf(0x41);
    CTable table(bitmap.Context(), 4, nullptr, cursor, body, &format, first, last);
    std::vector<CColumn*> columns = Columns(table);
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[3]->FillArea().right, body.right);
    EXPECT_EQ(last, 0x44u);
}

TEST_F(TableTest, ColumnBreaksBetweenEntriesAndKeepsASubheadWithItsEntry) {
    const RECT body = Body();
    RECT area = {body.left, body.top, body.left + 4000, body.bottom};
    CTableColumn tall(nullptr, area, &format);
    unsigned first = 0x110000, last = 0xFF;
    CItem* cursor = tall.Fill(bitmap.Context(), first, last, ItemOf(0x47));
    auto placed = Placed(tall);
    // G, H, the subhead, the reserved I, J, K, L; the next block's start ends the column.
    ASSERT_EQ(placed.size(), 7u);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->type, ItemType::BlockStart);
    EXPECT_EQ(first, 0x47u);
    EXPECT_EQ(last, 0x4Cu);
    // The column's own rectangle shrinks to its last element instead of keeping the full height of
    // the area.
    EXPECT_EQ(tall.Rect().bottom, placed.back().second.bottom);

    // A column that ends just above the bottom of I: the subhead goes with I to the next column.
    area.bottom = placed[3].second.bottom - 1;
    CTableColumn shorter(nullptr, area, &format);
    first = 0x110000;
    last = 0xFF;
    cursor = shorter.Fill(bitmap.Context(), first, last, ItemOf(0x47));
    placed = Placed(shorter);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(CodeOf(placed[1].first), 0x48u);
    ASSERT_TRUE(cursor);
    // The subhead would have fitted by itself, but the cursor goes back to it, so it isn't left
    // alone at the foot of the column. Last stays at H for the same reason.
    EXPECT_EQ(cursor->type, ItemType::Subhead);
    EXPECT_EQ(last, 0x48u);

    // The next column starts with the subhead, and an entry taller than a column is still taken.
    area.bottom = area.top + 20;
    CTableColumn tiny(nullptr, area, &format);
    last = 0xFF;
    cursor = tiny.Fill(bitmap.Context(), first, last, cursor);
    placed = Placed(tiny);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(CodeOf(placed[0].first), 0x110000u);
    EXPECT_EQ(CodeOf(placed[1].first), 0x49u);
    EXPECT_GT(placed[1].second.bottom, area.bottom);
    EXPECT_EQ(cursor, ItemOf(0x4A));
}

TEST_F(TableTest, PageBreakEndsAColumnAndStopCodeEndsAPage) {
    const RECT body = Body();
    CTableColumn column(nullptr, body, &format);
    unsigned first = 0x110000, last = 0xFF;
    CItem* cursor = column.Fill(bitmap.Context(), first, last, ItemOf(0x41));
    // Three elements, not four: the comment line under 0041 belongs to the entry for A.
    EXPECT_EQ(Placed(column).size(), 3u);
    EXPECT_EQ(cursor, ItemOf(0x44)); // past the page break

    CTableColumn stopped(nullptr, body, &format);
    first = 0x110000;
    // Here the limit does the work: D is the stop code, so the column ends after it although there
    // is room and E follows without a page break.
    last = 0x44;
    cursor = stopped.Fill(bitmap.Context(), first, last, ItemOf(0x44));
    EXPECT_EQ(Placed(stopped).size(), 1u);
    EXPECT_EQ(cursor, ItemOf(0x45));
    EXPECT_EQ(first, 0x44u);
    EXPECT_EQ(last, 0x44u);

    // A block start ends an unframed table after its column.
    first = 0x110000;
    // The limit lies beyond the next block, so only the block start can end this table. It leaves
    // two of the three columns unmade, and the cursor stays on the block start for whoever lays
    // out the next block.
    last = 0x1FF;
    cursor = ItemOf(0x47);
    CTable table(bitmap.Context(), 3, nullptr, cursor, body, &format, first, last);
    EXPECT_EQ(Columns(table).size(), 1u);
    EXPECT_EQ(cursor->type, ItemType::BlockStart);
}

TEST_F(TableTest, ProposalStyleDropsAReservedEntryWithTheSubheadAboveIt) {
    // Set before the column is built and filled; the same list in plain book style keeps the
    // subhead and the reserved entry.
    format.viewFlags |= ViewFlag::ProposalStyle;
    CTableColumn column(nullptr, Body(), &format);
    unsigned first = 0x110000, last = 0xFF;
    column.Fill(bitmap.Context(), first, last, ItemOf(0x48));
    const auto placed = Placed(column);
    // From H on, these are H, J, K and L. The subhead goes too, as the entry it introduced is
    // dropped.
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(CodeOf(placed[0].first), 0x48u);
    EXPECT_EQ(CodeOf(placed[1].first), 0x4Au);
    // J sits where the subhead would have been.
    EXPECT_EQ(placed[1].second.top, placed[0].second.bottom + format.lineSpacing[0]);
}

TEST_F(TableTest, SideBarsGoIntoTheNearerMarginAndTakeNoHeight) {
    // Side bar items outside the parser's block list, made by hand: the loaded list is read-only.
    CHandMadeItems items({{ItemType::CharCode, L"0041"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER A"},
                          {ItemType::Sidebar, L"Side note"},
                          {ItemType::Sidebar, L"second line"},
                          {ItemType::CharCode, L"0042"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER B"}});
    const RECT body = Body();
    const int g = format.gutterWidth / 2;
    const RECT columns[] = {
        {body.left, body.top, body.left + 3000, body.bottom},
        {body.left + 3200, body.top, body.left + 5000, body.bottom},
        {body.right - 3000, body.top, body.right, body.bottom},
    };
    // Both margins keep their outer third blank. With a left margin of 1080, for example, the bar
    // runs from 360 to 1080; on the right it starts half a gutter outside the body.
    const RECT left = {body.left / 3, body.top, body.left, body.bottom};
    const RECT right = {body.right + g, body.top, body.right + (format.paperWidth - body.right) * 2 / 3,
                        body.bottom};
    for (const RECT& column : columns) {
        CItem* cursor = items.At(2);
        CSideBar sideBar(nullptr, cursor, format, body, column);
        // Side bar items in a row make one bar: it takes items 2 and 3 and leaves the cursor on
        // the code of B.
        EXPECT_EQ(cursor, items.At(4));
        // Compares the column's distance from each side of the body; equal distances go to the
        // left margin.
        const RECT& expected = column.left - body.left <= body.right - column.right ? left : right;
        EXPECT_EQ(sideBar.Rect().left, expected.left);
        EXPECT_EQ(sideBar.Rect().right, expected.right);
        RECT bounds;
        sideBar.GetBounds(bitmap.Context(), bounds);
        // The bounds are flat so that the column doesn't move down for the bar. LinesBottom tells
        // how far the lines really reach.
        EXPECT_EQ(bounds.bottom, bounds.top);
        EXPECT_GT(sideBar.LinesBottom(), bounds.top + 200);
    }
    // In a column the entry after the bar starts where it would without the bar.
    CTableColumn withBar(nullptr, columns[0], &format);
    unsigned first = 0x110000, last = 0xFF;
    EXPECT_EQ(withBar.Fill(bitmap.Context(), first, last, items.First()), nullptr);
    const auto placed = Placed(withBar);
    ASSERT_EQ(placed.size(), 3u);
    // Index 1 is the bar, so A and B are neighbours in height, one line spacing apart.
    EXPECT_EQ(placed[2].second.top, placed[0].second.bottom + format.lineSpacing[0]);
    EXPECT_EQ(last, 0x42u);
}

TEST_F(TableTest, IsoFooterReadsGroupPlaneAndRowInHex) {
    format.layoutFlags |= LayoutFlag::DefaultIsoTexts;
    // 0x1D400 splits into bytes from the top: group 00, plane 01, row D4 and a last byte 00.
    CIsoTableFooter footer(format, Body(), nullptr, 0x1D400);
    wchar_t text[100];
    footer.CopyText(text, 100);
    const std::wstring all(text);
    for (const wchar_t* expected : {L"Group 00", L"Plane 01", L"Row D4"})
        EXPECT_NE(all.find(expected), std::wstring::npos) << expected;
    format.layoutFlags &= ~LayoutFlag::DefaultIsoTexts;
    // The text is a printf format for the plane number. It counts only with the default ISO texts
    // switched off, hence the cleared flag above.
    wcscpy(format.planeIsoText, L"P%02X");
    // 14 prints as 0E in hex and takes the place of plane 01, which the code itself would give.
    format.startingPlane = 14;
    CIsoTableFooter own(format, Body(), nullptr, 0x1D400);
    own.CopyText(text, 100);
    EXPECT_NE(std::wstring(text).find(L"P0E"), std::wstring::npos);
}

// Letter paper in twips, 1440 to the inch: 8.5 by 11 inches, the same size as the fixture's
// bitmap.
const RECT kSheet = {0, 0, 12240, 15840};

TEST_F(TableTest, TablePagesInBookAndIsoStyle) {
    format.namelistColumns = 2;
    format.layoutFlags |= LayoutFlag::ColumnDividers;
    CItem* cursor = ItemOf(0x41);
    CTablePage* page = new CTablePage(0x0000, 0x00FF, &format, nullptr, bitmap.Context(), cursor, nullptr, 1);
    EXPECT_TRUE(page->IsTablePage());
    EXPECT_FALSE(page->empty);
    EXPECT_EQ(page->firstCode, 0x41u);
    EXPECT_EQ(page->lastCode, 0x46u);
    // Two columns end at the two page breaks, so the page holds A to F and the next one resumes at
    // G.
    EXPECT_EQ(cursor, ItemOf(0x47));
    SavePageIfAsked(*page, format, L"table_page");
    page->Release();

    format.SetViewFlags(ViewMode::IsoStyle, ViewFlag::ModeMask);
    format.layoutFlags |= LayoutFlag::DefaultIsoTexts;
    ASSERT_TRUE(format.FramesColumns());
    cursor = ItemOf(0x47);
    page = new CTablePage(0x0000, 0x00FF, &format, nullptr, bitmap.Context(), cursor, nullptr, 2);
    EXPECT_FALSE(page->empty);
    // The frame of the first column: its left edge down the body.
    const RECT body = page->TableRect();
    // Drawing has to come first, as DarkIn looks at what is on the bitmap: here a strip 40 twips
    // wide astride the frame's left edge and 500 high.
    page->Draw(bitmap.Context(), kSheet);
    EXPECT_GT(bitmap.DarkIn({body.left - 20, body.bottom - 1000, body.left + 20, body.bottom - 500}), 50);
    SavePageIfAsked(*page, format, L"iso_table_page");
    wchar_t text[4000];
    for (CPageElem* e = page->Elements(); e; e = e->GetNext())
        if (CTable* table = dynamic_cast<CTable*>(e)) {
            // No item of the list contains HEX, so finding it shows that the framed table adds
            // text of its own.
            table->CopyText(text, 4000);
            EXPECT_NE(std::wstring(text).find(L"HEX"), std::wstring::npos);
        }
    page->Release();
}

} // namespace

namespace {

TEST_F(TableTest, EvenPageMirrorsTheTableAndItsSideBarMargin) {
    format.namelistColumns = 1;
    format.layoutFlags |= LayoutFlag::MirrorMargins;
    // With equal margins a mirrored page could look just like a plain one; the extra inch makes
    // the two cases differ.
    format.body.left += 1440; // a wide inner margin
    CHandMadeItems items({{ItemType::Sidebar, L"Side note"},
                          {ItemType::CharCode, L"0041"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER A"}});
    const RECT body = Body();
    for (int pageNumber : {1, 2}) {
        SCOPED_TRACE(pageNumber);
        CItem* cursor = items.First();
        CTablePage* page =
            new CTablePage(0, 0xFF, &format, nullptr, bitmap.Context(), cursor, nullptr, pageNumber);
        const RECT& table = page->TableRect();
        // On page 2 the body's right margin becomes the left one: with paper 12240 wide and a body
        // ending at 11160, the table starts at 1080. Its width doesn't change.
        const int left = pageNumber == 2 ? format.paperWidth - body.right : body.left;
        EXPECT_EQ(table.left, left);
        EXPECT_EQ(table.right - table.left, body.right - body.left);
        CSideBar* bar = nullptr;
        // Goes from page to table to column and looks only at each column's first child, which is
        // enough because the side bar is the first item. The pointer belongs to the page and is
        // used before the page is released.
        for (CPageElem* e = page->Elements(); e; e = e->GetNext())
            if (dynamic_cast<CTable*>(e))
                for (CPageElem* column = e->Child(); column; column = column->GetNext())
                    if (column->Child())
                        bar = dynamic_cast<CSideBar*>(column->Child());
        ASSERT_TRUE(bar);
        // The single column fills the body, so both sides are equally near and the bar goes left,
        // in the margin as mirrored for this page.
        EXPECT_EQ(bar->Rect().right, left);
        EXPECT_EQ(bar->Rect().left, left / 3);
        page->Release();
    }
}

} // namespace

namespace {

TEST_F(TableTest, NoticeGoesWithItsEntryAndAStrayCrossReferenceStandsAlone) {
    CHandMadeItems items({{ItemType::Notice, L"A notice"},
                          {ItemType::CharCode, L"0041"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER A"},
                          {ItemType::BareCrossRef, L"x 0061"},
                          {ItemType::Notice, L"Another notice"},
                          {ItemType::CharCode, L"0042"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER B"}});
    RECT area = Body();
    CTableColumn tall(nullptr, area, &format);
    unsigned first = 0x110000, last = 0xFF;
    // The items run out before the column does, so there is nothing to resume from. The five
    // elements are notice, A, cross reference, notice and B.
    EXPECT_EQ(tall.Fill(bitmap.Context(), first, last, items.First()), nullptr);
    const auto placed = Placed(tall);
    ASSERT_EQ(placed.size(), 5u);
    const struct {
        LONG bottom;
        CItem* resume;
        size_t kept;
    } cuts[] = {
        {placed[4].second.bottom - 1, items.At(4), 3}, // B's notice goes with B
        {placed[2].second.bottom - 1, items.At(3), 2}, // the cross reference on its own
    };
    for (const auto& cut : cuts) {
        // Each cut is one unit above the bottom of an element from the tall column, so that
        // element just fails to fit.
        area.bottom = cut.bottom;
        CTableColumn column(nullptr, area, &format);
        first = 0x110000;
        last = 0xFF;
        EXPECT_EQ(column.Fill(bitmap.Context(), first, last, items.First()), cut.resume);
        EXPECT_EQ(Placed(column).size(), cut.kept);
        // A is the last character entry in both cuts; the cross reference kept in the first one
        // doesn't change the last code.
        EXPECT_EQ(last, 0x41u);
    }
}

} // namespace
