/*
 * Exercises the lookups that lead from a code, a block or a set of codes to a page of the book,
 * and the making of one character's entry. The fixture fills the global tables of block heads and
 * page makers by hand, so no layout run is needed, and ends both with a null entry. The lookups
 * read these tables instead of getting them as arguments, so the tables must be complete before a
 * test starts and be cleared after it. The last test stands apart and makes a title page straight
 * from a names list.
 */
#include "core/base/Except.h"
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetSlots.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/entries/CharEntryGenerated.h"
#include "layout/entries/CharEntryIdeograph.h"
#include "layout/entries/CharEntryItem.h"
#include "layout/format/BookFormat.h"
#include "layout/makers/CharEntryOfCode.h"
#include "layout/makers/PageLookups.h"
#include "layout/makers/PagedCodes.h"
#include "layout/makers/TitlePage.h"
#include "layout/pages/Page.h"
#include "layout/textpages/TextPage.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/DesktopReferenceContext.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/PageTableLockHolder.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr RECT kColumn = {1000, 1000, 5000, 8000};
// PageOrThrows gives this in place of a page when the lookup throws, so that a failure can stand
// in a table of expected values.
constexpr int kThrows = -1;

// A summary page over the entries from its start node up to its end node.
class CSummaryMaker : public CPageMaker {
public:
    using CPageMaker::CPageMaker;
    bool IsSummaryPage() const override { return true; }
};

// The tables of a small book: a title page, a blank page, block A 0000..007F (a chart, then two
// names-list pages), a blank page, block B 0370..03FF (a chart, a names-list page, then a summary of
// two of its entries) and block C 0400..04FF without pages. Ideographs are defined by the list, but no
// page shows them (a hidden range), and no page shows Hangul syllables.
class BookTables : public testing::Test {
protected:
    BookTables() {
        LoadNamesListText(list, folder,
                          "@@\t0000\tBlock A\t007F\n"
                          "0041\tLATIN CAPITAL LETTER A\n"
                          "0042\tLATIN CAPITAL LETTER B\n"
                          "0061\tLATIN SMALL LETTER A\n"
                          "@@\t0370\tBlock B\t03FF\n"
                          "0391\tGREEK CAPITAL LETTER ALPHA\n"
                          "03B1\tGREEK SMALL LETTER ALPHA\n"
                          "@@\t0400\tBlock C\t04FF\n");
        // Takes the place of the set that loading the list left behind. With an empty set the
        // ideographs count as defined, although the text above has no line for them.
        StoreInSetSlot(new CBitSet(), SetSlot::NotInNamesList);
        format.SetBookDefaults();
        // This choice is global, so the destructor goes back to the built-in blocks.
        SetBlockHeadSource(BlockHeadSource::NamesList);
        const wchar_t* names[] = {L"Block A", L"Block B", L"Block C"};
        const unsigned ranges[][2] = {{0x0000, 0x007F}, {0x0370, 0x03FF}, {0x0400, 0x04FF}};
        for (int i = 0; i < 3; ++i)
            StoreBlockHead(new CBlockHead(names[i], int(wcslen(names[i])), ranges[i][0], ranges[i][1]), i);
        StoreBlockHead(nullptr, 3);
        a = GetBlockHead(0);
        b = GetBlockHead(1);
        CItem* item0391 = Item(0x391);
        // The position in this array becomes the page index used in the tests: 0 title, 1 blank, 2
        // chart of A, 3 and 4 names list of A, 5 blank, 6 chart of B, 7 names list of B, 8
        // summary. The end item is the first one no longer on the page, so neighbours share it:
        // the item of 0042 ends page 3 and starts page 4. The code ranges join without a gap,
        // 0000..0041 and 0042..007F, and so also cover codes that have no line.
        CPageMaker* makers[] = {
            new CTextPageMaker(nullptr, kNoCodePoint, 0, list->First(), list->First(), &format),
            new CBlankPageMaker(nullptr, kNoCodePoint, kNoCodePoint, nullptr, nullptr, &format),
            new CExtChartPageMaker(a, 0x0000, 0x007F, nullptr, nullptr, &format),
            new CTablePageMaker(a, 0x0000, 0x0041, Item(0x41), Item(0x42), &format),
            new CTablePageMaker(a, 0x0042, 0x007F, Item(0x42), item0391, &format),
            new CBlankPageMaker(nullptr, kNoCodePoint, kNoCodePoint, nullptr, nullptr, &format),
            new CExtChartPageMaker(b, 0x0370, 0x03FF, nullptr, nullptr, &format),
            new CTablePageMaker(b, 0x0370, 0x03FF, item0391, nullptr, &format),
            new CSummaryMaker(b, 0x0370, 0x03FF, summary.First(), nullptr, &format),
        };
        int index = 0;
        // StorePageMaker returns the index after the one it filled, so the loop leaves index at 9,
        // where the null entry goes.
        for (CPageMaker* maker : makers)
            index = StorePageMaker(maker, index);
        StorePageMaker(nullptr, index);
    }
    // The makers point to items of list and summary and to format. Those members are destroyed
    // after this body has run, so the makers are freed here while their targets still exist.
    ~BookTables() override {
        FreePageMakers();
        SetBlockHeadSource(BlockHeadSource::Builtin);
        StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    }

