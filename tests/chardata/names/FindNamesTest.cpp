/*
 * Searches a small hand-made names list and compares the characters found with expected ranges.
 * The fixture links the items in the order of a names list, Find starts a search at the first
 * item, and RangesOf turns the resulting set into ranges and releases it. The flags decide which
 * lines of an entry are searched, or whether block names and subheads are searched instead. A
 * search that finds nothing gives null, which RangesOf turns into an empty list.
 */
#include "chardata/names/FindNames.h"
#include "chardata/names/Namelist.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ranges = std::vector<std::pair<unsigned, unsigned>>;

// The ranges of the set (null: none), released.
Ranges RangesOf(CBitSet* set) {
    Ranges ranges;
    if (!set)
        return ranges;
    // Each pass takes one run of members. For the set {41, 42, 44} the first pass starts at 41,
    // finds the nonmember 43 and stores 41..42; the second stores 44..44, and then no member is
    // left.
    for (unsigned c = set->FirstMember(0, kLastCodePoint); c != kNoCodePoint;) {
        unsigned end = set->FirstNonMember(c, kLastCodePoint);
        // No nonmember up to the end means that the run reaches the last code point.
        unsigned last = end == kNoCodePoint ? kLastCodePoint : end - 1;
        ranges.push_back({c, last});
        // After a run that ends at the last code point the loop must stop, since last + 1 would
        // lie outside the code range.
        c = last == kLastCodePoint ? kNoCodePoint : set->FirstMember(last + 1, kLastCodePoint);
    }
    set->Release();
    return ranges;
}

class FindNames : public testing::Test {
protected:
    FindNames() : list(new CNamelist) {
        // The slot is program-wide, so it is emptied to keep the results independent of tests that
        // ran earlier.
        StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
        // The gaps are deliberate test cases: 0043 has no entry between 0042 and 0044, the CJK
        // block has no entries at all, and the Lisu block has one entry and no subhead.
        const struct {
            int type;
            const wchar_t* text;
        } lines[] = {
            {ItemType::BlockStart, L"0000"},
            {ItemType::BlockName, L"C0 Controls and Basic Latin"},
            {ItemType::BlockEnd, L"007F"},
            {ItemType::Subhead, L"Uppercase Latin alphabet"},
            {ItemType::CharCode, L"0041"},
            {ItemType::CharName, L"LATIN CAPITAL LETTER A"},
            {ItemType::Comment, L"first letter"},
            {ItemType::CharCode, L"0042"},
            {ItemType::CharName, L"LATIN CAPITAL LETTER B"},
            {ItemType::CrossRef, L"\u2192 0062 latin small letter b"},
            {ItemType::CharCode, L"0044"},
            {ItemType::CharName, L"LATIN CAPITAL LETTER D"},
            {ItemType::Subhead, L"Lowercase Latin alphabet"},
            {ItemType::CharCode, L"0061"},
            {ItemType::CharName, L"LATIN SMALL LETTER A"},
            {ItemType::Alias, L"= first small letter"},
            {ItemType::BlockStart, L"4E00"},
            {ItemType::BlockName, L"CJK Unified Ideographs"},
            {ItemType::BlockEnd, L"9FFF"},
            {ItemType::BlockStart, L"A000"},
            {ItemType::BlockName, L"Yi Syllables"},
            {ItemType::BlockEnd, L"A48F"},
            {ItemType::Subhead, L"Syllables"},
            {ItemType::CharCode, L"A000"},
            {ItemType::CharName, L"YI SYLLABLE IT"},
            {ItemType::CharCode, L"A001"},
            {ItemType::CharName, L"YI SYLLABLE IX"},
            {ItemType::BlockStart, L"A4D0"},
            {ItemType::BlockName, L"Lisu"},
            {ItemType::BlockEnd, L"A4FF"},
            {ItemType::CharCode, L"A4D0"},
            {ItemType::CharName, L"LISU LETTER BA"},
        };
        // Each item goes in behind the one before it, which keeps the order of the table.
        CItem* last = list->Head();
        for (const auto& line : lines)
            last = last->InsertAfter(line.type, line.text);
    }
    ~FindNames() override { delete list; }

