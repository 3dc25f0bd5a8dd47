/*
 * Lays out pages of Han characters with their source glyphs, then walks the resulting element tree
 * to compare labels, positions, hit tests and drawn pixels. The Unihan data must be loaded before
 * MakePage, because the layout takes its sources and radical-stroke values from it. A page holds a
 * table, the table its columns, a column its entries, and an entry its code, glyph rows and
 * radical lines; the helpers descend that chain by type. Fixed layouts keep a cell for an absent
 * source, packed ones leave it out.
 */
#include "layout/hanpages/MultihanPage.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharCode.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/CharEntryMultihan.h"
#include "layout/hanpages/MultihanTable.h"
#include "layout/hanpages/RSLine.h"
#include "layout/hanpages/SourceGlyph.h"
#include "layout/tables/TableRow.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/HanFonts.h"
#include "tests/layout/LoadedUnihan.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// 4E00 with the seven sources the unified ideographs mostly have; 4E01 with two of them and a
// radical-stroke value of two values; 3400 with four sources for the packed rows.
const char kSources[] = "U+3400\tkIRG_GSource\tGKX-0078.01\n"
                        "U+3400\tkIRG_JSource\tJA-2121\n"
                        "U+3400\tkIRG_KPSource\tKP1-3421\n"
                        "U+3400\tkIRG_USource\tUTC-00001\n"
                        "U+3400\tkRSUnicode\t1.4\n"
                        "U+4E00\tkIRG_GSource\tG0-523B\n"
                        "U+4E00\tkIRG_HSource\tHB1-A440\n"
                        "U+4E00\tkIRG_JSource\tJ0-306C\n"
                        "U+4E00\tkIRG_KPSource\tKP0-FCD6\n"
                        "U+4E00\tkIRG_KSource\tK0-6C69\n"
                        "U+4E00\tkIRG_TSource\tT1-4421\n"
                        "U+4E00\tkIRG_VSource\tV1-4A21\n"
                        "U+4E00\tkRSUnicode\t1.0\n"
                        "U+4E01\tkIRG_GSource\tG0-3621\n"
                        "U+4E01\tkIRG_JSource\tJ0-437A\n"
                        "U+4E01\tkRSUnicode\t1.1 2.0\n"
                        "U+4E02\tkIRG_GSource\tGKX-0076.08\n"
                        "U+4E02\tkRSUnicode\t1.1\n";

using MultihanPagePtr = std::unique_ptr<CMultihanPage, PageRelease>;

// Looks at direct children only and keeps their order. Elements of other types are skipped by the
// cast, and a null parent gives an empty list, so a page without a table yields no columns instead
// of a crash. The pointers belong to the page and die with it.
template <class T> std::vector<T*> ChildrenOf(CPageElem* parent) {
    std::vector<T*> found;
    for (CPageElem* e = parent ? parent->Child() : nullptr; e; e = e->GetNext())
        if (T* t = dynamic_cast<T*>(e))
            found.push_back(t);
    return found;
}

CMultihanTable* TableOf(CPage& page) {
    for (CPageElem* e = page.Elements(); e; e = e->GetNext())
        if (auto* table = dynamic_cast<CMultihanTable*>(e))
            return table;
    return nullptr;
}

// Goes column by column, so the entries come in reading order: down the first column, then down
// the next. Framed columns are found as well, since they pass the cast to CMultihanColumn.
std::vector<CCharEntryMultihan*> EntriesOf(CPage& page) {
    std::vector<CCharEntryMultihan*> entries;
    for (CMultihanColumn* column : ChildrenOf<CMultihanColumn>(TableOf(page)))
        for (CCharEntryMultihan* entry : ChildrenOf<CCharEntryMultihan>(column))
            entries.push_back(entry);
    return entries;
}

template <class T> std::vector<T*> LinesOf(CCharEntry& entry) {
    std::vector<T*> found;
    for (CPageElem* e = entry.Lines(); e; e = e->GetNext())
        if (T* t = dynamic_cast<T*>(e))
            found.push_back(t);
    return found;
}