    CItem* Item(unsigned code) const { return FindCodeItem(list->First(), code); }

    // Checks the message of the exception too, so a lookup that fails for some other reason is
    // reported instead of passing as the expected failure.
    static int PageOrThrows(const std::function<int()>& lookup) {
        try {
            return lookup();
        } catch (const CExcept& e) {
            EXPECT_EQ(e.MessageId(), IDS_CHARACTER_NOT_ON_ANY_PAGE);
            return kThrows;
        }
    }

    // The copied text of the entry, or "sound" when the lookup fails with a sound.
    static std::wstring Entry(unsigned code) {
        try {
            std::unique_ptr<CCharEntry> entry(MakeCharEntry(code, kColumn));
            wchar_t text[200];
            entry->CopyText(text, 200);
            return text;
        } catch (const CExceptSound&) {
            return L"sound";
        }
    }

    CChartFonts fonts;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    CBookFormat format;
    CHandMadeItems summary{
        {ItemType::CharCode, L"0391"}, {ItemType::Comment, L"a sequence"}, {ItemType::CharCode, L"03B1"}};
    const CBlockHead* a;
    const CBlockHead* b;
};

} // namespace

TEST_F(BookTables, CodeLookupsFindTheirPage) {
    // FindPageContaining searches forward and counts the page it starts from. 0041 is on chart 2
    // and on names-list page 3, so the search from 0 gives 2, from 3 gives 3, and from 4 throws.
    const struct {
        const char* what;
        // Held as a function so that the call runs inside PageOrThrows and not while the table is
        // being built. The rows that need a or b capture this.
        std::function<int()> lookup;
        // An index into the fixture's makers in most rows, and a block index in the
        // GetBlockIndexOfPage rows. The Index view and charset rows number pages by the code
        // itself: 0x4E01 gives its high byte 0x4E, 0x8140 with the first lead byte gives 1, and
        // 0x80FF before it gives 0.
        int page;
    } cases[] = {
        {"containing A from 0", [] { return FindPageContaining(0, 0x41); }, 2},
        {"containing A after the chart", [] { return FindPageContaining(3, 0x41); }, 3},
        {"containing A past its page", [] { return FindPageContaining(4, 0x41); }, kThrows},
        {"containing a code no page shows", [] { return FindPageContaining(0, 0x100); }, kThrows},
        {"first page of A", [] { return FindPageForCode(0x41, 1200, CodeLookupMode::FirstPage); }, 2},
        {"names-list page of A", [] { return FindPageForCode(0x41, 1200, CodeLookupMode::NamesListPage); },
         3},
        {"names-list page of 007F", [] { return FindPageForCode(0x7F, 1200, CodeLookupMode::NamesListPage); },
         4},
        {"names-list page of Greek",
         [] { return FindPageForCode(0x395, 1200, CodeLookupMode::NamesListPage); }, 7},
        {"a code of no page", [] { return FindPageForCode(0x100, 1200, CodeLookupMode::NamesListPage); },
         kThrows},
        {"Index view chart", [] { return FindPageForCode(0x4E01, 1200, CodeLookupMode::IndexView); }, 0x4E},
        {"Index view single byte", [] { return FindPageForCode(0xE9, 1252, CodeLookupMode::IndexView); }, 0},
        {"Shift-JIS lead byte 0x81", [] { return FindCharsetChartPage(932, 0x8140); }, 1},
        {"Shift-JIS before its first lead byte", [] { return FindCharsetChartPage(932, 0x80FF); }, 0},
        {"from a chart to a code on it", [] { return FindPageForCodeFrom(2, 0x7F); }, 2},
        {"from a names-list page to a code after it", [] { return FindPageForCodeFrom(3, 0x50); }, 4},
        {"from a chart to a code on it before the next page's end",
         [] { return FindPageForCodeFrom(6, 0x3B1); }, 6},
        {"from a chart to a code between blocks", [] { return FindPageForCodeFrom(2, 0x200); }, 5},
        {"from a chart to a code past the book", [] { return FindPageForCodeFrom(6, 0x500); }, kThrows},
        {"from a page beyond the code", [] { return FindPageForCodeFrom(6, 0x41); }, kThrows},
        {"from past the table", [] { return FindPageForCodeFrom(20, 0x41); }, kThrows},
        {"page of block A", [this] { return FindPageOfBlock(a); }, 2},
        {"page of block B", [this] { return FindPageOfBlock(b); }, 6},
        {"page of block C", [] { return FindPageOfBlock(GetBlockHead(2)); }, kNoPage},
        {"block of a names-list page", [] { return GetBlockIndexOfPage(4); }, 0},
        {"block of a summary", [] { return GetBlockIndexOfPage(8); }, 1},
        {"block of a title page", [] { return GetBlockIndexOfPage(0); }, kNoBlockIndex},
        {"block past the table", [] { return GetBlockIndexOfPage(9); }, kNoBlockIndex},
    };
    // In the FindPageForCodeFrom rows the search stays on a page that covers the code and
    // otherwise goes forward. Page 3 ends at 0041, so 0050 leads to page 4, while 0041 asked from
    // page 6 throws. 0200 lies between blocks A and B and gives page 5, the one before the chart
    // that begins at 0370.
    for (const auto& c : cases)
        EXPECT_EQ(PageOrThrows(c.lookup), c.page) << c.what;

    // For block A the end is 6, the chart of block B, so the blank page 5 between the two falls
    // into A's range.
    const struct {
        int block;
        bool plain;
        int first, end;
    } ranges[] = {
        {0, false, 2, 6},             // up to the next block's first page
        {1, false, 6, 7},             // the next block has no page: up to the page of the block's end
        {2, false, kNoPage, kNoPage}, // no page
        {0, true, 0, 1},              // the built-in "CO Controls" 0000..001F
    };
    for (const auto& r : ranges) {
        int first = 0, end = 0;
        GetBlockPageRange(r.block, r.plain, 9, first, end);
        EXPECT_EQ(first, r.first) << r.block << r.plain;
        EXPECT_EQ(end, r.end) << r.block << r.plain;
    }
}

