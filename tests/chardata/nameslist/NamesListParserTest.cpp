/*
 * Feeds short names lists, written as string literals, to the parser through CNamesListLoad and
 * compares the stored items, the reports with their line numbers and the counters with what is
 * expected. A test sets its options on load.list and scripts its answers with Answer before it
 * calls Load, then reads Items, Reports or ReportIds. The counters in g_NamesListStats and the
 * sets in g_SetSlots are global, so they are read right after the load they belong to. Many tests
 * append lines to kBasicLatin; its two lines make the first appended line number 3 and the first
 * further item number 5, counted from zero.
 */
#include "chardata/names/NamesListStats.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "tests/chardata/NamesListFixture.h"
#include "tests/chardata/NamesListTestTexts.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string kBasicLatin = "@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n";

// Must stay in step with kBasicLatin: the block header line gives three items and the code line
// two. Several tests subtract this count as a literal 5, so a change here has to reach them too.
std::vector<Record> BasicLatinItems() {
    return {{It::Start, L"0000"},
            {It::Name, L"Basic Latin"},
            {It::End, L"007F"},
            {It::Code, L"0041"},
            {It::Char, L"LATIN CAPITAL LETTER A"}};
}

// Takes its first list by value and extends that copy, so a list shared between cases, such as
// head in the gap test, is unchanged after nested calls.
std::vector<Record> Join(std::vector<Record> items, const std::vector<Record>& more) {
    items.insert(items.end(), more.begin(), more.end());
    return items;
}

} // namespace

