/*
 * Checks the pages and entries that show characters together with their variation sequences. The
 * fixture loads a small names list whose first block ends in a summary, and the tests build either
 * a whole page from that summary or single entries and glyphs. They then go down the tree from
 * page to table, column, entry and line, and compare labels, glyph codes, fonts and positions, and
 * for the page also the ink on the sheet. What a glyph shows depends on the global font table, so
 * the fonts have to be set up before a page or entry is built.
 */
#include "chardata/names/Item.h"
#include "core/base/GlyphSettings.h"
#include "layout/entries/CharEntry.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharCode.h"
#include "layout/variationpages/CharEntryVariation.h"
#include "layout/variationpages/VariationGlyph.h"
#include "layout/variationpages/VariationLine.h"
#include "layout/variationpages/VariationPage.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/PagePng.h"
#include "tests/layout/entries/EntryFixture.h"
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// A block whose two variation lines the names list repeats in a summary at the block's end.
const char kList[] = "@@\t0000\tBasic Latin\t007F\n"
                     "0030\tDIGIT ZERO\n"
                     "\t~ 0030 FE00 short diagonal stroke form\n"
                     "0041\tLATIN CAPITAL LETTER A\n"
                     "\t* a comment\n"
                     "\t~ 0041 FE01 serifed form (isolate)\n"
                     "@~\tStandardized Variation Sequences\n"
                     "@@\t0100\tNext Block\t01FF\n"
                     "0100\tLATIN CAPITAL LETTER A WITH MACRON\n";

constexpr RECT kColumn = {1000, 1000, 6000, 8000};

class VariationPageTest : public EntryTest {
protected:
    VariationPageTest() : sheet(12240, 15840, 300) {
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        format.viewFlags |= ViewFlag::VariationSummaries;
        CChartFonts::InstallNamesListFonts();
        LoadList(kList);
        // FE00 is the selector in the digit zero's sequence. Its name is registered for each test,
        // but no font is set for it here.
        RegisterOnLayoutThread(L"FE00");
    }

    // The variation font registered as the layout thread does, where the report of its missing
    // entry in the project's font list waits for the interface thread.
    static void RegisterOnLayoutThread(const wchar_t* name) {
        // The join lets the registration finish before the call returns, so it runs on another
        // thread but not at the same time as the test.
        std::thread([name] { GetVariationFontId(name); }).join();
    }

    CItem* Summary() {
        // The first generated item heads the summary and the summary's characters follow it, which
        // is why a test can start an entry at Summary()->next. The result is null when the list
        // has no such item.
        for (CItem* item = list->First(); item; item = item->next)
            if (item->type == ItemType::Generated)
                return item;
        return nullptr;
    }
    // The page's entries in column order.
    static std::vector<CCharEntryVariation*> Entries(CPage& page) {
        std::vector<CCharEntryVariation*> entries;
        std::vector<CPageElem*> columns;
        for (CPageElem* e = page.Elements(); e; e = e->GetNext())
            if (dynamic_cast<CVariationTable*>(e))
                for (CPageElem* c = e->Child(); c; c = c->GetNext())
                    if (dynamic_cast<CVariationColumn*>(c))
                        columns.push_back(c);
        // Sorting by the left edge makes the result independent of the order in which the table
        // chains its columns.
        std::sort(columns.begin(), columns.end(),
                  [](CPageElem* a, CPageElem* b) { return a->Rect().left < b->Rect().left; });
        for (CPageElem* column : columns)
            for (CPageElem* e = column->Child(); e; e = e->GetNext())
                if (auto* entry = dynamic_cast<CCharEntryVariation*>(e))
                    entries.push_back(entry);
        return entries;
    }
    static std::vector<CPageElem*> Lines(CCharEntry& entry) {
        std::vector<CPageElem*> lines;
        for (CPageElem* line = entry.Lines(); line; line = line->GetNext())
            lines.push_back(line);
        return lines;
    }
    // The text beside the line's glyph, then the glyph's labels.
    static std::vector<std::wstring> Labels(CVariationLine& line) {
        // Text() is null for a line without a name, so the result then starts with the glyph's
        // labels: {"0099"} and not a name followed by the code.
        std::vector<std::wstring> labels;
        if (line.Text())
            labels.emplace_back(static_cast<CTextLine*>(line.Text())->Text());
        for (CPageElem* label = line.Glyph()->Labels(); label; label = label->GetNext())
            labels.emplace_back(static_cast<CTextLine*>(label)->Text());
        return labels;
    }
    static void Shown(CVariationGlyph& glyph, unsigned& code, FontId& font) {
        // GetGlyph wants options to work on; they start at 0 and are dropped, as the callers
        // compare only code and font.
        unsigned options = 0;
        glyph.GetGlyph(code, font, options);
    }

    CTwipBitmap sheet;
};