TEST_F(BookTables, HighlightedCodesAreFoundOnTheirPagesAndSummariesByTheirEntries) {
    CReleaseReference<CBitSet> paged(CollectPagedCodes());
    ASSERT_TRUE(paged.Get());
    // Pages 2 to 4 cover 0000..007F, which is 0x80 codes, and pages 6 to 8 cover 0370..03FF, which
    // is 0x90. Codes shown on several pages count once, and the title and blank pages add none.
    EXPECT_EQ(paged->Count(), 0x80u + 0x90u);
    EXPECT_TRUE(paged->Contains(0x3FF));
    EXPECT_FALSE(paged->Contains(0x100));

    const struct {
        unsigned code;
        // Both searches leave out the page they start from: for 0041, from page 2 the next is 3,
        // and from page 3 the previous is 2. Starting at 9, one past the last page, is allowed and
        // finds page 3 going back.
        int from, next, previous;
    } cases[] = {
        {0x41, 0, 2, kNoPage}, {0x41, 2, 3, kNoPage},  {0x41, 3, kNoPage, 2}, {0x41, 9, kNoPage, 3},
        {0x3B1, 7, 8, 6},      {0x3A0, 7, kNoPage, 6}, // in the summary's range, not among its entries
    };
    for (const auto& c : cases) {
        // A set of the single code, given as the first and last code of a range.
        CReleaseReference<CBitSet> set(new CBitSet(c.code, c.code));
        EXPECT_EQ(NextPageMeetingSet(c.from, set.Get()), c.next) << std::hex << c.code << " " << c.from;
        EXPECT_EQ(PreviousPageMeetingSet(c.from, set.Get()), c.previous)
            << std::hex << c.code << " " << c.from;
    }
    // The title page has no codes that could meet a set, and a null set is met by no page.
    EXPECT_FALSE(PageMakerMeetsSet(*GetPageMaker(0), paged.Get()));
    EXPECT_FALSE(PageMakerMeetsSet(*GetPageMaker(2), nullptr));

    // While the holder keeps the page table locked, the lookups come back with an empty answer.
    // The same calls have an answer otherwise: block A starts at page 2, and page 3 belongs to
    // block 0.
    CPageTableLockHolder holder;
    EXPECT_EQ(CollectPagedCodes(), nullptr);
    EXPECT_EQ(FindPageOfBlock(a), kNoPage);
    EXPECT_EQ(GetBlockIndexOfPage(3), kNoBlockIndex);
}

