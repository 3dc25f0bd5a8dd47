/*
 * Drives a CBookModel through the plain chart view, in which a page is 256 codes, and checks where
 * each kind of move lands: by page, section, plane, code, history and highlight. The fixture hands
 * the font table over, creates the model on a shared book state and opens page 0. Tests then
 * change the format, the set slots or global flags directly and watch how the model responds, so
 * globals that the model does not reset are put back by the test. The last test gives the model to
 * a project instead and checks what is left once the project has gone.
 */
#include "chardata/project/ProjState.h"
#include "core/sets/SetSlots.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/SingleFont.h"
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/format/BookState.h"
#include "layout/pages/Page.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/PagePng.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A model of the plain chart view (the Index view of code page 1200) on the default format, with the
// chart fonts; the model frees the font table and the set slots when it goes.
class PlainView : public ::testing::Test {
protected:
    // The font table is handed over before the model is made, since the model frees it at the end.
    // Opening page 0 also gives the page history its first entry, which the tests on going back
    // count on.
    PlainView() : state(g_ResourceModule) {
        fonts.HandOverTable();
        model.reset(new CBookModel(state, g_ResourceModule));
        EXPECT_TRUE(model->GoToPage(0));
    }

    CBookFormat& Format() { return state.Format(); }
    unsigned PageFirstCode() const { return model->GetPage()->firstCode; }

    // The chart font covers only Latin-1, Greek and the Latin ligatures FB00..FB06 (pages 0, 3 and
    // FB), and pages are shown only where it has glyphs.
    void ChartFontCoversThreePages() {
        CFont* font = new CSingleFont(LogFontOf(kDejaVuSans, 22), true);
        // The set lists what the font must not cover, so it starts with every code and the covered
        // ranges are taken out of it.
        CBitSet* excluded = new CBitSet(0, kLastCodePoint);
        excluded->RemoveRange(0x00, 0xFF);
        excluded->RemoveRange(0x370, 0x3FF);
        excluded->RemoveRange(0xFB00, 0xFB06);
        font->ExcludeSet(excluded);
        {
            // The lock is held only while the table changes; Release then gives up this function's
            // own reference to the font.
            CCriticalSectionLock lock(g_FontTableLock.Get());
            g_FontTable->SetFont(font, FixedFont::ChartFont);
        }
        font->Release();
        // With this flag set, pages would be shown whether or not the font has glyphs for them.
        Format().viewFlags &= ~ViewFlag::AllBlocksShown;
    }

    // Members are destroyed in reverse order, so the model goes first, while the state it was
    // built on still exists. Keep it declared last.
    CChartFonts fonts;
    CBookState state;
    std::unique_ptr<CBookModel> model;
};

} // namespace

TEST_F(PlainView, PagesSectionsPlanesAndCodes) {
    // 110000 hexadecimal codes at 256 a page make 4352 pages, and 16 pages to a section make 272
    // sections.
    EXPECT_EQ(model->GetPageCount(), 4352);
    EXPECT_EQ(model->GetSectionCount(), 272);
    EXPECT_FALSE(model->CanGoPreviousPage());
    EXPECT_TRUE(model->NextPage());
    EXPECT_EQ(PageFirstCode(), 0x100u);
    // Page 15 is the last page of the first section, so there is no section before it and the next
    // one starts at 16.
    EXPECT_TRUE(model->GoToPage(15));
    EXPECT_FALSE(model->CanGoPreviousSection());
    EXPECT_TRUE(model->NextSection());
    EXPECT_EQ(model->GetCurrentPage(), 16);
    EXPECT_TRUE(model->CanGoPreviousSection());
    EXPECT_TRUE(model->PreviousSection());
    EXPECT_EQ(model->GetCurrentPage(), 0);

    EXPECT_FALSE(model->CanGoPreviousPlane());
    // A plane is 100 hexadecimal pages, so page 100 begins at code 10000.
    EXPECT_TRUE(model->NextPlane());
    EXPECT_EQ(model->GetCurrentPage(), 0x100);
    EXPECT_EQ(model->GetFirstCodeOfPage(), 0x10000u);
    EXPECT_EQ(model->GetLastCodeOfPage(), 0x100FFu);
    EXPECT_TRUE(model->CanGoPreviousPlane());
    EXPECT_TRUE(model->PreviousPlane());
    EXPECT_EQ(model->GetCurrentPage(), 0);
    // This page starts at code 100000, in the last plane. The refused move below plays the default
    // sound, which the scripted modal records, and leaves the page as it was.
    EXPECT_TRUE(model->GoToPage(0x1000));
    EXPECT_FALSE(model->CanGoNextPlane());
    CScriptedModal sounds;
    EXPECT_FALSE(model->NextPlane());
    EXPECT_EQ(sounds.Last(CScriptedModal::Kind::Sound).text, L"Default");
    EXPECT_EQ(model->GetCurrentPage(), 0x1000);

    EXPECT_TRUE(model->GoToCode(0x3B1));
    EXPECT_EQ(model->GetCurrentPage(), 3);
    // One past the last code point: the jump fails and the page of 3B1 stays current.
    EXPECT_FALSE(model->GoToCode(0x110000));
    EXPECT_EQ(model->GetCurrentPage(), 3);
    EXPECT_FALSE(model->GoToPage(0xFFFF));
    EXPECT_FALSE(model->GoToPage(-1));
    EXPECT_EQ(model->NextCodeOnPage(0x3B1), kNoCodePoint); // the plain view has no names list
}

