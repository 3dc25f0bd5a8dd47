/*
 * Builds compatibility ideograph pages from a small names list, source data and a variation data
 * file, then checks which entries and lines come out and where they sit. The fixture's constructor
 * loads all the data, so a test only picks a start item and calls MakePage, which takes the cursor
 * by reference and leaves it where the page ended. Entries and Describe flatten the page's element
 * tree into sorted entries and short strings that compare easily. Pages read the shared format, so
 * a test sets the view mode before it makes the page.
 */
#include "chardata/names/Item.h"
#include "chardata/variations/VariationData.h"
#include "core/files/TextFile.h"
#include "layout/compatpages/CharEntryCompatHan.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/compatpages/CompatHanTable.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharCode.h"
#include "layout/hanpages/RSLine.h"
#include "layout/hanpages/SourceGlyph.h"
#include "layout/tables/TableRow.h"
#include "tests/layout/HanFonts.h"
#include "tests/layout/LoadedUnihan.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/entries/EntryFixture.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

const char kList[] = "@@\t0000\tBasic Latin\t007F\n"
                     "0041\tLATIN CAPITAL LETTER A\n"
                     "@@\tF900\tCJK Compatibility Ideographs\tFAFF\n"
                     "F900\tCJK COMPATIBILITY IDEOGRAPH-F900\n"
                     "\t: 8C48\n"
                     "F901\tCJK COMPATIBILITY IDEOGRAPH-F901\n"
                     "\t: 66F4\n"
                     "F902\tCJK COMPATIBILITY IDEOGRAPH-F902\n"
                     "\t: 8ECA\n";

// F900 and F901 with a Korean source and a radical-stroke value; F902 without any source.
const char kSources[] = "U+F900\tkIRG_KSource\tK0-6B3A\n"
                        "U+F900\tkRSUnicode\t151.3\n"
                        "U+F901\tkIRG_KSource\tK0-5E5E\n"
                        "U+F901\tkRSUnicode\t73.3\n";

using CompatPagePtr = std::unique_ptr<CCompatHanPage, PageRelease>;

class CompatHanPageTest : public EntryTest {
protected:
    CompatHanPageTest() : sheet(12240, 15840, 300), unihan(kSources) {
        // Book style is the starting mode. The second test changes the same mode bits to ISO style
        // once it has its Latin page.
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        CChartFonts::InstallNamesListFonts();
        InstallHanFonts();
        LoadList(kList);
        // The temporary wide string lives until the end of this statement, so its c_str() is valid
        // only while the constructor runs.
        CTextFile file((std::wstring(TESSERA_UNICODE_DATA) + L"\\StandardizedVariants.txt").c_str(), false,
                       CP_UTF8);
        // ASSERT macros cannot be used in a constructor, so a failed read is recorded here and the
        // test body still runs.
        EXPECT_TRUE(ReadVariationData(file));
    }

    // The range ends at the last code with the same upper bits: F900 | FF gives F9FF, and 0000 |
    // FF gives 00FF. The cursor is both input and output.
    CompatPagePtr MakePage(unsigned first, CItem*& cursor) {
        return CompatPagePtr(
            new CCompatHanPage(first, first | 0xFF, &format, nullptr, sheet.Context(), cursor, nullptr, 1));
    }
    // Descends from page to table to column to entry. A table child that is not a column yields a
    // null start, so the innermost loop skips it. The pointers still belong to the page and must
    // not outlive it.
    static std::vector<CCharEntryCompatHan*> Entries(CPage& page) {
        std::vector<CCharEntryCompatHan*> entries;
        for (CPageElem* e = page.Elements(); e; e = e->GetNext())
            if (dynamic_cast<CCompatHanTable*>(e))
                for (CPageElem* c = e->Child(); c; c = c->GetNext())
                    for (CPageElem* x = dynamic_cast<CCompatHanColumn*>(c) ? c->Child() : nullptr; x;
                         x = x->GetNext())
                        if (auto* entry = dynamic_cast<CCharEntryCompatHan*>(x))
                            entries.push_back(entry);
        // The order of the chains says nothing about the codes, so sorting is what lets the tests
        // rely on index 0 being F900 and index 2 being F902.
        std::sort(entries.begin(), entries.end(),
                  [](CCharEntry* a, CCharEntry* b) { return a->Code() < b->Code(); });
        return entries;
    }
    // What each line is, in chain order: "code", "rs", "row" with its labels, or the line's text.
    static std::vector<std::wstring> Describe(CCharEntry& entry) {
        std::vector<std::wstring> lines;
        // The final branch casts without a check, so a line of a kind not tested for before it
        // must be a CTextLine. A new kind of line needs its own branch ahead of that one.
        for (CPageElem* line = entry.Lines(); line; line = line->GetNext()) {
            if (dynamic_cast<CCharCode*>(line))
                lines.push_back(L"code " + std::wstring(static_cast<CTextLine*>(line)->Text()));
            else if (dynamic_cast<CRSLine*>(line))
                lines.push_back(L"rs");
            else if (dynamic_cast<CTableRow*>(line)) {
                // Cells that are not source glyphs add nothing, and a glyph without labels adds
                // "-". A single Korean source therefore gives "row K0-6B3A".
                std::wstring row = L"row";
                for (CPageElem* cell = line->Child(); cell; cell = cell->GetNext())
                    if (auto* glyph = dynamic_cast<CSourceGlyph*>(cell))
                        row += L" " + std::wstring(glyph->Labels() ? glyph->Labels()->Text() : L"-");
                lines.push_back(row);
            } else
                lines.push_back(static_cast<CTextLine*>(line)->Text());
        }
        return lines;
    }