TEST_F(BookTables, CharEntriesComeFromTheNamesListPageOrTheRuleAndFailWithASound) {
    // 0043 lies in the range 0042..007F of page 4 but has no line in the list, so finding its page
    // is not enough. The two codes without a page succeed because their names follow from a rule:
    // the code 4E00 is part of its name, and AC00 is the first Hangul syllable, GA.
    const struct {
        unsigned code;
        const wchar_t* text;
    } cases[] = {
        {0x41, L"U+0041 LATIN CAPITAL LETTER A"}, // shown first on the chart: found from the page after it
        {0x61, L"U+0061 LATIN SMALL LETTER A"},
        {0x3B1, L"U+03B1 GREEK SMALL LETTER ALPHA"},
        {0x43, L"sound"},  // on a page, not in the names list
        {0x100, L"sound"}, // on no page
        // No page shows them: made from page 0.
        {0x4E00, L"U+4E00 CJK UNIFIED IDEOGRAPH-4E00"},
        {0xAC00, L"U+AC00 HANGUL SYLLABLE GA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Entry(c.code), c.text) << std::hex << c.code;
    // The text does not tell which class made it, so the class is checked separately.
    std::unique_ptr<CCharEntry> ideograph(MakeCharEntry(0x4E00, kColumn));
    EXPECT_NE(dynamic_cast<CCharEntryIdeograph*>(ideograph.get()), nullptr);

    // Ideographs the names list does not define get no entry; without pages nothing does.
    CBitSet* undefined = new CBitSet(0x4E00, 0x9FFF);
    StoreInSetSlot(undefined, SetSlot::NotInNamesList);
    EXPECT_EQ(Entry(0x4E00), L"sound");
    // This takes away page 0, from which the entries with names by rule were made, so the syllable
    // that worked above now fails. The destructor calls the function once more, so it must accept
    // an empty table.
    FreePageMakers();
    EXPECT_EQ(Entry(0xAC00), L"sound");
    EXPECT_EQ(Entry(0x41), L"sound");
}

TEST_F(BookTables, EntriesAreMadeInTheBookStyleAndTheFormatComesBackExactly) {
    format.SetViewFlags(ViewMode::IsoStyle, ViewFlag::ModeMask);
    // Bits that switching the ISO style on clears, set again afterwards by the user.
    format.layoutFlags |=
        LayoutFlag::ChapterInPageNumber | LayoutFlag::ColumnDividers | LayoutFlag::LastDividerMatchesColumn;
    format.displayFlags |= DisplayFlag::Frames10;
    // Switching back to the ISO style would clear the bits just set, so these checks pass when the
    // saved words are put back, not when the style is merely switched twice.
    const DWORD view = format.viewFlags, layout = format.layoutFlags, display = format.displayFlags;
    // The codes take different ways through MakeCharEntry: 0041 gets its entry from the list and
    // 4E00 by rule, while 0043 fails on a page and 0100 without one. The format has to be restored
    // on the failing ways as well.
    for (unsigned code : {0x41u, 0x43u, 0x4E00u, 0x100u}) {
        Entry(code);
        EXPECT_EQ(format.viewFlags, view) << std::hex << code;
        EXPECT_EQ(format.layoutFlags, layout) << std::hex << code;
        EXPECT_EQ(format.displayFlags, display) << std::hex << code;
    }
}

TEST(TitlePage, TheFirstTitleBeforeABlockMakesTheTitlePage) {
    CChartFonts fonts;
    CDesktopReferenceContext reference;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    LoadNamesListText(list, folder,
                      "@@@\tThe Title\n"
                      "\tA comment\n"
                      "@@\t0000\tBlock A\t007F\n"
                      "0041\tLATIN CAPITAL LETTER A\n",
                      true);
    CBookFormat format;
    format.SetBookDefaults();
    format.startingPage = 7;
    const CBlockHead block(L"Block A", 7, 0, 0x7F);
    PagePtr page(MakeTitlePage(list->First(), &format, &block));
    ASSERT_TRUE(page);
    EXPECT_NE(dynamic_cast<CTextPage*>(page.get()), nullptr);
    // The title page comes first, so it bears the starting page number unchanged.
    EXPECT_EQ(page->pageNumber, 7);
    EXPECT_FALSE(page->empty);
    CItem* blockStart = list->First();
    // Goes past the title and its comment to the item where the block begins. Started from there,
    // no title comes before a block, and no page is made.
    while (blockStart && blockStart->type != ItemType::BlockStart)
        blockStart = blockStart->next;
    ASSERT_TRUE(blockStart);
    EXPECT_EQ(MakeTitlePage(blockStart, &format, &block), nullptr);
    EXPECT_EQ(MakeTitlePage(nullptr, &format, nullptr), nullptr);
}