// Each cell of the row as its label, "-" for an absent source.
std::vector<std::wstring> RowLabels(CTableRow& row) {
    std::vector<std::wstring> labels;
    for (CSourceGlyph* glyph : ChildrenOf<CSourceGlyph>(&row))
        labels.push_back(glyph->IsAbsent() ? L"-" : glyph->Labels()->Text());
    return labels;
}

// An empty text stands both for a tab without a cell and for a cell that is no text line, so a
// comparison with a non-empty string fails in either case.
std::wstring CellText(CTabbedLine& line, int tab) {
    auto* cell = dynamic_cast<CTextLine*>(line.Cell(tab));
    return cell ? cell->Text() : L"";
}

// A Letter page of the book style, the Han fonts installed over the chart fonts, and a sheet to lay
// out and draw on.
class MultihanPageTest : public testing::Test {
protected:
    // Letter size in twips, 1440 to the inch: 8.5 inches make 12240 and 11 inches 15840.
    MultihanPageTest() : sheet(12240, 15840, 300) {
        format.SetBookDefaults();
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        InstallHanFonts();
    }

    // The page keeps to the fixture's format and is measured on the same context it is later drawn
    // on. The last code is an upper limit: the layout may stop earlier, and page->lastCode tells
    // where.
    MultihanPagePtr MakePage(unsigned first, unsigned last) {
        MultihanPagePtr page(new CMultihanPage(&format, nullptr, nullptr, first, last, nullptr, 1));
        page->Layout(sheet.Context());
        return page;
    }

    // Declared first, so the chart fonts exist before the constructor's body installs the Han
    // fonts over them, and they go after the format and the sheet.
    CChartFonts fonts;
    CBookFormat format;
    CTwipBitmap sheet;
};

} // namespace

TEST(MultihanFormat, TheFirstCodeChoosesTheSourceFormat) {
    CBookFormat format;
    // The code alone does not settle the choice: 0x20000 gives format 9, but with CjkNoBSource set
    // it falls to 3, the format that 0x2A700 and 0xF900 get without the flag.
    const struct {
        unsigned code;
        bool noBSource;
        int index;
    } cases[] = {{0x4E00, false, 13}, {0x9FFF, false, 13},  {0x3400, false, 2},   {0x20000, false, 9},
                 {0x20000, true, 3},  {0x17000, false, 15}, {0x18D00, false, 15}, {0x38000, false, 16},
                 {0x2A700, false, 3}, {0xF900, false, 3}};
    for (const auto& c : cases) {
        format.viewFlags = c.noBSource ? DWORD{ViewFlag::CjkNoBSource} : DWORD{0};
        EXPECT_EQ(ChooseMultihanFormat(c.code, format), c.index) << std::hex << c.code;
    }
}