TEST_F(PlainView, PagesWithoutGlyphsArePassedOver) {
    ChartFontCoversThreePages();
    EXPECT_TRUE(model->IsPageShown(3));
    EXPECT_FALSE(model->IsPageShown(0x4E));
    EXPECT_TRUE(model->NextPage());
    EXPECT_EQ(model->GetCurrentPage(), 3);
    // Page FB is in the section of pages F0 to FF. The move lands on the first shown page of that
    // section, not on F0, and passes every section in between that has no glyphs.
    EXPECT_TRUE(model->NextSection());
    EXPECT_EQ(model->GetCurrentPage(), 0xFB);
    // No page of a later section has glyphs: the model stays where it is, page and index alike.
    EXPECT_FALSE(model->NextSection());
    EXPECT_FALSE(model->NextPage());
    EXPECT_EQ(model->GetCurrentPage(), 0xFB);
    EXPECT_EQ(PageFirstCode(), 0xFB00u);
    // Back over sections without glyphs to the first section's first shown page.
    EXPECT_TRUE(model->PreviousSection());
    EXPECT_EQ(model->GetCurrentPage(), 0);
    EXPECT_TRUE(model->GoToPage(0xFB));
    EXPECT_TRUE(model->PreviousPage());
    EXPECT_EQ(model->GetCurrentPage(), 3);
    EXPECT_TRUE(model->PreviousPage()); // none of pages 1 and 2: page 0
    EXPECT_EQ(model->GetCurrentPage(), 0);
}

// Three moves are undone by three calls, through 7, 5 and 0. Page 5 appears twice on the way out,
// but each call still leads to a different page.
TEST_F(PlainView, GoingBackReturnsToThePageBefore) {
    ASSERT_TRUE(model->GoToPage(5));
    ASSERT_TRUE(model->GoToPage(7));
    ASSERT_TRUE(model->GoToPage(5)); // history 0, 5, 7
    EXPECT_TRUE(model->GoBack());    // to 7; 5 is already the last entry, so nothing was pushed
    EXPECT_EQ(model->GetCurrentPage(), 7);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(model->GetCurrentPage(), 5);
    EXPECT_TRUE(model->GoBack());
    EXPECT_EQ(model->GetCurrentPage(), 0);
    EXPECT_FALSE(model->CanGoBack());
    EXPECT_FALSE(model->GoBack());
    // A refresh of the same page records nothing.
    EXPECT_TRUE(model->RefreshPage());
    EXPECT_FALSE(model->CanGoBack());
}

