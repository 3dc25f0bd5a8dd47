/*
 * Builds chart pages of several kinds on a bitmap and checks their geometry, their code ranges and
 * the codes found at their cells. The fixture supplies the fonts, format and drawing context, and
 * keeps the pages until the test ends. Blocks charted over several pages are made in a chain, each
 * page starting after the last code of the one before. Other tests cover how columns are shared
 * out among pages, the lead bytes of legacy code pages, and the combination pages that set a chart
 * beside a names-list table.
 */
#include "chardata/names/Item.h"
#include "core/text/CodePage.h"
#include "layout/blocks/BlockHead.h"
#include "layout/chartpages/BuiltinChartPage.h"
#include "layout/chartpages/ChartColumns.h"
#include "layout/chartpages/CharsetChartPage.h"
#include "layout/chartpages/CombiPage.h"
#include "layout/chartpages/ExternalChartPage.h"
#include "layout/chartpages/LeadBytes.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/ChartLocate.h"
#include "layout/pages/PageFrame.h"
#include "layout/tables/Table.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Letter pages on paper an inch and a half larger each way, with the book's fonts.
class ChartPageTest : public testing::Test {
protected:
    // In twips, 1440 to the inch, this is 10 by 12.5 inches. The bitmap and the format must have
    // the same size, since the page is measured by the one and drawn on the other.
    ChartPageTest() : bitmap(12240 + 2160, 15840 + 2160, 600) {
        format.paperWidth = 12240 + 2160;
        format.paperHeight = 15840 + 2160;
    }
    // This body runs before the members are destroyed, so the pages are released while the format
    // they point to, the fonts and the bitmap still exist.
    ~ChartPageTest() override {
        for (CPage* page : pages)
            page->Release();
    }
    // Takes over the page's reference; the returned page stays valid until the fixture is
    // destroyed.
    template <class T> T& Own(T* page) {
        pages.push_back(page);
        return *page;
    }
    // Owns the page and also builds its blocks, without which blocks, blockCount and the final
    // lastCode are not ready to check. A combination page goes through Own alone, because its
    // constructor is given the drawing context and builds the chart itself.
    template <class T> T& Keep(T* page) {
        Own(page).BuildBlocks(bitmap.Context());
        return *page;
    }
    // The chart pages of the block from its first code on, as the pagination makes them.
    std::vector<CExternalChartPage*> PagesOfBlock(const CBlockHead& block) {
        std::vector<CExternalChartPage*> made;
        // The limit of ten pages ends the loop even if a page fails to move the range forward.
        for (unsigned first = block.firstCode; first <= block.lastCode && made.size() < 10;) {
            made.push_back(&Keep(new CExternalChartPage(
                &format, GetModuleHandleW(nullptr), int(made.size()) + 1, &block, first, block.lastCode)));
            // The page is given the end of the block as its last code and lowers it to what it
            // charts: from 0x20000 with seven columns it ends at 0x2006F, so the next page starts
            // at 0x20070.
            first = made.back()->lastCode + 1;
        }
        return made;
    }
    // The cast to a reference throws if the block has no frame, which fails the test instead of
    // returning a wrong object.
    static const CFramedBlock& Framed(const CChartPage& page, int i) {
        return dynamic_cast<const CFramedBlock&>(*page.blocks[i]);
    }
    // The frame is one element among others in the page's linked list, so it is searched for by
    // type; the result is null if the page has none.
    static const CPageFrame* Frame(const CPage& page) {
        for (const CPageElem* e = page.Elements(); e; e = e->GetNext())
            if (auto frame = dynamic_cast<const CPageFrame*>(e))
                return frame;
        return nullptr;
    }
    void SaveIfAsked(CPage& page, const wchar_t* name) { SavePageIfAsked(page, format, name); }
    // The middle of a cell keeps a hit clear of the rules it shares with its neighbours.
    static POINT CellCentre(const CCharBlock& block, int column, int row) {
        const RECT cell = block.CellRect(column, row);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }

    CChartFonts fonts;
    CBookFormat format;
    CTwipBitmap bitmap;
    std::vector<CPage*> pages;
};