TEST_F(MultihanPageTest, UnifiedIdeographsFollowTheHeaderOfTheirSources) {
    CLoadedUnihan data(kSources);
    MultihanPagePtr page = MakePage(0x4E00, 0x4E01);
    ASSERT_TRUE(page->TableLayout());
    EXPECT_EQ(page->TableLayout()->formatIndex, 13);
    EXPECT_TRUE(page->IsChartPage());
    // The default body of 8640 twips: two framed columns of 4140 twips inside their margins, a 660-twip
    // code area and 7 cells.
    const CArray<int>& stops = page->SourceTabStops();
    // The first stop ends the code area and the other seven end one cell each. 4140 - 660 = 3480
    // twips over 7 cells give 497 with 1 left over, so the last stop is 4139, just short of the
    // column's edge.
    ASSERT_EQ(stops.GetCount(), 8);
    EXPECT_EQ(stops.At(0), 660);
    EXPECT_EQ(stops.At(7), 660 + 7 * 497);

    std::vector<CFramedMultihanColumn*> columns = ChildrenOf<CFramedMultihanColumn>(TableOf(*page));
    ASSERT_EQ(columns.size(), 1u) << "two entries fill no second column";
    CFramedMultihanColumn& column = *columns[0];
    // Tab stops count from the left of the fill area, not from the page, so this offset turns them
    // into page positions.
    const int left = column.FillArea().left;
    std::vector<CTextLabel*> header = ChildrenOf<CTextLabel>(&column);
    // The children come in the order they were added; sorting by left edge makes the comparison
    // independent of it.
    std::sort(header.begin(), header.end(),
              [](CTextLabel* a, CTextLabel* b) { return a->Rect().left < b->Rect().left; });
    // A header label spans the cells of its group: C covers G, H and T from stop 0 to 3, K covers
    // K and KP from 4 to 6. The first and last labels reach out to the column's outer edges rather
    // than to the fill area or the last stop.
    const struct {
        const wchar_t* label;
        int left;
        int right;
    } expected[] = {{L"HEX", column.Outer().left, left + stops.At(0)},
                    {L"C", left + stops.At(0), left + stops.At(3)},
                    {L"J", left + stops.At(3), left + stops.At(4)},
                    {L"K", left + stops.At(4), left + stops.At(6)},
                    {L"V", left + stops.At(6), column.Outer().right}};
    // Stops the test here on a mismatch, as the loop indexes expected by the header's size.
    ASSERT_EQ(header.size(), std::size(expected));
    for (size_t i = 0; i < header.size(); ++i) {
        EXPECT_STREQ(header[i]->Text(), expected[i].label);
        EXPECT_EQ(header[i]->Rect().left, expected[i].left) << i;
        EXPECT_EQ(header[i]->Rect().right, expected[i].right) << i;
    }

    std::vector<CCharEntryMultihan*> entries = EntriesOf(*page);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(page->lastCode, 0x4E01u);
    CCharEntryMultihan& full = *entries[0];
    ASSERT_EQ(LinesOf<CCharCode>(full).size(), 1u);
    EXPECT_STREQ(LinesOf<CCharCode>(full)[0]->Text(), L"4E00");
    std::vector<CTableRow*> rows = LinesOf<CTableRow>(full);
    ASSERT_EQ(rows.size(), 1u) << "the row of M, U, UK and S is empty and left out";
    EXPECT_EQ(RowLabels(*rows[0]), (std::vector<std::wstring>{L"G0-523B", L"HB1-A440", L"T1-4421", L"J0-306C",
                                                              L"K0-6C69", L"KP0-FCD6", L"V1-4A21"}));
    std::vector<CRSLine*> radicals = LinesOf<CRSLine>(full);
    ASSERT_EQ(radicals.size(), 1u);
    EXPECT_EQ(CellText(*radicals[0], 0), L"\u2F00 ");
    EXPECT_EQ(CellText(*radicals[0], 1), L"1.0");

    CCharEntryMultihan& sparse = *entries[1];
    rows = LinesOf<CTableRow>(sparse);
    ASSERT_EQ(rows.size(), 1u);
    // In this layout an absent source keeps its place, so J0-437A still stands fourth, under the J
    // header.
    EXPECT_EQ(RowLabels(*rows[0]),
              (std::vector<std::wstring>{L"G0-3621", L"-", L"-", L"J0-437A", L"-", L"-", L"-"}));
    radicals = LinesOf<CRSLine>(sparse);
    // The value "1.1 2.0" splits at the space, and the second line shows the glyph of radical 2.
    ASSERT_EQ(radicals.size(), 2u) << "one line per value";
    EXPECT_EQ(CellText(*radicals[0], 1), L"1.1");
    EXPECT_EQ(CellText(*radicals[1], 0), L"\u2F01 ");
    EXPECT_EQ(CellText(*radicals[1], 1), L"2.0");
    EXPECT_GE(sparse.Rect().top, full.Rect().bottom + 45);
    // rows now holds the row of 4E01. The point lies 10 twips inside its right end, where the V
    // source is absent, so a hit on an empty cell must still find the entry's code.
    const RECT& glyphs = rows[0]->Rect();
    EXPECT_EQ(page->CodeAtPoint(POINT{glyphs.right - 10, glyphs.top + 100}), 0x4E01u);
    RECT found;
    ASSERT_TRUE(page->FindCodeRect(found, 0x4E01));
    EXPECT_TRUE(EqualRect(&found, &sparse.Rect()));

    // The sheet stays blank through layout; the pixel counts below mean something only after this
    // call.
    page->Draw(sheet.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    for (CTextLabel* label : header)
        EXPECT_GT(sheet.DarkIn(label->Rect()), 0) << "header " << label->Text();
    std::vector<CSourceGlyph*> cells = ChildrenOf<CSourceGlyph>(rows[0]);
    for (CSourceGlyph* cell : cells) {
        const RECT& r = cell->Rect();
        // Takes only the upper part of the cell, kCellHeight less 120 twips, so that marks drawn
        // lower down do not count. There a present source must leave more than 200 dark pixels and
        // an absent one none.
        const RECT glyph = {r.left, r.top, r.right, r.top + CSourceGlyph::kCellHeight - 120};
        if (cell->IsAbsent())
            EXPECT_EQ(sheet.DarkIn(glyph), 0) << "absent source " << cell->Source();
        else
            EXPECT_GT(sheet.DarkIn(glyph), 200) << "source " << cell->Source();
    }
    SavePageIfAsked(*page, format, L"multihan_fixture");
}

TEST_F(MultihanPageTest, AWrappedLabelKeepsItsGlyphLevelWithTheRow) {
    CLoadedUnihan data(kSources);
    // The row starts with no height, since top equals bottom; the heights come from the layout of
    // its cells.
    const RECT r = {1000, 1000, 2000, 1000};
    CTableRow row(r, 0);
    // Positions count from the row's left edge at 1000, so 0, 250 and 1000 bound two cells, at
    // 1000 to 1250 and 1250 to 2000. The same kind of label breaks in 250 twips and fits in 750.
    const int positions[] = {0, 250, 1000};
    row.SetColumnPositions(positions, 3);
    auto* narrow = new CSourceGlyph(RECT{1000, 1000, 1250, 1000}, nullptr, &format, 0x4E00, 301);
    auto* wide = new CSourceGlyph(RECT{1250, 1000, 2000, 1000}, nullptr, &format, 0x4E00, 302);
    row.AddCell(narrow);
    row.AddCell(wide);
    RECT bounds;
    // Called for the layout it performs: whether a label wraps is known only once the row has been
    // measured. The bounds themselves are not checked.
    row.GetBounds(sheet.Context(), bounds);
    ASSERT_TRUE(narrow->IsWrapped());
    ASSERT_FALSE(wide->IsWrapped());
    EXPECT_EQ(narrow->Rect().top, wide->Rect().top);
}

TEST_F(MultihanPageTest, PackedRowsShowThePresentSourcesInTheirOrder) {
    CLoadedUnihan data(kSources);
    MultihanPagePtr extensionA = MakePage(0x3400, 0x3400);
    ASSERT_EQ(EntriesOf(*extensionA).size(), 1u);
    std::vector<CTableRow*> rows = LinesOf<CTableRow>(*EntriesOf(*extensionA)[0]);
    // Only present sources get a cell here, so the four of 3400 fill one row of three and leave
    // one for the next; no "-" appears between them.
    ASSERT_EQ(rows.size(), 2u) << "four glyphs in rows of three";
    EXPECT_EQ(RowLabels(*rows[0]), (std::vector<std::wstring>{L"GKX-0078.01", L"JA-2121", L"KP1-3421"}));
    EXPECT_EQ(RowLabels(*rows[1]), (std::vector<std::wstring>{L"UTC-00001"}));
    EXPECT_TRUE(ChildrenOf<CTextLabel>(ChildrenOf<CMultihanColumn>(TableOf(*extensionA))[0]).empty())
        << "a packed layout has no header";

    // The data has no line for 0x20000. Its one cell comes from source 300, whose presence follows
    // from the code and whose label is fixed.
    MultihanPagePtr extensionB = MakePage(0x20000, 0x20000);
    rows = LinesOf<CTableRow>(*EntriesOf(*extensionB)[0]);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(RowLabels(*rows[0]), (std::vector<std::wstring>{L"UCS2003"}));
}

TEST_F(MultihanPageTest, ACodeTheNamesListDoesNotDefineEndsTheTable) {
    CLoadedUnihan data(kSources);
    CBitSet* undefined = new CBitSet;
    undefined->AddRange(0x4E01, 0x4E01);
    StoreInSetSlot(undefined, SetSlot::NotInNamesList);
    // 4E02 is defined and has data, yet it must not appear: the table ends at the undefined 4E01
    // instead of skipping it.
    MultihanPagePtr page = MakePage(0x4E00, 0x4E02);
    // Empties the slot before the first assertion, because a failing ASSERT leaves the test at
    // once and the set would then affect later tests.
    StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    ASSERT_EQ(EntriesOf(*page).size(), 1u);
    EXPECT_EQ(EntriesOf(*page)[0]->Code(), 0x4E00u);
    EXPECT_EQ(page->lastCode, 0x4E00u);
}

// The first page of the unified ideographs from the real Unihan 15.0 in the Noto CJK faces.
TEST_F(MultihanPageTest, TheFirstUnifiedIdeographPageFromTheRealData) {
    ASSERT_TRUE(LoadUnihanDatabase(TESSERA_UNIHAN_DATA L"\\Unihan_IRGSources.txt"));
    // The range holds 20992 codes, far more than a page takes, so it is the space that ends the
    // layout. Both columns fill, and lastCode must name the last entry placed.
    MultihanPagePtr page = MakePage(0x4E00, 0x9FFF);
    std::vector<CCharEntryMultihan*> entries = EntriesOf(*page);
    EXPECT_EQ(ChildrenOf<CFramedMultihanColumn>(TableOf(*page)).size(), 2u);
    ASSERT_GT(entries.size(), 10u);
    EXPECT_EQ(page->lastCode, entries.back()->Code());
    RECT body;
    format.GetBodyRectOnPaper(body);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Codes follow one another without a gap, also across the column break: entry i shows
        // 0x4E00 + i.
        EXPECT_EQ(entries[i]->Code(), 0x4E00 + i);
        EXPECT_LE(entries[i]->Rect().bottom, body.bottom);
        EXPECT_FALSE(LinesOf<CRSLine>(*entries[i]).empty()) << std::hex << entries[i]->Code();
    }
    std::vector<CTableRow*> rows = LinesOf<CTableRow>(*entries[0]);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(RowLabels(*rows[0]), (std::vector<std::wstring>{L"G0-523B", L"HB1-A440", L"T1-4421", L"J0-306C",
                                                              L"K0-6C69", L"KP0-FCD6", L"V1-4A21"}));
    page->Draw(sheet.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    // All seven sources of 4E00 are present, so unlike the sparse row of the fixture every cell
    // must show ink.
    for (CSourceGlyph* cell : ChildrenOf<CSourceGlyph>(rows[0])) {
        const RECT& r = cell->Rect();
        EXPECT_GT(sheet.DarkIn(RECT{r.left, r.top, r.right, r.top + CSourceGlyph::kCellHeight - 120}), 200)
            << "source " << cell->Source();
    }
    SavePageIfAsked(*page, format, L"multihan_4E00");
    // The database is shared by the whole process; tests that expect no data would otherwise find
    // this one's.
    FreeUnihanData();
}
