/*
 * Checks the statistics page that loading a names list can add to it: where it is placed, which
 * lines it has and how the counts are aligned. Each test that wants the page sets the option on
 * the list before loading, because the page is built during the load, and then compares items by
 * index. The counts live in global variables that a new list sets back to zero, so they describe
 * the latest list and have to be read before another one is made.
 */
#include "chardata/names/NamesListStats.h"
#include "tests/chardata/NamesListFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The page as it follows its opening items: the count lines, keyed by their labels.
std::vector<Record> PageFrom(const std::vector<Record>& items, size_t first, size_t count) {
    // Nothing checks the bounds, so the items must reach at least to first + count.
    return std::vector<Record>(items.begin() + first, items.begin() + first + count);
}

// Pads the count with blanks to eight places: "68" gets six in front. The count may have at most
// eight characters, since the unsigned subtraction would wrap around for a longer one. Blanks that
// belong to the label are part of the label given.
std::wstring CountLine(const std::wstring& label, const std::wstring& count) {
    return label + std::wstring(8 - count.size(), L' ') + count;
}

} // namespace

// A list with a title section gets the page at the end of that section, after a page break.
TEST(FileStatistics, AListWithATitleGetsThePageBehindItsTitleSection) {
    CNamesListLoad load;
    // Has to be set before the load, which is when the page is made.
    load.list->appendStatistics = true;
    load.Load("@@@\tThe Title\n\tA comment\n\n@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n"
              "@@\t0100\tLatin Extended-A\t017F\n0101\tLATIN SMALL LETTER A WITH MACRON\n"
              "0103\tLATIN SMALL LETTER A WITH BREVE\n");
    std::vector<Record> items = load.Items();
    // The highest index read below is 6 + 33 = 39.
    ASSERT_GT(items.size(), 40u);
    EXPECT_EQ(PageFrom(items, 0, 5),
              (std::vector<Record>{{It::Title, L"The Title"},
                                   {It::Comment, L"A comment"},
                                   {It::Break, L""},
                                   {It::Sub, L"File Statistics:"},
                                   {It::Comment, CountLine(L"Total Characters:         ", L"68")}}));
    EXPECT_EQ(items[5], (Record{It::Notice, L"(Total includes all predefined character ranges)"}));
    // The text has eight lines, the blank one included. The four name lines are the three
    // characters and one unassigned code, which is the generated line and has no line in the text.
    // The total of 68 further up is larger than 3 because of the predefined ranges.
    const std::vector<Record> counts = PageFrom(items, 6, 9);
    EXPECT_EQ(counts,
              (std::vector<Record>{{It::Comment, CountLine(L"Lines in file:                ", L"8")},
                                   {It::Comment, CountLine(L" + Generated Lines:     ", L"1")},
                                   {It::Comment, CountLine(L" + Generated Headers: ", L"0")},
                                   {It::Comment, CountLine(L"  Name lines:              ", L"4")},
                                   {It::Comment, CountLine(L"    Characters:            ", L"3")},
                                   {It::Comment, CountLine(L"    Reserved:                 ", L"0")},
                                   {It::Comment, CountLine(L"    Unassigned:             ", L"1")},
                                   {It::Comment, CountLine(L"  Secondary lines:        ", L"1")},
                                   {It::Comment, CountLine(L"    Aliases:                   ", L"0")}}));
    // Thirty count lines fill the items 6 to 35. Behind them come a notice and two lines for
    // inline annotations, and item 39 is the first block header again.
    EXPECT_EQ(items[6 + 30 - 1], (Record{It::Comment, CountLine(L"    Ignored:                   ", L"0")}));
    EXPECT_EQ(items[6 + 30], (Record{It::Notice, L"Inline annotations suppressed in this format, not part of "
                                                 L"line count:"}));
    EXPECT_EQ(items[6 + 32], (Record{It::Comment, CountLine(L"  AnnexP Notes           ", L"0")}));
    EXPECT_EQ(items[6 + 33], (Record{It::Start, L"0000"}));
    EXPECT_EQ(g_NamesListStats.items, 14) << "the page is not counted";
}

// A list without a title gets a page of its own in front of its first block, named by the file.
TEST(FileStatistics, AListWithoutATitleGetsAPageOfItsOwn) {
    for (bool iso : {false, true}) {
        CNamesListLoad load;
        load.list->appendStatistics = true;
        load.list->iso = iso;
        load.Load("@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n", L"Small.lst");
        std::vector<Record> items = load.Items();
        EXPECT_EQ(PageFrom(items, 0, 4),
                  (std::vector<Record>{{It::Notice, L"Press PgDn to view the next page in the file"},
                                       {It::Notice, L" "},
                                       {It::Sub, L"Small.lst"},
                                       {It::Title, L"File Statistics"}}));
        // Four opening items and 35 others: the total, its notice, 30 counts, and the annotation
        // notice with its two lines. ISO style drops those last three, which leaves 32.
        size_t page = iso ? 4 + 32 : 4 + 35;
        ASSERT_GT(items.size(), page);
        EXPECT_EQ(items[page], (Record{It::Start, L"0000"}))
            << (iso ? "ISO style leaves out the inline annotations" : "");
    }
}

// With no block header to stand in front of, the page closes the list.
TEST(FileStatistics, AListOfATitleSectionOnlyGetsThePageAtItsEnd) {
    CNamesListLoad load;
    load.list->appendStatistics = true;
    load.Load("@@@\tThe Title\n\tA comment\n");
    std::vector<Record> items = load.Items();
    // The two title items, the page break and the subhead, then the same 35 lines as on the other
    // pages.
    ASSERT_EQ(items.size(), 2u + 2 + 35);
    EXPECT_EQ(items[2], (Record{It::Break, L""}));
    EXPECT_EQ(items.back(), (Record{It::Comment, CountLine(L"  AnnexP Notes           ", L"0")}));
}

// 1,234,567 takes nine places, more than the eight that shorter counts are padded to, so it
// follows the label with no blank and is not cut.
TEST(FileStatistics, CountsRightAlignedWithGroupedThousands) {
    CNamelist list;
    CItem* last = AppendCountComment(L"Label:", list.Head(), 1234567);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(std::wstring(last->Text()), L"Label:1,234,567");
}

// Each new list starts from zero, the layout timings included.
TEST(FileStatistics, ANewListStartsTheCountsAgain) {
    {
        // The inner scope destroys the loaded list before the next one is made.
        CNamesListLoad load;
        load.Load("@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n");
        EXPECT_EQ(g_NamesListStats.characters, 1);
    }
    // Set after the first list is gone, so that only the making of the next list can bring it back
    // to zero.
    g_LayoutTimings.pagesLaidOut = 12;
    CNamelist next;
    EXPECT_EQ(g_NamesListStats.characters, 0);
    EXPECT_EQ(g_NamesListStats.linesInFile, 0);
    EXPECT_EQ(g_LayoutTimings.pagesLaidOut, 0);
}