// Codes must strictly ascend, so a repeated 0041 is reported just like 0041 after 0042. A block
// must end above its start, so 0100 to 0100 is refused as well. A new block that starts at 0070
// overlaps one that ends at 00FF; if 0080 has already been listed, its start also lies below the
// last code, and the same line brings two reports.
TEST(NamesListParser, OrderAndBlockErrorsAreReportedAtTheirLines) {
    const struct {
        const char* text;
        // The order matters: the reports are compared as a sequence of message and line number,
        // counted from 1, and two reports of one line stand in the order in which they are raised.
        std::vector<ReportSeen> reports;
    } cases[] = {
        {"@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n0041\tLATIN CAPITAL LETTER A\n",
         {{IDS_NOT_SEQUENTIAL, 3}}},
        {"@@\t0000\tBasic Latin\t007F\n0042\tLATIN CAPITAL LETTER B\n0041\tLATIN CAPITAL LETTER A\n",
         {{IDS_NOT_SEQUENTIAL, 3}}},
        {"@@\t0000\tBasic Latin\t007F\n0080\tPADDING CHARACTER\n", {{IDS_OUTSIDE_BLOCK_ENDING, 2}}},
        {"0041\tLATIN CAPITAL LETTER A\n", {{IDS_OUTSIDE_BLOCK_ENDING, 1}}},
        {"@@\t0100\tBackwards\t00FF\n", {{IDS_BLOCK_ENDS_BEFORE_START, 1}}},
        {"@@\t0100\tSame\t0100\n", {{IDS_BLOCK_ENDS_BEFORE_START, 1}}},
        {"@@\t0000\tBasic Latin\t007F\n@@\t0070\tLatin-1\t00FF\n", {{IDS_BLOCKS_OVERLAP, 2}}},
        {"@@\t0000\tBasic Latin\t00FF\n0080\tPADDING CHARACTER\n@@\t0070\tLatin-1\t00FF\n",
         {{IDS_OUTSIDE_BLOCK_STARTING, 3}, {IDS_BLOCKS_OVERLAP, 3}}},
        {"@@\t0000\tBasic Latin\n", {{IDS_INCOMPLETE_BLOCK_HEADER, 1}}},
        {"@@\t0000\t\t007F\n", {{IDS_EMPTY_BLOCK_HEADER, 1}}},
        {"@@\t0000\tBasic Latin\t007F\n@@\t0080\tLatin-1 Supplement\t00FF\n0041\tLATIN CAPITAL LETTER A\n",
         {{IDS_OUTSIDE_BLOCK_ENDING, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CNamesListLoad load;
        // The number of answers comes from the expected reports, so a new case needs no count of
        // its own.
        load.Answer(static_cast<int>(c.reports.size()));
        load.Load(c.text);
        EXPECT_EQ(load.Reports(), c.reports);
    }
}

// The block header becomes the items Start, Name and End, and each entry a Code and a Char item. A
// reserved entry is stored in the same two items as a named one, and only the set of defined codes
// tells them apart.
TEST(NamesListParser, AnEntryIsACodeItemAndANameItem) {
    CNamesListLoad load;
    load.Load(kBasicLatin + "@@\t0370\tGreek and Coptic\t03FF\n0378\t<reserved>\n");
    EXPECT_EQ(load.Items(), Join(BasicLatinItems(), {{It::Start, L"0370"},
                                                     {It::Name, L"Greek and Coptic"},
                                                     {It::End, L"03FF"},
                                                     {It::Code, L"0378"},
                                                     {It::Char, L"<reserved>"}}));
    EXPECT_TRUE(load.list->defined->Contains(0x41));
    EXPECT_FALSE(load.list->defined->Contains(0x378)) << "a reserved entry defines nothing";
    EXPECT_EQ(load.list->Head()->type, ItemType::LoadedHead);
    // The slot is filled by the load: 0042 lies inside the block but has no line, so it is in the
    // set, while the listed 0041 is not.
    EXPECT_TRUE(g_SetSlots.GetAt(SetSlot::NotInNamesList)->Contains(0x42));
    EXPECT_FALSE(g_SetSlots.GetAt(SetSlot::NotInNamesList)->Contains(0x41));
}

// A code line whose TAB is missing loses only the character that stands in its place, so that its
// name still counts; a code line that ends after the code is a reserved entry.
TEST(NamesListParser, ACodeLineWithoutItsTabKeepsItsName) {
    CNamesListLoad load;
    load.Answer(2);
    load.Load("@@\t0000\tBasic Latin\t007F\n0041 LATIN CAPITAL LETTER A\n0042\n");
    EXPECT_EQ(load.Reports(), (std::vector<ReportSeen>{{IDS_TAB_EXPECTED, 2}, {IDS_TAB_EXPECTED, 3}}));
    // The blank after 0041 stands where the TAB should be and is given up, so the items equal
    // those of a correct line. 0042 has nothing after its code and gets the reserved text instead.
    EXPECT_EQ(load.Items(), Join(BasicLatinItems(), {{It::Code, L"0042"}, {It::Char, L"<reserved>"}}));
    EXPECT_EQ(g_NamesListStats.characters, 1);
    EXPECT_EQ(g_NamesListStats.reserved, 1);
}

// Six digits reach beyond the code space: such a code is reported and its line dropped, whatever
// the user answers, and no set ever holds it. Taken as the previous code, it would make every later
// code out of order and account the whole code space unassigned.
TEST(NamesListParser, ACodeBeyondTheCodeSpaceNeverReachesASet) {
    for (int answer : {IDRETRY, IDIGNORE}) {
        CNamesListLoad load(DiagnosticFlag::UnassignedDefined);
        load.Answer(1, answer);
        load.Load("@@\tE0000\tTags\tE007F\nE0001\tLANGUAGE TAG\n110000\tBEYOND THE CODE SPACE\n"
                  "E0020\tTAG SPACE\n");
        EXPECT_EQ(load.Reports(), (std::vector<ReportSeen>{{IDS_OUTSIDE_BLOCK_ENDING, 3}}));
        for (const Record& item : load.Items())
            EXPECT_NE(item.text, L"110000");
        EXPECT_EQ(g_NamesListStats.ignoredLines, 1);
        // E0001 and E0020 are counted, the dropped line is not.
        EXPECT_EQ(g_NamesListStats.characters, 2);
    }
}

// A single missing code between two entries gets a generated reserved entry, unless
// suppressReservedLines is set, a header stands just before the gap in a list not in ISO style, or
// the gap lies below 0100 or is too wide.
TEST(NamesListParser, GapsBetweenEntriesGetReservedEntries) {
    const std::string latinA = "@@\t0100\tLatin Extended-A\t017F\n0101\tLATIN SMALL LETTER A WITH MACRON\n";
    const std::vector<Record> head = {{It::Start, L"0100"},
                                      {It::Name, L"Latin Extended-A"},
                                      {It::End, L"017F"},
                                      {It::Code, L"0101"},
                                      {It::Char, L"LATIN SMALL LETTER A WITH MACRON"}};
    const std::vector<Record> breve = {{It::Code, L"0103"}, {It::Char, L"LATIN SMALL LETTER A WITH BREVE"}};
    const std::vector<Record> gap = {{It::Code, L"0102"}, {It::Char, L"<reserved>"}};
    const std::vector<Record> subhead = {{It::Sub, L"Breve"}};
    const std::string breveLine = "0103\tLATIN SMALL LETTER A WITH BREVE\n";
    {
        CNamesListLoad load;
        load.Load(latinA + breveLine);
        EXPECT_EQ(load.Items(), Join(Join(head, gap), breve));
        EXPECT_EQ(g_NamesListStats.generatedLines, 1);
        EXPECT_EQ(g_NamesListStats.nameLines, 3);
        // Three items for the block header and two for each of the two code lines of the text make
        // 7; the generated pair for 0102 is stored but not in this sum.
        EXPECT_EQ(g_NamesListStats.items, 7) << "generated entries are not items of the file";
    }
    {
        CNamesListLoad load;
        load.list->suppressReservedLines = true;
        load.Load(latinA + breveLine);
        EXPECT_EQ(load.Items(), Join(head, breve));
        EXPECT_EQ(g_NamesListStats.generatedLines, 0);
    }
    {
        SCOPED_TRACE("right after a header");
        // With a subheader between 0101 and 0103, the entry for 0102 appears only in ISO style,
        // and there it follows the subheader.
        for (bool iso : {false, true}) {
            CNamesListLoad load;
            load.list->iso = iso;
            load.Load(latinA + "@\t\tBreve\n" + breveLine);
            std::vector<Record> items = load.Items();
            // In ISO style the rest of the block gets entries too.
            std::vector<Record> expected =
                iso ? Join(Join(Join(head, subhead), gap), breve) : Join(Join(head, subhead), breve);
            // This has to stop the test when the list is too short, because the next line forms an
            // iterator expected.size() items into it, which must not pass the end.
            ASSERT_GE(items.size(), expected.size());
            EXPECT_EQ(std::vector<Record>(items.begin(), items.begin() + expected.size()), expected);
            // In ISO style the codes after 0103 up to the block end 017F are filled too: 0x17F -
            // 0x103 = 124 codes with two items each, 248 more items.
            EXPECT_EQ(items.size(), expected.size() + (iso ? 2 * (0x17F - 0x103) : 0));
        }
    }
    {
        SCOPED_TRACE("below 0100 and beyond 513 code points");
        CNamesListLoad load;
        // 0042 is missing in the first block, and 0101 to 0302 in the second, which is 0x202 = 514
        // codes, one above the 513 named in the trace. Neither gap gets an entry.
        load.Load("@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n0043\tLATIN CAPITAL LETTER C\n"
                  "@@\t0100\tWide\t04FF\n0100\tLATIN CAPITAL LETTER A WITH MACRON\n"
                  "0303\tCOMBINING TILDE\n");
        EXPECT_EQ(g_NamesListStats.generatedLines, 0);
    }
}

// An old style cross reference, with the name first and the code last in parentheses, is stored in
// the same form as a new one. A cross reference right after a sidebar becomes a Bare item, not an
// Xref. The file comment and the empty line leave no item and show up only in the counters.
TEST(NamesListParser, EachSecondaryLineKindIsStoredAsItsItem) {
    CNamesListLoad load;
    load.Load(kBasicLatin + "\t= latin letter a\n"
                            "\t% LATIN LETTER A\n"
                            "\t* first letter\n"
                            "\tx 0061 latin small letter a\n"
                            "\tx (latin small letter b - 0062)\n"
                            "\t# <font> 0061\n"
                            "\t: 0061 0301\n"
                            "\t~ 0041 FE00 variant form\n"
                            "\tsome other comment\n"
                            ";; a sidebar\n"
                            "\tx 0062 latin small letter b\n"
                            "; a comment of the file\n"
                            "\n");
    const std::wstring a = Reference(L"0061", Quoted(L'a'));
    // This text is expected twice: at the variation line itself and again in the summary that ends
    // the block, so both places must format it alike.
    const std::wstring variation = L"\u2053 " + Glyphs(L"0041") + L" " + Glyphs(L"FE00") + L"\u00A0" +
                                   Quoted(L'A') + L"\u00A0 variant form";
    EXPECT_EQ(load.Items(),
              Join(BasicLatinItems(),
                   {{It::Alias, L"= latin letter a"},
                    {It::Alias, L"\u203B LATIN LETTER A"},
                    {It::Comment, L"\u2022 first letter"},
                    {It::Xref, L"\u2192 " + a + L" latin small letter a"},
                    {It::Xref, L"\u2192 " + Reference(L"0062", Quoted(L'b')) + L" latin small letter b"},
                    {It::Compat, L"\u2248 <font> " + a},
                    {It::Canon, L"\u2261 " + a + L" " + Reference(L"0301", L"\u0301")},
                    {It::Variation, variation},
                    {It::Comment, L"some other comment"},
                    {It::Sidebar, L"a sidebar"},
                    {It::Bare, L"\u2192 " + Reference(L"0062", Quoted(L'b')) + L" latin small letter b"},
                    // The block ends with the summary of its variation sequences.
                    {It::Generated, L"Standardized Variation Sequences"},
                    {It::Code, L"0041"},
                    {It::Char, L"LATIN CAPITAL LETTER A"},
                    {It::Variation, variation}}));
    EXPECT_TRUE(load.Reports().empty());
    const NamesListStats& stats = g_NamesListStats;
    // These are the ten lines that begin with a TAB, the cross reference after the sidebar among
    // them; the sidebar line has its own counter.
    EXPECT_EQ(stats.secondaryLines, 10);
    EXPECT_EQ(stats.aliases, 1);
    EXPECT_EQ(stats.formalAliases, 1);
    EXPECT_EQ(stats.comments, 2);
    EXPECT_EQ(stats.crossRefs, 2);
    EXPECT_EQ(stats.bareCrossRefs, 1);
    EXPECT_EQ(stats.compatibilityDecompositions, 1);
    EXPECT_EQ(stats.canonicalDecompositions, 1);
    EXPECT_EQ(stats.variationLines, 1);
    EXPECT_EQ(stats.sidebarLines, 1);
    EXPECT_EQ(stats.emptyLines, 1);
    EXPECT_EQ(stats.ignoredLines, 1);
    EXPECT_EQ(stats.specialLines, 3);
    EXPECT_EQ(stats.generatedHeaders, 1);
    // Five items come from the header and the entry, eleven from the lines below it and four from
    // the generated summary. Unlike the reserved entries that fill gaps, the summary's items are
    // counted.
    EXPECT_EQ(stats.items, 5 + 11 + 4);
    // One for each of the three cross references, one for the compatibility decomposition and two
    // for 0061 0301 make 6; the two codes of the variation line are not in the sum.
    EXPECT_EQ(stats.codeReferences, 6);
    EXPECT_TRUE(g_SetSlots.GetAt(SetSlot::VariationBases)->Contains(0x41));
}

// Lines that fail their check are reported; an alias is kept all the same, a decomposition or
// cross reference is dropped.
TEST(NamesListParser, SecondaryLinesThatFailTheirCheck) {
    const struct {
        const char* lines;
        std::vector<int> reports;
        bool stored;
        // This default reads stored, so it has to be declared after it: members are initialised in
        // the order of their declaration. The line that begins with two at signs after a TAB sets
        // it explicitly, because it is neither stored nor counted as ignored.
        bool ignored = !stored;
    } cases[] = {
        {"\t=\n", {IDS_EMPTY_SECONDARY_LINE}, true},
        {"\t=latin letter a\n", {IDS_SPACE_EXPECTED}, true},
        {"\t% LATIN LETTER A (ISO)\n", {IDS_UNEXPECTED_CHARACTER}, true},
        {"\t# 00\n", {IDS_BAD_DECOMPOSITION}, false},
        {"\t#0061\n", {IDS_SPACE_EXPECTED}, false},
        {"\t# <Font> 0061\n", {IDS_BAD_COMPATIBILITY_DECOMPOSITION}, false},
        {"\t# <font>0061\n", {IDS_SPACE_EXPECTED}, false},
        {"\t# <font>\n", {IDS_SPACE_EXPECTED}, false},
        {"\tx 0041 LATIN CAPITAL LETTER A\n", {IDS_BAD_XREF}, false},
        {"\tx 0041234 latin\n", {IDS_BAD_XREF}, false},
        {"\tx (latin capital letter a 0041)\n", {IDS_EXPECTED_OLD_STYLE_XREF, IDS_BAD_XREF}, false},
        {"\t@@ not a header\n", {IDS_UNEXPECTED_TAB}, false, false},
        {"\t* first\tsecond\n", {IDS_LINE_TRUNCATED_NEAR_CODE}, true},
        {"first letter\n", {IDS_MISSING_TAB}, true},
        {"\t first letter\n", {IDS_TAB_EXPECTED}, true},
        {"@\t\tSubhead\n\t* a note\n", {IDS_MISSING_CHARACTER_ENTRY}, true},
        {"@\t\tSubhead\n\t: 0061\n", {IDS_MISSING_CHARACTER_ENTRY}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        CNamesListLoad load;
        load.Answer(static_cast<int>(c.reports.size()));
        load.Load(kBasicLatin + c.lines);
        EXPECT_EQ(load.ReportIds(), c.reports);
        int extra = static_cast<int>(load.Items().size()) - 5;
        // The cases that begin with an at sign open with a subheader, which is stored whatever
        // happens to the line below it. With a note after it there are 7 items: 7 - 5 - 1 leaves
        // the one stored line.
        int subheads = c.lines[0] == '@' ? 1 : 0;
        EXPECT_EQ(extra - subheads, c.stored ? 1 : 0);
        EXPECT_EQ(g_NamesListStats.ignoredLines, c.ignored ? 1 : 0);
    }
}

// The text of a secondary line ends at its first TAB, wherever that stands; the rest is reported.
TEST(NamesListParser, TheTextOfASecondaryLineEndsAtItsFirstTab) {
    std::string lines;
    std::vector<Record> expected;
    // The text grows from 1 to 19 characters, so the TAB stands one place further in each line. At
    // length 1 the text is the lone asterisk, stored as a bullet with nothing after it.
    for (int length = 1; length < 20; ++length) {
        std::string text = "*" + std::string(length - 1, 'g');
        lines += "\t" + text + "\tafter\tmore\n";
        expected.push_back({It::Comment, L"\u2022" + std::wstring(length - 1, L'g')});
    }
    CNamesListLoad load;
    load.Answer(static_cast<int>(expected.size()));
    load.Load(kBasicLatin + lines);
    EXPECT_EQ(load.Items(), Join(BasicLatinItems(), expected));
    std::vector<ReportSeen> reports = load.Reports();
    // One report for each line means that the second TAB brings no further one, and that a
    // comment, unlike an alias, may do without a blank after its mark.
    ASSERT_EQ(reports.size(), expected.size());
    for (const ReportSeen& report : reports)
        EXPECT_EQ(report.id, IDS_LINE_TRUNCATED_NEAR_CODE);
}

TEST(NamesListParser, HeaderLinesOfTheTitleSectionAndTheBlockList) {
    CNamesListLoad load;
    load.Load("@@@\tThe Title\n"
              "@@@+\tThe Subtitle\n"
              "\tA comment of the title section: \"0041\"\n"
              "@+\t\t* a notice\n"
              "@@\t0000\tBasic Latin\t007F\n"
              "@@+\n"
              "@\t\tUppercase\n"
              "0041\tLATIN CAPITAL LETTER A\n"
              "@@\n");
    // Lines without text still give an item: the index tab and the closing page break are stored
    // with empty text. In the title section's comment, the quoted 0041 is replaced by its
    // character, and the straight quotes become the characters 0x93 and 0x94.
    EXPECT_EQ(load.Items(), (std::vector<Record>{{It::Title, L"The Title"},
                                                 {It::Subtitle, L"The Subtitle"},
                                                 {It::Comment, L"A comment of the title section: \x93" +
                                                                   Quoted(L'A') + L"\x94"},
                                                 {It::Notice, L"\u2022 a notice"},
                                                 {It::Start, L"0000"},
                                                 {It::Name, L"Basic Latin"},
                                                 {It::End, L"007F"},
                                                 {It::Tab, L""},
                                                 {It::Sub, L"Uppercase"},
                                                 {It::Code, L"0041"},
                                                 {It::Char, L"LATIN CAPITAL LETTER A"},
                                                 {It::Break, L""}}));
    const NamesListStats& stats = g_NamesListStats;
    // The seven lines that begin with an at sign, each of which also raises exactly one of the
    // counters below. The comment line is not among them.
    EXPECT_EQ(stats.headerLines, 7);
    EXPECT_EQ(stats.titleLines, 1);
    EXPECT_EQ(stats.subtitles, 1);
    EXPECT_EQ(stats.notices, 1);
    EXPECT_EQ(stats.blocks, 1);
    EXPECT_EQ(stats.indexTabs, 1);
    EXPECT_EQ(stats.subheaders, 1);
    EXPECT_EQ(stats.pageBreaks, 1);
}

// Title, subtitle and index tab lines are refused once a block has an entry. A malformed subheader
// or block header that still has text is reported but stored, as one item or as three. One line
// can bring two reports, as the title without text does, while a refused summary header brings a
// single report for its two lines.
TEST(NamesListParser, HeaderLinesOutOfPlaceOrMalformed) {
    const struct {
        const char* lines;
        std::vector<int> reports;
        int stored; // items after the entry
    } cases[] = {
        {"@@@\tA Title\n", {IDS_UNSUPPORTED_COMMAND}, 0},
        {"@@@+\tA Subtitle\n", {IDS_UNSUPPORTED_COMMAND}, 0},
        {"@@+\n", {IDS_UNSUPPORTED_COMMAND}, 0},
        {"@@@@\tFour\n", {IDS_UNSUPPORTED_COMMAND}, 0},
        {"@x\n", {IDS_UNSUPPORTED_COMMAND}, 0},
        {"@\n", {IDS_EMPTY_SUBHEAD}, 0},
        {"@\t\n", {IDS_EMPTY_SUBHEAD}, 0},
        {"@@@\t\n", {IDS_TAB_EXPECTED, IDS_UNSUPPORTED_COMMAND}, 0},
        {"@+\n", {IDS_EMPTY_NOTICE}, 0},
        {"@\t\tSubhead\tmore\n", {IDS_UNEXPECTED_CHARACTER}, 1},
        {"@\t Subhead\n", {IDS_UNEXPECTED_CHARACTER}, 1},
        {"@ Subhead\n", {IDS_MISSING_TAB}, 1},
        {"@@0080\tLatin-1 Supplement\t00FF\n", {IDS_MISSING_TAB}, 3},
        {"@~\t!\n@@~\n", {IDS_SUMMARY_HEADER_REFUSED}, 0},
        {"@~\t!\n@@~\n;;\n;;; three\n; comment\n",
         {IDS_SUMMARY_HEADER_REFUSED, IDS_UNSUPPORTED_COMMAND, IDS_UNSUPPORTED_COMMAND},
         0},
        {"@@\t0080\tLatin-1 Supplement\t00FF\n@@+\tTab text\n", {IDS_INDEX_TAB_TEXT_UNSUPPORTED}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        CNamesListLoad load;
        load.Answer(static_cast<int>(c.reports.size()));
        load.Load(kBasicLatin + c.lines);
        EXPECT_EQ(load.ReportIds(), c.reports);
        // An index tab with text is not stored, so its case counts only the three items of the
        // block header before it.
        EXPECT_EQ(static_cast<int>(load.Items().size()) - 5, c.stored);
    }
}

// Unless the title section is shown, it is skipped up to the first block header; its title and
// subtitle are kept, and the subtitle of a known earlier release silences what that file raises.
TEST(NamesListParser, ASkippedTitleSectionKeepsTitlesAndKnowsEarlierReleases) {
    CNamesListLoad load;
    load.list->showTitleSection = false;
    load.Load("@@@\tThe Unicode Standard 4.1\n"
              "@@@+\tU41M050317.lst\n"
              "\tA comment\n"
              "@+\t\tA notice\n"
              "@@\t0000\tBasic Latin \t007F\n");
    EXPECT_TRUE(load.Reports().empty())
        << "IDS_UNEXPECTED_CHARACTER for the blank after the block name is silenced";
    // The title and the subtitle stay as Skipped items, while the comment and the notice leave
    // nothing. The silenced blank remains part of the block name.
    EXPECT_EQ(load.Items(), (std::vector<Record>{{It::Skipped, L"The Unicode Standard 4.1"},
                                                 {It::Skipped, L"U41M050317.lst"},
                                                 {It::Start, L"0000"},
                                                 {It::Name, L"Basic Latin "},
                                                 {It::End, L"007F"}}));
    EXPECT_EQ(g_NamesListStats.headerLines, 1);
    // All four lines before the block header count as ignored, even the two whose text is kept, so
    // only the block header is counted as a header line.
    EXPECT_EQ(g_NamesListStats.ignoredLines, 4);
}

TEST(NamesListParser, BlockNamesWithAParenthesisedPart) {
    for (bool iso : {false, true}) {
        CNamesListLoad load;
        load.list->iso = iso;
        load.Load("@@\t0000\tC0 Controls and Basic Latin (Basic Latin)\t007F\n");
        // Item 1 is the block name, after the start code. ISO style takes the part in parentheses;
        // otherwise the name is what stands before them, with its last blank.
        EXPECT_EQ(load.Items()[1].text, iso ? L"Basic Latin" : L"C0 Controls and Basic Latin ");
    }

    // The opening parenthesis needs a blank before it and has to be closed, and a name may neither
    // begin nor end with a blank.
    const struct {
        const char* name;
        std::vector<int> reports;
    } malformed[] = {
        {"Basic Latin(Basic Latin)", {IDS_SPACE_EXPECTED}},
        {"Basic Latin (Basic Latin", {IDS_UNEXPECTED_CHARACTER}},
        {" Basic Latin", {IDS_UNEXPECTED_CHARACTER}},
        {"Basic Latin ", {IDS_UNEXPECTED_CHARACTER}},
    };
    for (const auto& c : malformed) {
        SCOPED_TRACE(c.name);
        CNamesListLoad load;
        load.Answer(static_cast<int>(c.reports.size()));
        load.Load(std::string("@@\t0000\t") + c.name + "\t007F\n");
        EXPECT_EQ(load.ReportIds(), c.reports);
    }
}

TEST(NamesListParser, NamesInIsoStyleKeepTheirCommentsAndNoncharactersTakeTheListsText) {
    const std::string list = "@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A (first letter) *\n"
                             "@@\tFFF0\tSpecials\tFFFF\nFFFF\t<not a character>\n";
    {
        CNamesListLoad book;
        book.Load(list);
        EXPECT_EQ(book.Items()[4].text, L"LATIN CAPITAL LETTER A");
        EXPECT_EQ(book.Items().back().text, L"<not a character>");
        // The comment in parentheses and the asterisk are counted even though this style cuts them
        // from the stored name.
        EXPECT_EQ(g_NamesListStats.isoComments, 1);
        EXPECT_EQ(g_NamesListStats.annexPNotes, 1);
        // The one is 0041. The 65 controls are 0000 to 001F, 007F and 0080 to 009F: 32 + 1 + 32.
        // They have no lines here, and the last 32 lie outside both blocks, so this sum does not
        // depend on entries for them.
        EXPECT_EQ(g_NamesListStats.totalCharacters, 1 + 65)
            << "a noncharacter is no character; the controls are";
    }
    CNamesListLoad iso;
    iso.list->iso = true;
    iso.list->SetNoncharacterText(L"(This position is permanently reserved)");
    iso.Load(list);
    EXPECT_EQ(iso.Items()[4].text, L"LATIN CAPITAL LETTER A (first letter) *");
    EXPECT_EQ(iso.Items().back().text, L"(This position is permanently reserved)");
}

// Without a byte-order mark, a names list reads in code page 1252 unless its first line says UTF-8.
TEST(NamesListParser, TheFirstLineMayDeclareUtf8) {
    // The bytes C3 A9 are one letter in UTF-8 but two characters in code page 1252, so the last
    // item shows which reading was used. A hex escape takes in every hex digit that follows it: a
    // letter from a to f right after A9 would change the byte.
    const std::string body = "@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n\t* caf\xC3\xA9\n";
    // Blanks or a TAB may stand before the semicolon, other words before the name, and its case
    // does not matter.
    for (const char* declaration : {"; charset=UTF-8\n", " \t;utf-8\n", ";UtF-8\n"}) {
        SCOPED_TRACE(declaration);
        CNamesListLoad load;
        load.Load(declaration + body);
        EXPECT_TRUE(load.utf8);
        EXPECT_EQ(load.Items().back().text, L"\u2022 caf\u00E9");
        EXPECT_EQ(g_NamesListStats.linesInFile, 4);
        // The declaration is read as a file comment, so it is the one ignored line.
        EXPECT_EQ(g_NamesListStats.ignoredLines, 1);
    }
    // The declaration has to end its line: a blank or further words after it undo it. With the
    // empty string the block header itself is the first line.
    for (const char* other : {"; charset=UTF-8 \n", "; UTF-16\n", "", "\t; UTF-8 follows\n"}) {
        SCOPED_TRACE(other);
        CNamesListLoad load;
        load.Load(other + body);
        EXPECT_FALSE(load.utf8);
        EXPECT_EQ(load.Items().back().text, L"\u2022 caf\u00C3\u00A9");
    }
}

TEST(NamesListParser, IgnoreSilencesAMessageAndAbortStopsTheReading) {
    const std::string twice = "@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n"
                              "0041\tLATIN CAPITAL LETTER A\n0041\tLATIN CAPITAL LETTER A\n";
    {
        CNamesListLoad ignore;
        ignore.Answer(1, IDIGNORE);
        ignore.Load(twice);
        EXPECT_EQ(ignore.Reports().size(), 1u);
        EXPECT_EQ(ignore.list->Head()->type, ItemType::LoadedHead);
    }

    CNamesListLoad abort;
    abort.Answer(1, IDABORT);
    abort.Load(twice + "0042\tLATIN CAPITAL LETTER B\n");
    EXPECT_EQ(abort.Reports().size(), 1u);
    EXPECT_EQ(abort.list->Head()->type, ItemType::Empty) << "a stopped load is no list";
    EXPECT_EQ(abort.Items().size(), 7u) << "the lines up to the one reported";
    EXPECT_EQ(g_NamesListStats.linesInFile, 3);
}

// A list the arena cannot hold is reported once; what was read stays a list.
TEST(NamesListParser, AFullArenaEndsTheReading) {
    CSequentialAllocatorFromArena* saved = g_NamelistArena;
    // The small arena has to be in place before load is made. The inner block ends the life of
    // load before the arena is deleted and the saved one put back for the tests that follow.
    g_NamelistArena = new CSequentialAllocatorFromArena(4096);
    {
        CNamesListLoad load;
        std::string lines;
        for (int i = 0; i < 100; ++i)
            lines += "\t* a comment that takes room in the arena\n";
        load.Answer(1);
        load.Load(kBasicLatin + lines);
        ASSERT_EQ(load.Reports().size(), 1u);
        EXPECT_EQ(load.Reports()[0].id, IDS_NAMES_LIST_TOO_LARGE);
        EXPECT_EQ(load.list->Head()->type, ItemType::LoadedHead);
        // The text has 102 lines, two of kBasicLatin and 100 comments, so a count below 100 shows
        // that reading stopped early instead of skipping what did not fit.
        EXPECT_LT(g_NamesListStats.linesInFile, 100);
    }
    delete g_NamelistArena;
    g_NamelistArena = saved;
}

TEST(NamesListParser, AnOverLongLineIsCutAndReported) {
    CNamesListLoad load;
    load.Answer(1);
    load.Load(kBasicLatin + "\t* " + std::string(40000, 'a') + "\n");
    ASSERT_EQ(load.Reports().size(), 1u);
    EXPECT_EQ(load.Reports()[0], (ReportSeen{IDS_LINE_TOO_LONG, 3}));
    EXPECT_NE(load.LastReportText().find(L"0041"), std::wstring::npos) << "near the entry's code";
    // The limit holds for the stored text as a whole, with the bullet and the blank before the
    // letters.
    EXPECT_EQ(load.Items().back().text.size(), static_cast<size_t>(kMaxItemLength));
}