    Ranges Find(const wchar_t* pattern, int flags) {
        return RangesOf(FindNamesIntoSet(pattern, list->First(), flags));
    }

    CNamelist* list;
};

} // namespace

TEST_F(FindNames, EntriesWhoseLinesMatchFormRunsOfConsecutiveEntries) {
    const int namesOnly = NameFindFlag::NamesOnly, noComments = NameFindFlag::IgnoreComments;
    // With NamesOnly a run joins neighbouring entries across the unlisted 0043, giving 41..44;
    // without it the same pattern gives two ranges. Case does not count: "letter b" finds LISU
    // LETTER BA. "small letter" reaches 0042 only through its cross reference, which
    // IgnoreComments and NamesOnly both leave out, and "first" reaches 0061 through an alias,
    // which only NamesOnly leaves out.
    const struct {
        const wchar_t* pattern;
        int flags;
        Ranges found;
    } cases[] = {
        {L"LATIN CAPITAL", namesOnly, {{0x41, 0x44}}},
        {L"LATIN CAPITAL", 0, {{0x41, 0x42}, {0x44, 0x44}}},
        {L"letter b", 0, {{0x42, 0x42}, {0xA4D0, 0xA4D0}}},
        {L"small letter", 0, {{0x42, 0x42}, {0x61, 0x61}}},
        {L"small letter", noComments, {{0x61, 0x61}}},
        {L"small letter", namesOnly, {{0x61, 0x61}}},
        {L"first", noComments, {{0x61, 0x61}}},
        {L"first", namesOnly, {}},
        {L"0044", 0, {{0x44, 0x44}}},
        {L"CJK UNIFIED IDEOGRAPH-4E0", namesOnly, {{0x4E00, 0x4E0F}}},
        {L"LETTER [AB]$", namesOnly, {{0x41, 0x42}, {0x61, 0x61}}},
        {L"Syllables", 0, {}},
    };
    // The last three rows show that generated names are searched too (4E00 to 4E0F), that patterns
    // are regular expressions, so "[AB]$" rejects BA, and that block names and subheads do not
    // count without RangesAndBlocks.
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.pattern, c.flags), c.found)
            << testing::PrintToString(std::wstring(c.pattern)) << " " << c.flags;
}

TEST_F(FindNames, BlockNamesAndSubheadsCoverTheirSections) {
    const int blocks = NameFindFlag::RangesAndBlocks;
    // "Uppercase" covers the entries under its subhead, 41 to 44 with the unlisted 43. "Latin"
    // starts at the first entry, 41, not at the block start 0000, and runs to the block end 7F.
    // "LATIN CAPITAL" stands only in character names, which this flag does not search.
    const struct {
        const wchar_t* pattern;
        Ranges found;
    } cases[] = {
        {L"Yi", {{0xA000, 0xA48F}}},
        {L"Uppercase", {{0x41, 0x44}}},
        {L"Latin", {{0x41, 0x7F}}},
        {L"Lisu", {{0xA4D0, 0xA4D0}}},
        // A block of generated names lists no entry of its own: its whole range.
        {L"CJK", {{0x4E00, 0x9FFF}}},
        {L"LATIN CAPITAL", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(c.pattern, blocks), c.found) << testing::PrintToString(std::wstring(c.pattern));
}

TEST_F(FindNames, NothingFoundLeavesNoSetBehind) {
    // The live count shows whether a search that found nothing released the sets it made. An empty
    // pattern counts as finding nothing, not as matching every entry.
    LONG live = g_LiveSetCount;
    EXPECT_EQ(FindNamesIntoSet(L"NO SUCH NAME", list->First(), 0), nullptr);
    EXPECT_EQ(FindNamesIntoSet(L"", list->First(), 0), nullptr);
    EXPECT_EQ(FindNamesIntoSet(L"NO SUCH BLOCK", list->First(), NameFindFlag::RangesAndBlocks), nullptr);
    EXPECT_EQ(g_LiveSetCount, live);
}