TEST(ChooseChartColumns, BalancesTheLastPages) {
    struct Case {
        int widest, columns, expected;
    } const cases[] = {
        {14, 7, 7},   {14, 14, 14}, {14, 28, 14}, // fewer than the widest, or a multiple of it
        {14, 20, 10}, {14, 10, 10},               // 20: two pages of 10
        {14, 15, 8},  {14, 7, 7},                 // 15: 8 and 7, the largest remainder
        {14, 40, 14}, {14, 26, 13},               // 40: no narrower chart keeps three pages
        {8, 19, 7},   {8, 12, 6},   {8, 6, 6},    // extension B in ISO style: 7, 6, 6
        {16, 17, 9},  {11, 23, 8},  {1, 5, 1},
    };
    // Each expected value is the columns divided by the number of pages the widest chart needs,
    // rounded up. For 23 columns of at most 11 that is three pages, and 23 / 3 gives 8: pages of
    // 8, 8 and 7 instead of 11, 11 and 1.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseChartColumns(c.widest, c.columns), c.expected) << c.widest << " " << c.columns;
}

TEST_F(ChartPageTest, ExtensionBInIsoStyleTakesPagesOfSevenSixAndSix) {
    format.SetViewFlags(ViewMode::IsoStyle, ViewFlag::ModeMask);
    format.viewFlags |= ViewFlag::EmptyCharts; // the glyph font has no ideographs
    // The number after the name is its length without the terminator and has to change with it.
    // The range holds 300 codes, which fill 18 columns and part of a 19th.
    const CBlockHead block(L"CJK Unified Ideographs Extension B", 34, 0x20000, 0x2012B);
    const std::vector<CExternalChartPage*> made = PagesOfBlock(block);
    ASSERT_EQ(made.size(), 3u);
    // The choice is made afresh for the columns left over: 19 of at most 8 give 7, the remaining
    // 12 give 6, and the last 6 stay together.
    const int columns[] = {7, 6, 6};
    const unsigned firsts[] = {0x20000, 0x20070, 0x200D0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(made[i]->blockCount, 1);
        const CFramedBlock& chart = Framed(*made[i], 0);
        EXPECT_EQ(chart.columns, columns[i]);
        EXPECT_EQ(chart.CCharGrid::firstCode, firsts[i]);
        // The last code is that of the last full column, not of the block: the third page ends at
        // 0x2012F although the block ends at 0x2012B.
        EXPECT_EQ(made[i]->lastCode, firsts[i] + 16 * columns[i] - 1);
        // A page the block goes on from has no right side, one it comes from no left side; the
        // last page of a block that ends inside its column keeps its right side.
        EXPECT_EQ((chart.blockOptions & GridOption::NoLeftFrameSide) != 0, i > 0);
        EXPECT_EQ((chart.blockOptions & GridOption::NoRightFrameSide) != 0, i < 2);
        EXPECT_FALSE(made[i]->IsEmptyPage());
        EXPECT_TRUE(made[i]->IsChartPage());
    }
    // The ISO cell labels beside the chart: the group and the plane of the codes.
    std::vector<std::wstring> labels;
    for (const CPageElem* e = made[0]->Elements(); e; e = e->GetNext())
        if (auto line = dynamic_cast<const CTextLine*>(e))
            labels.push_back(line->Text());
    // The whole list is compared, so any further text line on the page would fail too. For 0x20000
    // the group is the byte above bit 24 and the plane the byte above bit 16.
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"G = 00", L"P = 02"}));
    SaveIfAsked(*made[2], L"extension_b_page_3");
}