    CTwipBitmap sheet;
    CLoadedUnihan unihan;
};

TEST_F(CompatHanPageTest, ACompatibilityIdeographShowsItsSourcesInPlaceOfItsName) {
    CItem* cursor = ItemOf(0xF900);
    CompatPagePtr page = MakePage(0xF900, cursor);
    // Has to be an ASSERT, as the next check dereferences the table layout.
    ASSERT_TRUE(page->TableLayout());
    EXPECT_EQ(page->TableLayout()->formatIndex, 0);
    EXPECT_FALSE(page->IsChartPage());
    EXPECT_EQ(page->firstCode, 0xF900u);
    // The page reports the last code it holds, not the end of the requested range, which is F9FF.
    EXPECT_EQ(page->lastCode, 0xF902u);
    EXPECT_EQ(cursor, nullptr) << "the list ends with the page";
    std::vector<CCharEntryCompatHan*> entries = Entries(*page);
    ASSERT_EQ(entries.size(), 3u);
    // Drawing comes before the checks because the DarkIn calls at the end count ink on this sheet.
    page->Draw(sheet.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    SavePageIfAsked(*page, format, L"compat_han_page");

    // The standardized variation comes once, between the glyphs and the annotations, and only for the
    // characters the variation data list (all three here).
    std::vector<std::wstring> lines = Describe(*entries[0]);
    ASSERT_EQ(lines.size(), 5u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0], L"code F900");
    EXPECT_EQ(lines[1], L"rs");
    EXPECT_EQ(lines[2], L"row K0-6B3A");
    EXPECT_EQ(lines[3], L"~ 8C48 FE00\u00A0");
    EXPECT_EQ(lines[4].substr(0, 2), L"\u2261 ");
    // F902 has one line of text where F900 has its radical-stroke line and its glyph row, so the
    // count falls from five to four.
    lines = Describe(*entries[2]);
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[1], L"<no source information>");

    // The code and its radical-stroke line in the code area, the glyph beside them near the top, the
    // annotations right of the code area below the glyph; every part drawn.
    CCharEntryCompatHan& f900 = *entries[0];
    // The GetNext steps rely on the five lines asserted above, in the order code, rs, row,
    // variation.
    CPageElem* code = f900.Lines();
    CPageElem* rs = code->GetNext();
    CPageElem* row = rs->GetNext();
    CPageElem* variation = row->GetNext();
    const RECT entry = f900.Rect();
    // The tab stop is a width measured from the entry's left edge, so entry.left is added in each
    // comparison.
    const int codeArea = page->SourceTabStops().At(0);
    EXPECT_LE(rs->Rect().right, entry.left + codeArea);
    EXPECT_GE(rs->Rect().top, code->Rect().bottom);
    EXPECT_EQ(row->Rect().top, entry.top + 20);
    EXPECT_GE(variation->Rect().left, entry.left + codeArea);
    EXPECT_GE(variation->Rect().top, row->Rect().top);
    CSourceGlyph* glyph = dynamic_cast<CSourceGlyph*>(row->Child());
    ASSERT_NE(glyph, nullptr);
    EXPECT_GE(glyph->Rect().left, entry.left + codeArea);
    // The glyph is cast to the base type because a braced list in a range-for needs elements of
    // one type.
    for (CPageElem* part : {code, rs, static_cast<CPageElem*>(glyph), variation})
        EXPECT_GT(sheet.DarkIn(part->Rect()), 20);
    const RECT noSource = entries[2]->Lines()->GetNext()->Rect();
    EXPECT_GT(sheet.DarkIn(noSource), 20);
}

TEST_F(CompatHanPageTest, OtherRangesHaveNoTableAndTheIsoStyleKeepsOnlyTheAnnotations) {
    CItem* cursor = ItemOf(0x41);
    CompatPagePtr latin = MakePage(0x0000, cursor);
    EXPECT_FALSE(latin->TableLayout());
    // A page that gets no table consumes no items, so the cursor still points at 0041.
    EXPECT_EQ(cursor, ItemOf(0x41));

    format.SetViewFlags(ViewMode::IsoStyle, ViewFlag::ModeMask);
    cursor = ItemOf(0xF900);
    CompatPagePtr iso = MakePage(0xF900, cursor);
    std::vector<CCharEntryCompatHan*> entries = Entries(*iso);
    ASSERT_FALSE(entries.empty());
    // The code, radical-stroke, glyph and variation lines of book style are all gone here, which
    // leaves a single line at index 0.
    std::vector<std::wstring> lines = Describe(*entries[0]);
    ASSERT_EQ(lines.size(), 1u) << "the annotation alone: " << testing::PrintToString(lines);
    EXPECT_EQ(lines[0].substr(0, 2), L"\u2261 ");
}

} // namespace
