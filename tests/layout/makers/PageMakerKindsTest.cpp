/*
 * Checks that a page maker holds what is needed to make its page again: a page is made, then made
 * once more from the same maker, and type, codes and page number must agree. The fixture installs
 * the fonts and the module handle in globals, supplies the reference context and begins and ends
 * with an empty maker table. Pages come from MakePage directly or, once the maker is stored, from
 * GetLaidOutPage by index. In the layout test the codes and the end item that a page reached are
 * carried on, and they decide where the next page starts.
 */
#include "core/sets/SetSlots.h"
#include "layout/blocks/BlockHead.h"
#include "layout/chartpages/CombiPage.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/entries/CharEntry.h"
#include "layout/chartpages/ExternalChartPage.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/MultihanPage.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/tables/TablePage.h"
#include "layout/textpages/Listing.h"
#include "layout/textpages/TextPage.h"
#include "layout/variationpages/VariationPage.h"
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/DesktopReferenceContext.h"
#include "tests/layout/HanFonts.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/LoadedUnihan.h"
#include "tests/layout/NamesListText.h"
#include <gtest/gtest.h>
#include <functional>
#include <thread>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// Pages of every kind made on the reference context with the book's fonts.
class PageMakerKinds : public testing::Test {
protected:
    PageMakerKinds() {
        format.SetBookDefaults();
        format.SetViewFlags(ViewMode::BookStyle | ViewFlag::Combination,
                            ViewFlag::ModeMask | ViewFlag::Combination);
        format.startingPage = 1;
        CChartFonts::InstallNamesListFonts();
        // The font table is shared between threads, so its lock is held while the fonts are put
        // in; it lasts until the constructor ends.
        CCriticalSectionLock lock(g_FontTableLock.Get());
        for (FontId id :
             {FixedFont::PageNumber, FixedFont::CType, FixedFont::NameLine, FixedFont::IsoPageNumber}) {
            CFont* font = CChartFonts::LabelFont(10);
            g_FontTable->SetFont(font, id);
            // Gives back the reference from LabelFont once the table has the font.
            font->Release();
        }
        g_LayoutModule = GetModuleHandleW(nullptr);
        // Makers left by an earlier test would otherwise mix with those stored here.
        FreePageMakers();
    }
    // A names list loaded here leaves the codes it does not define in set slot 0.
    ~PageMakerKinds() override {
        // Runs before the members are destroyed, so no maker is left pointing into the list or to
        // the format.
        FreePageMakers();
        StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    }

    CChartFonts fonts;
    CDesktopReferenceContext reference;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    CBookFormat format;
};

struct Codes {
    unsigned first, last;
    bool operator==(const Codes& other) const { return first == other.first && last == other.last; }
};

// GoogleTest finds this by its name in the namespace of the type, and a failed comparison then
// prints a range such as 41..43 instead of raw bytes.
void PrintTo(const Codes& c, std::ostream* os) {
    *os << std::hex << c.first << ".." << c.last;
}

} // namespace