TEST_F(ChartPageTest, ABlockChartedOnOnePageHasBothSidesAndCodesAtItsCells) {
    format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
    // 128 codes make eight columns of 16, few enough for one page.
    const CBlockHead block(L"Latin Extended-A", 16, 0x0100, 0x017F);
    const std::vector<CExternalChartPage*> made = PagesOfBlock(block);
    ASSERT_EQ(made.size(), 1u);
    CExternalChartPage& page = *made[0];
    const CFramedBlock& chart = Framed(page, 0);
    EXPECT_EQ(chart.columns, 8);
    EXPECT_EQ(chart.blockOptions & (GridOption::NoLeftFrameSide | GridOption::NoRightFrameSide), 0u);
    // Codes run down the columns: column 1, row 0 is 0x100 + 16, and column 2, row 3 below is
    // 0x100 + 32 + 3.
    EXPECT_EQ(page.CodeAtPoint(CellCentre(chart, 1, 0)), 0x0110u);
    CLocate* hit = page.HitTest(CellCentre(chart, 2, 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->code, 0x0123u);
    EXPECT_EQ(dynamic_cast<CChartLocate&>(*hit).column, 2);
    // HitTest returns a new object that the caller must delete.
    delete hit;
    RECT found;
    ASSERT_TRUE(page.FindCodeRect(found, 0x017F));
    EXPECT_EQ(found.left, chart.CellRect(7, 15).left);
    // Centred in the body and a sixth of a cell up from its bottom.
    RECT body;
    format.GetBodyRectOnPaper(body);
    EXPECT_EQ(chart.originX, body.left + (body.right - body.left - 8 * format.cellWidth) / 2);
    EXPECT_EQ(chart.originY, body.bottom - 16 * format.cellHeight - format.cellHeight / 6);
}

// Four names of a small block, then the next block.
const char kPhaistosList[] = "@@\t101D0\tPhaistos Disc\t101FF\n"
                             "101D0\tPHAISTOS DISC SIGN PEDESTRIAN\n"
                             "101D1\tPHAISTOS DISC SIGN PLUMED HEAD\n"
                             "101D2\tPHAISTOS DISC SIGN TATTOOED HEAD\n"
                             "101D3\tPHAISTOS DISC SIGN CAPTIVE\n"
                             "@@\t10280\tLycian\t1029F\n"
                             "10280\tLYCIAN LETTER A\n";

TEST_F(ChartPageTest, ACombinationPageChartsTheBlockLeftOfItsNamesListTable) {
    format.SetViewFlags(ViewMode::BookStyle | ViewFlag::Combination,
                        ViewFlag::ModeMask | ViewFlag::Combination);
    // Margins swap sides between odd and even pages, which is why the checks below run for both
    // page 3 and page 4.
    format.layoutFlags |= LayoutFlag::MirrorMargins;
    format.namelistColumns = 2;
    CChartFonts::InstallNamesListFonts();
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    LoadNamesListText(list, folder, kPhaistosList);
    const CBlockHead block(L"Phaistos Disc", 13, 0x101D0, 0x101FF);
    const HINSTANCE module = GetModuleHandleW(nullptr);
    for (int pageNumber : {3, 4}) {
        SCOPED_TRACE(pageNumber);
        // The page takes the cursor by reference and moves it past the items it places, so each
        // round looks up the start of the block again.
        CItem* cursor = FindCodeItem(list->First(), 0x101D0);
        CCombiPage& combi =
            Own(new CCombiPage(cursor, bitmap.Context(), &format, module, pageNumber, &block, 0x101D0));
        // An ordinary page of the same number and block, made only to give the position of a chart
        // centred in the whole body.
        CExternalChartPage& plain =
            Keep(new CExternalChartPage(&format, module, pageNumber, &block, 0x101D0, 0x101FF));
        ASSERT_EQ(combi.blockCount, 1);
        EXPECT_FALSE(combi.IsChartPage());
        const CCharBlock& chart = *combi.blocks[0];
        EXPECT_EQ(chart.columns, 3);
        RECT body;
        format.GetBodyRectOnPaper(body);
        // Moving from the middle of the body to the middle of its left half is a quarter of the
        // width: in a body 8000 wide, from 4000 to 2000.
        EXPECT_EQ(chart.originX, plain.blocks[0]->originX - (body.right - body.left) / 4);
        // The right half of the body, right of the chart; the codes are the table's.
        body = combi.BodyOnPaper();
        ASSERT_TRUE(combi.Table());
        const RECT& table = combi.Table()->Rect();
        EXPECT_EQ(table.left, body.left + (body.right - body.left) / 2);
        EXPECT_EQ(table.right, body.right);
        EXPECT_EQ(table.top, body.top);
        EXPECT_GT(table.left, chart.CellRect(2, 0).right);
        EXPECT_EQ(combi.firstCode, 0x101D0u);
        // With a table, the page's range ends at the last name placed, not at the end of the
        // chart, which runs on to 0x101FF.
        EXPECT_EQ(combi.lastCode, 0x101D3u);
        ASSERT_TRUE(cursor);
        // The table stopped at the head of the next block, where the following page has to
        // continue.
        EXPECT_EQ(cursor->type, ItemType::BlockStart);
        RECT entry;
        ASSERT_TRUE(combi.Table()->FindCodeRect(entry, 0x101D2));
        EXPECT_GE(entry.left, table.left);
        EXPECT_EQ(combi.CodeAtPoint(POINT{(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2}),
                  0x101D2u);
        // Cells of the chart are still found by point, even for a code outside the page's own
        // range.
        EXPECT_EQ(combi.CodeAtPoint(CellCentre(chart, 2, 15)), 0x101FFu);
        SaveIfAsked(combi, pageNumber == 3 ? L"CombiPageOdd" : L"CombiPageEven");
    }
    // One names-list column leaves the page to the chart.
    format.namelistColumns = 1;
    CItem* cursor = FindCodeItem(list->First(), 0x101D0);
    CItem* const start = cursor;
    CCombiPage& alone = Own(new CCombiPage(cursor, bitmap.Context(), &format, module, 3, &block, 0x101D0));
    EXPECT_FALSE(alone.Table());
    // No names were placed, so the cursor must not move; otherwise the entries would be lost to
    // the pages after this one. The range is then that of the chart.
    EXPECT_EQ(cursor, start);
    EXPECT_EQ(alone.lastCode, 0x101FFu);
    EXPECT_EQ(alone.CodeAtPoint(CellCentre(*alone.blocks[0], 2, 15)), 0x101FFu);
}

TEST(LeadBytes, PagesOfTheLeadBytesAndNonePastTheLast) {
    // In code page 1200 the page number is simply the high byte. Elsewhere page 0 holds the single
    // bytes, and a page without a lead byte in a single-byte code page such as 1252 yields 0.
    EXPECT_EQ(LeadByteFirstCode(3, 1200), 0x300);
    EXPECT_EQ(LeadByteFirstCode(0, 932), 0);
    EXPECT_EQ(LeadByteFirstCode(1, 1252), 0);
    // 932 has the lead bytes 81..9F and E0..FC: 60 pages after the single bytes.
    EXPECT_EQ(LeadByteFirstCode(1, 932), 0x8100);
    EXPECT_EQ(LeadByteFirstCode(31, 932), 0x9F00);
    // 81 to 9F are 31 lead bytes, so page 32 jumps over the gap to E0, and the 29 bytes from there
    // end at page 60.
    EXPECT_EQ(LeadByteFirstCode(32, 932), 0xE000);
    EXPECT_EQ(LeadByteFirstCode(60, 932), 0xFC00);
    EXPECT_EQ(LeadByteFirstCode(61, 932), -1);
    // Recognisable values that show the range is left untouched when the page does not exist.
    unsigned first = 7, last = 7;
    EXPECT_EQ(LeadBytePageRange(932, 61, first, last), 0);
    EXPECT_EQ(first, 7u);
    // The result is the number of columns: 0x8140 to 0x81FF are 192 codes, 12 columns of 16. The
    // first four columns are left out because trail bytes start at 40.
    ASSERT_EQ(LeadBytePageRange(932, 1, first, last), 12);
    EXPECT_EQ(first, 0x8140u);
    EXPECT_EQ(last, 0x81FFu);
    ASSERT_EQ(LeadBytePageRange(1200, 1, first, last), 16);
    EXPECT_EQ(first, 0x100u);
}

// The character of a cell as the system converts its bytes.
unsigned SystemUnit(unsigned code, UINT codePage) {
    char bytes[2];
    int count = 0;
    // A double-byte code is passed lead byte first: 0x8140 becomes the bytes 81 40.
    if (code > 0xFF)
        bytes[count++] = static_cast<char>(code >> 8);
    bytes[count++] = static_cast<char>(code);
    wchar_t unit;
    // MB_ERR_INVALID_CHARS makes the call fail for bytes that stand for no character, such as a
    // lead byte alone, and MB_USEGLYPHCHARS gives control codes their visible glyphs. Anything but
    // exactly one unit counts as U+FFFD.
    return MultiByteToWideChar(codePage, MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS, bytes,
                               count, &unit, 1) == 1
               ? unit
               : 0xFFFD;
}

TEST_F(ChartPageTest, LegacyChartsShowTheSystemsCharacterAtEveryCell) {
    format.SetViewFlags(ViewMode::ChartsOnly, ViewFlag::ModeMask);
    format.layoutFlags |= LayoutFlag::HeadersOnScreen | LayoutFlag::AutomaticHeaders;
    struct Case {
        UINT codePage;
        int page;
        std::vector<std::wstring> names;
        unsigned firstCode, lastCode;
    } const cases[] = {
        {1252, 0, {L"CO Controls", L"Basic Latin", L"Extended Characters"}, 0x00, 0xFF},
        {437, 0, {L"CO Controls", L"Basic Latin", L"Extended Characters"}, 0x00, 0xFF},
        {932, 0, {L"CO Controls", L"Basic Latin", L"Extended Characters"}, 0x00, 0xFF},
        {932, 1, {L"Double Byte Characters"}, 0x8140, 0x81FF},
        {932, 60, {L"Double Byte Characters"}, 0xFC40, 0xFCFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " page " << c.page);
        format.codePage = c.codePage;
        CCharsetChartPage& page =
            Keep(new CCharsetChartPage(&format, GetModuleHandleW(nullptr), format.startingPage + c.page));
        ASSERT_EQ(page.blockCount, int(c.names.size()));
        EXPECT_EQ(page.firstCode, c.firstCode);
        EXPECT_EQ(page.lastCode, c.lastCode);
        // Runs on through all charts of the page without being reset, so each chart must begin
        // with the code after the last cell of the one before.
        unsigned byte = c.firstCode & ~0xFu;
        for (int b = 0; b < page.blockCount; ++b) {
            const CFramedBlock& chart = Framed(page, b);
            EXPECT_EQ(std::wstring(chart.caption.Chars()), c.names[b]);
            if (b > 0) {
                const CCharBlock& before = *page.blocks[b - 1];
                // The charts stand side by side without a gap.
                EXPECT_EQ(chart.originX, before.originX + before.columns * before.cellWidth);
            }
            for (int column = 0; column < chart.columns; ++column)
                for (int row = 0; row < 16; ++row, ++byte) {
                    const unsigned expected = SystemUnit(byte, c.codePage);
                    // Checked twice, from the grid by column and row and from the page by point.
                    // ASSERT stops at the first wrong cell, as one shift would otherwise report
                    // hundreds.
                    ASSERT_EQ(chart.CCharGrid::CodeAtCell(column, row), expected) << std::hex << byte;
                    ASSERT_EQ(page.CodeAtPoint(CellCentre(chart, column, row)), expected) << std::hex << byte;
                }
        }
        SaveIfAsked(page,
                    (L"code_page_" + std::to_wstring(c.codePage) + L"_" + std::to_wstring(c.page)).c_str());
        const CPageFrame* frame = Frame(page);
        ASSERT_TRUE(frame);
        wchar_t name[kFormatTextSize];
        ASSERT_GT(FormatCodePageName(kFormatTextSize, c.codePage, name), 6);
        EXPECT_EQ(std::wstring(frame->SlotText(FrameSlot::HeaderCenter)), name);
    }
    // Page 60 holds the last lead byte, FC; one page further can still be made but has no chart.
    format.codePage = 932;
    EXPECT_EQ(
        Keep(new CCharsetChartPage(&format, GetModuleHandleW(nullptr), format.startingPage + 61)).blockCount,
        0);
}

TEST_F(ChartPageTest, IndexViewPagesChartTheRowsOfTheirColumnsUnderTheCodePagesName) {
    format.SetViewFlags(ViewMode::Index, ViewFlag::ModeMask);
    format.layoutFlags |= LayoutFlag::HeadersOnScreen | LayoutFlag::AutomaticHeaders;
    // In this view a page is a row of 256 codes, so an offset of 2 charts 0x200 to 0x2FF.
    CBuiltinChartPage& page =
        Keep(new CBuiltinChartPage(&format, GetModuleHandleW(nullptr), format.startingPage + 2));
    ASSERT_EQ(page.blockCount, 3);
    const wchar_t* names[] = {L"Latin Extended-B", L"IPA Extensions", L"Spacing Modifier Letters"};
    // The widths add up to the 16 columns of the row. Latin Extended-B shows only its part from
    // 0x200 to 0x24F, so IPA Extensions begin at 0x250.
    const int columns[] = {5, 6, 5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::wstring(Framed(page, i).caption.Chars()), names[i]);
        EXPECT_EQ(page.blocks[i]->columns, columns[i]);
        EXPECT_NE(Framed(page, i).blockOptions & GridOption::HasCaption, 0u);
    }
    EXPECT_EQ(page.firstCode, 0x200u);
    EXPECT_EQ(page.lastCode, 0x2FFu);
    EXPECT_EQ(page.CodeAtPoint(CellCentre(*page.blocks[1], 0, 0)), 0x250u);
    SaveIfAsked(page, L"index_view_page");
    const CPageFrame* frame = Frame(page);
    ASSERT_TRUE(frame);
    const std::wstring header = frame->SlotText(FrameSlot::HeaderCenter);
    wchar_t full[kFormatTextSize];
    FormatCodePageName(kFormatTextSize, 1200, full);
    // The header is the formatted name without its first six characters; the checks after it make
    // sure that the cut leaves some text and no leading space.
    EXPECT_EQ(header, std::wstring(full + 6));
    ASSERT_FALSE(header.empty());
    EXPECT_NE(header[0], L' ');

    // The chart view: a page per row of up to 16 columns.
    format.SetViewFlags(ViewMode::ChartsOnly, ViewFlag::ModeMask);
    // Here the offset counts charts, not rows of 256: page 3 is the six columns from 0xA0 to 0xFF.
    CBuiltinChartPage& latin1 =
        Keep(new CBuiltinChartPage(&format, GetModuleHandleW(nullptr), format.startingPage + 3));
    ASSERT_EQ(latin1.blockCount, 1);
    EXPECT_EQ(latin1.firstCode, 0xA0u);
    EXPECT_EQ(latin1.lastCode, 0xFFu);
    EXPECT_EQ(std::wstring(Frame(latin1)->SlotText(FrameSlot::HeaderCenter)), L"Latin-1 Supplement");
}

TEST_F(ChartPageTest, APageDrawsItsFrameAndChart) {
    format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
    format.layoutFlags |= LayoutFlag::HeadersOnScreen | LayoutFlag::AutomaticHeaders;
    const CBlockHead block(L"Greek and Coptic", 16, 0x0370, 0x03FF);
    // The vector is a temporary, but the fixture owns the page, so the reference stays valid after
    // it is gone.
    CExternalChartPage& page = *PagesOfBlock(block)[0];
    page.Draw(bitmap.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    const CCharBlock& chart = *page.blocks[0];
    // Alpha's cell and the header above the chart are inked; the cell of an unassigned code of a
    // names list that defines everything stays white but for its rules and code.
    const RECT alpha = chart.CellRect(2, 1);
    EXPECT_GT(bitmap.DarkIn(alpha), 100);
    const RECT header = Frame(page)->HeaderRect();
    EXPECT_GT(bitmap.DarkIn(header), 50);
}

} // namespace