TEST_F(PlainView, HighlightsLeadFromPageToPage) {
    // The two codes lie on pages 3 and 104, so from page 0 the highlight is ahead only. The set is
    // not deleted here: the slot takes it over.
    CBitSet* set = new CBitSet(0x3B1, 0x3B1);
    set->Add(0x10400);
    StoreInSetSlot(set, SetSlot::Highlight1);
    EXPECT_FALSE(model->PageHasHighlight());
    EXPECT_FALSE(model->HasPreviousHighlight());
    EXPECT_TRUE(model->GoToNextHighlight());
    EXPECT_EQ(model->GetCurrentPage(), 3);
    EXPECT_TRUE(model->PageHasHighlight());
    EXPECT_TRUE(model->GoToNextHighlight());
    EXPECT_EQ(model->GetCurrentPage(), 0x104);
    EXPECT_FALSE(model->HasNextHighlight());
    EXPECT_FALSE(model->GoToNextHighlight());
    EXPECT_TRUE(model->GoToPreviousHighlight());
    EXPECT_EQ(model->GetCurrentPage(), 3);
    EXPECT_FALSE(model->HasPreviousHighlight());
}

TEST_F(PlainView, CodePagesChartTheirLeadBytes) {
    struct Case {
        // The single-byte code pages fit on one page. Shift-JIS has one page for single bytes and
        // one for each of its 60 lead bytes, 81 to 9F and E0 to FC.
        int codePage, pages;
    } const cases[] = {{1252, 1}, {437, 1}, {932, 61}};
    for (const Case& c : cases) {
        model->SetCodePage(c.codePage);
        EXPECT_EQ(model->GetPageCount(), c.pages) << c.codePage;
    }
    ASSERT_TRUE(model->GoToPage(1)); // lead byte 81 of Shift-JIS
    EXPECT_EQ(model->GetFirstCodeOfPage(), 0x8140u);
    EXPECT_EQ(model->GetLastCodeOfPage(), 0x81FFu);
    // Indexes run from 0 to 60, so 61 is out of range and counts as not shown.
    EXPECT_TRUE(model->IsPageShown(60));
    EXPECT_FALSE(model->IsPageShown(61));

    // Sets hold Unicode code points even while the view charts another code page, so the model has
    // to convert before it can find the page.
    StoreInSetSlot(new CBitSet(0x4E9C, 0x4E9C), SetSlot::Highlight1); // 0x889F in Shift-JIS
    EXPECT_TRUE(model->GoToNextHighlight());
    EXPECT_EQ(model->GetFirstCodeOfPage(), 0x889Fu); // the row of lead byte 88 starts there
    EXPECT_TRUE(model->PageHasHighlight());
    EXPECT_FALSE(model->GoToPreviousHighlight());

    // A page whose only highlighted character is its last code.
    model->SetCodePage(1252);
    ASSERT_TRUE(model->GoToPage(0));
    // Catches a search that treats the last code of a page as lying outside it. The new set takes
    // the place of the one in the slot.
    StoreInSetSlot(new CBitSet(0xFF, 0xFF), SetSlot::Highlight1);
    EXPECT_EQ(model->GetLastCodeOfPage(), 0xFFu);
    EXPECT_TRUE(model->PageHasHighlight());
    model->SetCodePage(1200);
    EXPECT_EQ(model->GetPageCount(), 4352);
}

TEST_F(PlainView, PaintsAndSwitchesExcludeEachOther) {
    // The bitmap is 8.5 by 11 inches, at 1440 twips to the inch.
    CTwipBitmap bitmap(12240, 15840, 96);
    const RECT clip = {0, 0, 12240, 15840};
    // The counter is global and may already have counted skips, so only its growth is checked.
    const int skipped = g_SkippedDrawCount;
    {
        // While the claim is held, a paint is skipped and counted, and questions about a point
        // find nothing. The two questions do not add to the counter, which is why it grows by
        // exactly one.
        CPageChangeClaim claim;
        model->DrawPage(bitmap.Context(), clip);
        EXPECT_EQ(model->CodeAtPoint(POINT{6000, 6000}), kNoCodePoint);
        EXPECT_EQ(model->HitTest(POINT{6000, 6000}), nullptr);
    }
    EXPECT_EQ(g_SkippedDrawCount, skipped + 1);
    EXPECT_EQ(bitmap.DarkIn(clip), 0);
    model->DrawPage(bitmap.Context(), clip);
    EXPECT_GT(bitmap.DarkIn(clip), 1000);
    EXPECT_FALSE(g_PageDrawBusy);
    SavePageIfAsked(*model->GetPage(), Format(), L"plain-view-page-0");
    EXPECT_EQ(g_SkippedDrawCount, skipped + 1);

    // A paint that does not end: the switch gives up after 25 waits and leaves every flag clear.
    g_PageDrawBusy = true;
    const DWORD start = GetTickCount();
    EXPECT_FALSE(model->GoToPage(4));
    // The unsigned difference stays right even if the tick count wraps during the wait.
    EXPECT_GE(GetTickCount() - start, 200u);
    EXPECT_FALSE(g_PageChangeBusy);
    EXPECT_EQ(model->GetCurrentPage(), 0);
    // The flag was raised by hand, with no paint to end it. Once it is cleared, the same page
    // switch succeeds.
    EndPageDraw();
    EXPECT_TRUE(model->GoToPage(4));
}