// The book laid out once as the layout run does it, each page from where the one before stopped; every
// page re-made from its maker is the same page and moves no maker.
TEST_F(PageMakerKinds, EveryKindRemakesItsPageFromItsRecipe) {
    LoadNamesListText(list, folder,
                      "@@@\tThe Title\n"
                      "\tA comment\n"
                      "@@\t0000\tTest Block\t00FF\n"
                      "0041\tLATIN CAPITAL LETTER A\n"
                      "0042\tLATIN CAPITAL LETTER B\n"
                      "@@\n"
                      "0043\tLATIN CAPITAL LETTER C\n"
                      "@@\t0100\tSmall Block\t012F\n"
                      "0100\tLATIN CAPITAL LETTER A WITH MACRON\n"
                      "0101\tLATIN SMALL LETTER A WITH MACRON\n"
                      "@@\t0200\tLast Block\t02FF\n",
                      true);
    // The item where the next page starts. The functions in the table below capture it by
    // reference, so each maker gets the value of the moment when it is created in the loop, not
    // the one from here.
    CItem* cursor = list->First();
    std::unique_ptr<CBlockHead> test, small;
    // Reads the block head from the item at the cursor, so it must be called while the cursor
    // stands at the start of that block. The caller's pointer owns the head, which has to stay
    // alive as long as makers refer to it.
    const auto head = [&](std::unique_ptr<CBlockHead>& made) {
        made.reset(new CBlockHead(cursor, format));
        return made.get();
    };
    const struct Kind {
        std::function<CPageMaker*()> maker;
        const std::type_info& page;
        // The codes the page really covers, which can be fewer than the maker was asked for. The
        // first chart is asked for 0000..00FF and stops at 007F, so the second goes on at 0080;
        // the table page is asked for 0000..00FF and reports 0041..0043, the codes that have
        // lines.
        Codes codes;
    } kinds[] = {
        {[&] { return new CTextPageMaker(nullptr, kNoCodePoint, 0, cursor, cursor, &format); },
         typeid(CTextPage),
         {kNoCodePoint, 0}},
        {[&] { return new CBlankPageMaker(nullptr, kNoCodePoint, kNoCodePoint, nullptr, nullptr, &format); },
         typeid(CPage),
         {kNoCodePoint, kNoCodePoint}},
        {[&] { return new CExtChartPageMaker(head(test), 0x0000, 0x00FF, nullptr, nullptr, &format); },
         typeid(CExternalChartPage),
         {0x0000, 0x007F}},
        {[&] { return new CExtChartPageMaker(test.get(), 0x0080, 0x00FF, nullptr, nullptr, &format); },
         typeid(CExternalChartPage),
         {0x0080, 0x00FF}},
        {[&] { return new CTablePageMaker(test.get(), 0x0000, 0x00FF, cursor, cursor, &format); },
         typeid(CTablePage),
         {0x41, 0x43}},
        {[&] {
             // By now the table page has moved the cursor on to Small Block, so this reads the
             // second block's head.
             const CBlockHead* block = head(small);
             return new CCombiPageMaker(block, 0x0100, 0x012F, cursor, cursor, &format);
         },
         typeid(CCombiPage),
         {0x100, 0x101}},
    };
    int index = 0;
    for (const Kind& kind : kinds) {
        CPageMaker* maker = kind.maker();
        PagePtr page(maker->MakePage(index, reference.Context()));
        EXPECT_EQ(typeid(*page), kind.page) << index;
        EXPECT_EQ((Codes{page->firstCode, page->lastCode}), kind.codes) << index;
        EXPECT_EQ(page->pageNumber, index + 1);
        // A blank page may be empty, the other kinds may not.
        EXPECT_FALSE(page->empty && kind.page != typeid(CPage)) << index;
        // Narrows the maker to what its page covered. Without this the first chart's maker would
        // still claim 0000..00FF, and the comparison of codes in the loop below would fail.
        maker->firstCode = page->firstCode;
        maker->lastCode = page->lastCode;
        // MakePage has moved endNode from the start item to the first one not on the page. The
        // blank page and the charts have no start item and leave the cursor alone, so the table
        // page still starts at the first block.
        if (maker->startNode)
            cursor = maker->endNode;
        index = StorePageMaker(maker, index);
    }
    StorePageMaker(nullptr, index);
    ASSERT_TRUE(cursor);
    // The cursor has stopped at Last Block, which gets no page here.
    EXPECT_EQ(cursor->type, ItemType::BlockStart);

    for (int i = 0; i < index; ++i) {
        const CItem* end = GetPageMaker(i)->endNode;
        PagePtr page(GetLaidOutPage(i));
        ASSERT_TRUE(page);
        EXPECT_EQ(typeid(*page), kinds[i].page) << i;
        EXPECT_EQ(page->pageNumber, i + 1);
        // Looks at all makers after each page, not just the one used, so that a change to a
        // neighbour is noticed too.
        for (int j = 0; j < index; ++j)
            EXPECT_EQ((Codes{GetPageMaker(j)->firstCode, GetPageMaker(j)->lastCode}), kinds[j].codes)
                << i << j;
        EXPECT_EQ(GetPageMaker(i)->endNode, end) << i;
    }
}

TEST_F(PageMakerKinds, AListingPageRunsOnFromItsFirstLine) {
    CHandMadeItems items({{ItemType::ListingLine, L"one"},
                          {ItemType::ListingLine, L"two"},
                          {ItemType::PageBreak, L""},
                          {ItemType::ListingLine, L"three"}});
    CListingPageMaker maker(nullptr, items.First(), nullptr, &format, 4);
    EXPECT_FALSE(maker.HasCodes());
    // The second pass begins with endNode already moved by the first and must still give the same
    // page.
    for (int pass = 0; pass < 2; ++pass) {
        PagePtr page(maker.MakePage(2, reference.Context()));
        CListingPage& listing = dynamic_cast<CListingPage&>(*page);
        EXPECT_EQ(listing.FirstLine(), 4);
        EXPECT_EQ(listing.LastLine(), 5);
        EXPECT_EQ(page->pageNumber, 3);
        EXPECT_EQ(maker.endNode, items.At(3));
    }
}