TEST_F(VariationPageTest, ASummaryPageShowsEachCharacterWithItsSequencesAndStandsInForMissingFonts) {
    // The font of the second sequence is known; the first one's cannot be had: the project has no
    // font list.
    {
        // AddFontName gives the id under which the font is set, and the expected values look that
        // id up again by the same name. This has to come before the page is built, or the second
        // sequence would have no font either.
        CFont* font = CChartFonts::GlyphFont(22);
        g_FontTable->SetDynamicFont(g_FontTable->AddFontName(L"FE01_isolate_other"), font);
        font->Release();
    }
    CItem* cursor = Summary();
    ASSERT_NE(cursor, nullptr);
    // Kept to show that building a page leaves the view flags of the shared format as they were.
    const DWORD view = format.viewFlags;
    CVariationPage* page = new CVariationPage(0x0000, 0x007F, &format, nullptr, sheet.Context(), cursor,
                                              list->First(), nullptr, 1);
    EXPECT_TRUE(page->IsSummaryPage());
    EXPECT_FALSE(page->IsChartPage());
    // The range comes from the characters shown, 0x30 and 0x41, and not from the block limits 0
    // and 0x7F passed to the page.
    EXPECT_EQ(page->firstCode, 0x30u);
    EXPECT_EQ(page->lastCode, 0x41u);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->type, ItemType::BlockStart) << "the next page starts with the next block";
    EXPECT_EQ(format.viewFlags, view);

    std::vector<CCharEntryVariation*> entries = Entries(*page);
    ASSERT_EQ(entries.size(), 2u);
    // A sequence has the code of its base character plus 0xF000, so 0x30 gives 0xF030 and 0x41
    // gives 0xF041. The second is shown under that code in its own font; the first has no font and
    // shows 0x2591 from the chart font.
    const struct {
        unsigned code;
        const wchar_t* name;
        unsigned sequenceCode;
        const wchar_t* sequence;
        const wchar_t* description;
        unsigned shown;
        FontId shownFont;
    } expected[] = {
        {0x30, L"DIGIT ZERO", 0xF030, L"0030 FE00", L"short diagonal stroke form", 0x2591,
         FixedFont::ChartFont},
        {0x41, L"LATIN CAPITAL LETTER A", 0xF041, L"0041 FE01", L"serifed form (isolate)", 0xF041,
         g_FontTable->GetFontId(L"FE01_isolate_other")},
    };
    // The ink checks in the loop read the sheet, so the page has to be drawn first.
    page->Draw(sheet.Context(), RECT{0, 0, 12240, 15840});
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        std::vector<CPageElem*> lines = Lines(*entries[i]);
        // The code comes first, then the line of the character itself, then the line of its one
        // sequence.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NE(dynamic_cast<CCharCode*>(lines[0]), nullptr);
        auto* character = dynamic_cast<CVariationLine*>(lines[1]);
        auto* sequence = dynamic_cast<CVariationLine*>(lines[2]);
        ASSERT_TRUE(character && sequence);
        EXPECT_EQ(Labels(*character),
                  (std::vector<std::wstring>{expected[i].name, i == 0 ? L"0030" : L"0041"}));
        EXPECT_EQ(Labels(*sequence),
                  (std::vector<std::wstring>{expected[i].description, expected[i].sequence}));
        unsigned code;
        FontId font;
        Shown(*character->Glyph(), code, font);
        EXPECT_EQ(code, expected[i].code);
        EXPECT_EQ(font, FixedFont::ChartFont);
        // Code() keeps the sequence's own code even where something else is shown: for the digit
        // it is 0xF030, while GetGlyph gives 0x2591.
        EXPECT_EQ(sequence->Glyph()->Code(), expected[i].sequenceCode);
        Shown(*sequence->Glyph(), code, font);
        EXPECT_EQ(code, expected[i].shown);
        EXPECT_EQ(font, expected[i].shownFont);

        // The glyphs stand right of the code area, the name right of the glyph and the sequence under
        // the character; each cell shows ink, the stand-in shade most of all.
        const RECT entry = entries[i]->Rect();
        const RECT cell = sequence->Glyph()->CellRect();
        // The entries built by hand in the next test are given the same 660.
        EXPECT_GE(character->Rect().left, entry.left + 660);
        EXPECT_GE(sequence->Rect().top, character->Rect().bottom);
        EXPECT_GT(character->Text()->Rect().left, character->Glyph()->CellRect().right);
        EXPECT_GT(sheet.DarkIn(character->Glyph()->CellRect()), 30);
        EXPECT_GT(sheet.DarkIn(character->Text()->Rect()), 30) << "the name is drawn";
        EXPECT_LT(sequence->Glyph()->Labels()->Rect().top, cell.bottom) << "the codes close up to the glyph";
        // A shade spreads dots over the whole cell, while a letter leaves only its strokes, hence
        // 400 against 30.
        EXPECT_GT(sheet.DarkIn(cell), i == 0 ? 400 : 30);
    }
    SavePageIfAsked(*page, format, L"variation_page");
    // The entries and lines checked above are reached through the page, so it is released only
    // after the last check.
    page->Release();
}