TEST_F(PlainView, FormatSettings) {
    // Both flags are taken out first, so that the start of print layout visibly adds them and its
    // end must give back exactly this value.
    const DWORD layout =
        Format().layoutFlags & ~(LayoutFlag::PrintMarginsOnScreen | LayoutFlag::HeadersOnScreen);
    Format().layoutFlags = layout;
    model->BeginPrintLayout();
    EXPECT_EQ(Format().layoutFlags, layout | LayoutFlag::PrintMarginsOnScreen | LayoutFlag::HeadersOnScreen);
    model->EndPrintLayout();
    EXPECT_EQ(Format().layoutFlags, layout);

    // The setter returns the number it replaces, which lets the test read the value back and
    // restore it later. With 3 as the start, index 2 is page 5.
    const int old = model->SetStartingPageNumber(7);
    EXPECT_EQ(model->SetStartingPageNumber(old), 7);
    model->SetStartingPageNumber(3);
    EXPECT_EQ(model->PageIndexToNumber(2), 5);
    EXPECT_EQ(model->PageNumberToIndex(5), 2);
    model->SetStartingPageNumber(old);
    SIZE cell;
    model->GetCellSize(cell);
    EXPECT_EQ(cell.cx, 576);
    EXPECT_EQ(cell.cy, Format().cellHeight);

    // Page 40 no longer exists once the count is 20, so the model falls back to page 0.
    ASSERT_TRUE(model->GoToPage(40));
    model->SetPageCount(20);
    EXPECT_EQ(model->GetCurrentPage(), 0);

    const unsigned short base = g_HexDigitGlyphBase;
    EXPECT_FALSE(model->NeedsRelayout());
    // Flipping one bit always gives a different base, whatever the current one is, and a changed
    // base calls for a new layout.
    g_HexDigitGlyphBase = base ^ 0x100;
    EXPECT_TRUE(model->NeedsRelayout());
    // Any nonzero base will do: the first call clears it and reports the change, and the second
    // finds nothing to clear.
    g_HexDigitGlyphBase = 0xE200;
    EXPECT_TRUE(DisableHexDigitGlyphs());
    EXPECT_EQ(g_HexDigitGlyphBase, 0);
    EXPECT_FALSE(DisableHexDigitGlyphs());
    // Restores the global for the tests that follow.
    g_HexDigitGlyphBase = base;
}

TEST(BookModel, OwnedByTheProjectWithTheProgramData) {
    CChartFonts fonts;
    CBookState state(g_ResourceModule);
    fonts.HandOverTable();
    {
        CProjState project(nullptr);
        // The project receives the function that destroys the model along with the model, and
        // leaving this scope runs it.
        project.SetModel(new CBookModel(state, g_ResourceModule), DestroyBookModel);
        const CBitSet* controls = g_SetSlots.GetAt(SetSlot::Controls);
        ASSERT_NE(controls, nullptr);
        // The set made with the model holds 1F, 7F and 9F but neither 20 nor A0, the printable
        // neighbours just outside the two control ranges.
        EXPECT_TRUE(controls->Contains(0x1F));
        EXPECT_FALSE(controls->Contains(0x20));
        EXPECT_TRUE(controls->Contains(0x7F));
        EXPECT_TRUE(controls->Contains(0x9F));
        EXPECT_FALSE(controls->Contains(0xA0));
    }
    // The font table is gone, while the slot array keeps its size and only its entries are
    // emptied. The controls pointer ended with the scope above, so the slot is read afresh.
    EXPECT_EQ(g_FontTable, nullptr);
    EXPECT_EQ(g_SetSlots.GetCount(), SetSlot::Count);
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::Controls), nullptr);
}