// The Han pages lay out ideographs from the Unihan data, not from the names list.
TEST_F(PageMakerKinds, HanPagesAreRemadeFromTheirCodes) {
    CLoadedUnihan unihan("U+4E00\tkIRG_GSource\tG0-523B\n"
                         "U+4E00\tkRSUnicode\t1.0\n"
                         "U+4E01\tkIRG_JSource\tJ0-437A\n"
                         "U+4E01\tkRSUnicode\t1.1\n");
    InstallHanFonts();
    const CBlockHead block(L"CJK Unified Ideographs", 22, 0x4E00, 0x4E01);
    // The start and end items are null, because this kind of page is determined by its code range
    // 4E00..4E01 alone.
    StorePageMaker(new CMultihanPageMaker(&block, 0x4E00, 0x4E01, nullptr, nullptr, &format), 0);
    for (int pass = 0; pass < 2; ++pass) {
        PagePtr page(GetLaidOutPage(0));
        ASSERT_NE(dynamic_cast<CMultihanPage*>(page.get()), nullptr);
        EXPECT_FALSE(page->empty);
        EXPECT_EQ((Codes{page->firstCode, page->lastCode}), (Codes{0x4E00, 0x4E01}));
        EXPECT_EQ(page->pageNumber, 1);
        // Compares addresses: the page refers to the caller's block head and not to a copy.
        EXPECT_EQ(page->block, &block);
    }
    EXPECT_TRUE(GetPageMaker(0)->IsChartPage());
}

// A variation summary and a page of compatibility ideographs take their entries from the cursor; the
// summary's codes are those of its entries.
TEST_F(PageMakerKinds, SummaryAndCompatibilityPagesAreRemadeFromTheirCursor) {
    LoadNamesListText(list, folder,
                      "@@\t0000\tBasic Latin\t007F\n"
                      "0030\tDIGIT ZERO\n"
                      "\t~ 0030 FE00 short diagonal stroke form\n"
                      "0041\tLATIN CAPITAL LETTER A\n"
                      "\t~ 0041 FE00 serifed form\n"
                      "@~\tStandardized Variation Sequences\n"
                      "@@\tF900\tCJK Compatibility Ideographs\tFAFF\n"
                      "F900\tCJK COMPATIBILITY IDEOGRAPH-F900\n"
                      "\t: 8C48\n"
                      "F901\tCJK COMPATIBILITY IDEOGRAPH-F901\n"
                      "\t: 66F4\n");
    CLoadedUnihan unihan("U+F900\tkIRG_KSource\tK0-6B3A\n"
                         "U+F900\tkRSUnicode\t151.3\n"
                         "U+F901\tkIRG_KSource\tK0-5E5E\n"
                         "U+F901\tkRSUnicode\t73.3\n");
    InstallHanFonts();
    format.viewFlags |= ViewFlag::VariationSummaries;
    // Registered as the layout thread does, where the report of the font list's missing entry waits
    // for the interface thread.
    std::thread([] { GetVariationFontId(L"FE00"); }).join();
    // Finds the item that the "@~" line produced, which is where the summary starts.
    CItem* summary = list->First();
    while (summary && summary->type != ItemType::Generated)
        summary = summary->next;
    ASSERT_TRUE(summary);
    const CBlockHead compatibility(L"CJK Compatibility Ideographs", 28, 0xF900, 0xFAFF);
    CItem* compatFirst = FindCodeItem(list->First(), 0xF900);
    // The variation lines for 0030 and 0041 stand before the summary's own item, so the maker also
    // gets the first item of the list.
    StorePageMaker(new CVariationPageMaker(nullptr, 0x0000, 0x007F, summary, summary, &format, list->First()),
                   0);
    StorePageMaker(new CCompatHanPageMaker(&compatibility, 0xF900, 0xFAFF, compatFirst, compatFirst, &format),
                   1);
    const struct {
        const std::type_info& page;
        Codes codes;
    } made[] = {{typeid(CVariationPage), {0x30, 0x41}}, {typeid(CCompatHanPage), {0xF900, 0xF901}}};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 2; ++i) {
            PagePtr page(GetLaidOutPage(i));
            ASSERT_TRUE(page);
            EXPECT_EQ(typeid(*page), made[i].page) << i;
            EXPECT_EQ((Codes{page->firstCode, page->lastCode}), made[i].codes) << i;
            // Stores the codes found in the first pass, as after a layout, so the second pass
            // works from the narrowed makers and has to reach the same pages.
            if (pass == 0) {
                GetPageMaker(i)->firstCode = page->firstCode;
                GetPageMaker(i)->lastCode = page->lastCode;
            }
        }
    EXPECT_EQ(GetPageMaker(1)->endNode, nullptr) << "the list ends with the compatibility page";
    CReleaseReference<CBitSet> codes(GetPageMaker(0)->GetCodeSet());
    // The range 0030..0041 spans 18 codes, but the set holds just the two that have entries in the
    // summary.
    EXPECT_EQ(codes->Count(), 2u);
    EXPECT_TRUE(codes->Contains(0x30));
    EXPECT_TRUE(codes->Contains(0x41));
}