// The name comes from the character's own entry, made for the line alone: a code without one gets a
// line without a name, and nothing is thrown nor changed in the format.
TEST_F(VariationPageTest, NameLinesOfEntriesWithoutNamesListEntriesReservedNamesAndNoncharacters) {
    // The field glyph tells whether the second line is a variation line or plain text. 0041 is in
    // the loaded list and gets its name from there. 0099 is not, so the name among its own items
    // is left out and only the code label remains. Reserved codes and noncharacters show their
    // bracketed name as plain text.
    const struct {
        const wchar_t* code;
        const wchar_t* name;
        bool glyph;
        std::vector<std::wstring> labels;
    } cases[] = {
        {L"0041", L"LATIN CAPITAL LETTER A", true, {L"LATIN CAPITAL LETTER A", L"0041"}},
        {L"0099", L"A NAME THE LIST LACKS", true, {L"0099"}},
        {L"0045", L"<reserved-0045>", false, {}},
        {L"FDD0", L"<noncharacter-FDD0>", false, {}},
    };
    RegisterOnLayoutThread(L"FE01_isolate");
    const DWORD view = format.viewFlags;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.code)));
        CHandMadeItems items({{ItemType::CharCode, c.code}, {ItemType::CharName, c.name}});
        unsigned code = kNoCodePoint;
        CItem* next = nullptr;
        CCharEntryVariation entry(code, items.First(), next, kColumn, &format, 660, list->First());
        std::vector<CPageElem*> lines = Lines(entry);
        ASSERT_EQ(lines.size(), 2u);
        auto* line = dynamic_cast<CVariationLine*>(lines[1]);
        // Ends the test when the line is of the wrong kind, before the static_cast below relies on
        // it.
        ASSERT_EQ(line != nullptr, c.glyph);
        if (line)
            EXPECT_EQ(Labels(*line), c.labels);
        else
            EXPECT_EQ(std::wstring(static_cast<CTextLine*>(lines[1])->Text()), c.name);
        RECT bounds;
        // Measuring is enough here: the entry must take up some height below the top of the
        // column.
        entry.GetBounds(bitmap.Context(), bounds);
        EXPECT_GT(bounds.bottom, kColumn.top);
    }
    EXPECT_EQ(format.viewFlags, view);

    // In the ISO style an entry has neither name nor variation lines.
    format.viewFlags |= ViewFlag::IsoStyle;
    unsigned code = kNoCodePoint;
    CItem* next = nullptr;
    CCharEntryVariation iso(code, Summary()->next, next, kColumn, &format, 660, list->First());
    EXPECT_EQ(Lines(iso).size(), 1u);
    // The search starts at the summary, so it finds the summary's entry for 0x41 and not the
    // earlier one in the block. The entry has therefore passed over its variation line, although
    // it shows only the code.
    EXPECT_EQ(next, FindCodeItem(Summary(), 0x41));
}

TEST_F(VariationPageTest, GlyphsWithoutTheirFontStandIn) {
    // A code that its font holds is shown as it is. Without a font, the compatibility ideographs
    // F900 and 2F800 turn into 0x3013 and the letter into 0x2591.
    const struct {
        unsigned code;
        FontId font;
        unsigned shown;
    } cases[] = {
        {0x0041, FixedFont::ChartFont, 0x0041},   {0x0041, kDefaultFontId, 0x2591},
        {0xF900, kDefaultFontId, 0x3013},         {0x2F800, kDefaultFontId, 0x3013},
        {0x10FFFD, FixedFont::ChartFont, 0x2591}, // the font lacks it
    };
    for (const auto& c : cases) {
        CVariationGlyph glyph(kColumn, &format, c.code, c.font, nullptr);
        unsigned shown;
        FontId font;
        unsigned options = 0x200005;
        glyph.GetGlyph(shown, font, options);
        EXPECT_EQ(shown, c.shown) << std::hex << c.code;
        EXPECT_EQ(font, c.shown == c.code ? c.font : FontId{FixedFont::ChartFont});
        EXPECT_EQ(options, 0x200001u) << "missing glyphs are not left blank";
    }
    format.displayFlags |= DisplayFlag::BlankMissingGlyphs;
    // With the flag set, the same missing glyph must keep bit 4.
    CVariationGlyph glyph(kColumn, &format, 0x41, FixedFont::ChartFont, nullptr);
    unsigned shown;
    FontId font;
    unsigned options = 0x200005;
    glyph.GetGlyph(shown, font, options);
    EXPECT_EQ(options, 0x200005u);
}

} // namespace
