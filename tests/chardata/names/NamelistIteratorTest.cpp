/*
 * Checks what an iterator gives while it walks a names list: the items as they stand, and the
 * entries made up for blocks whose characters are named by rule. The small tests build a list from
 * a few lines, collect the records with one shared walk and compare them by index; the last one
 * loads the real names list and holds every generated name against the Unicode data. Which codes
 * count as undefined comes from a set slot shared by the whole program, so a guard object fills it
 * for one test and empties it at the end.
 */
#include "chardata/names/ItemlistIterator.h"
#include "chardata/names/Namelist.h"
#include "chardata/names/NamelistIterator.h"
#include "core/sets/SetAlgebra.h"
#include "core/sets/SetSlots.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/ItemRecords.h"
#include "tests/chardata/NamesListSplitter.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// One item to put in a list. The text is only pointed at, which suits the string literals the
// tests pass.
struct Line {
    int type;
    const wchar_t* text;
};

// A names list of the given lines, in the program's arena.
class CListOf {
public:
    // Each insertion returns the place for the next one, so the items stand in the order of the
    // lines.
    explicit CListOf(std::initializer_list<Line> lines) : list(new CNamelist) {
        CItem* last = list->Head();
        for (const Line& line : lines)
            last = last->InsertAfter(line.type, line.text);
    }
    // Iterators point into this list, so they must not be used after it is gone; the tests declare
    // them later, which destroys them first.
    ~CListOf() { delete list; }
    CItem* First() const { return list->First(); }

private:
    CNamelist* list;
};

// Reads from the current place to the end and leaves the iterator there, so a second walk with the
// same iterator would give no records.
std::vector<Record> Walk(CItemlistIterator& it) {
    std::vector<Record> records;
    for (; !it.AtEnd(); it.Next()) {
        EXPECT_EQ(static_cast<int>(wcslen(it.GetText())), it.GetLength());
        records.push_back({it.GetType(), it.GetText()});
    }
    // The end state is part of the contract: a null text and the type Empty, not the values of the
    // last record.
    EXPECT_EQ(it.GetText(), nullptr);
    EXPECT_EQ(it.GetType(), ItemType::Empty);
    return records;
}

// Clears slot 0 (code points the list does not define) for a test and empties it again afterwards.
class CNotInNamesList {
public:
    // With no set in the slot, no code counts as undefined and the blocks are filled as far as
    // their names go. With a set, the entries of a block stop at the first code the set holds.
    explicit CNotInNamesList(CBitSet* set = nullptr) { StoreInSetSlot(set, SetSlot::NotInNamesList); }
    ~CNotInNamesList() { StoreInSetSlot(nullptr, SetSlot::NotInNamesList); }
};

} // namespace

TEST(NamelistIterator, GivesTheEntriesOfAnIdeographBlockBeforeTheNextBlockHeader) {
    CNotInNamesList none;
    CListOf list({{ItemType::BlockStart, L"4E00"},
                  {ItemType::BlockName, L"CJK Unified Ideographs"},
                  {ItemType::BlockEnd, L"9FFF"},
                  {ItemType::BlockStart, L"A000"},
                  {ItemType::BlockName, L"Yi Syllables"},
                  {ItemType::BlockEnd, L"A48F"},
                  {ItemType::CharCode, L"A000"},
                  {ItemType::CharName, L"YI SYLLABLE IT"}});
    CNamelistIterator it(list.First());
    std::vector<Record> records = Walk(it);
    // The block has 0x9FFF - 0x4E00 + 1 = 20992 codes, each with a code record and a name record.
    // The Yi block adds nothing to its listed items, so the rest is the eight lines of the list.
    ASSERT_EQ(records.size(), 8u + 2 * 20992);
    EXPECT_EQ(records[2], (Record{ItemType::BlockEnd, L"9FFF"}));
    EXPECT_EQ(records[3], (Record{ItemType::CharCode, L"4E00"}));
    EXPECT_EQ(records[4], (Record{ItemType::CharName, L"CJK UNIFIED IDEOGRAPH-4E00"}));
    // The pairs begin at index 3, behind the three header items: codes at odd indexes, names at
    // even ones.
    for (size_t i = 3; i < 3 + 2 * 20992; i += 2) {
        ASSERT_EQ(records[i].type, ItemType::CharCode);
        ASSERT_EQ(records[i + 1].type, ItemType::CharName);
        ASSERT_EQ(records[i + 1].text, L"CJK UNIFIED IDEOGRAPH-" + records[i].text);
    }
    // The last pair lies at 1 + 2 * 20992 and 2 + 2 * 20992, and the next header follows without a
    // gap.
    EXPECT_EQ(records[2 + 2 * 20992], (Record{ItemType::CharName, L"CJK UNIFIED IDEOGRAPH-9FFF"}));
    EXPECT_EQ(records[3 + 2 * 20992], (Record{ItemType::BlockStart, L"A000"}));
    EXPECT_EQ(records.back(), (Record{ItemType::CharName, L"YI SYLLABLE IT"}));
}

TEST(NamelistIterator, GivesHangulNamesWithDecompositionsAfterTheLastItem) {
    CNotInNamesList none;
    CListOf list({{ItemType::BlockStart, L"AC00"},
                  {ItemType::BlockName, L"Hangul Syllables"},
                  {ItemType::BlockEnd, L"D7A3"},
                  {ItemType::Subhead, L"Syllables"}});
    CNamelistIterator it(list.First());
    std::vector<Record> records = Walk(it);
    // D7A3 - AC00 + 1 is 11172 syllables with three records each: code, name and decomposition. No
    // other header follows, so the entries wait until the end of the list, behind the subhead.
    ASSERT_EQ(records.size(), 4u + 3 * 11172);
    const std::wstring nbsp(1, 0xA0);
    const std::vector<Record> expected = {
        {ItemType::Subhead, L"Syllables"},
        {ItemType::CharCode, L"AC00"},
        {ItemType::CharName, L"HANGUL SYLLABLE GA"},
        {ItemType::CanonDecomposition,
         L"\u2261 " + Glyphs(L"1100") + nbsp + L"\u1100" + nbsp + L" " + Glyphs(L"1161") + nbsp + L"\u1161"},
        {ItemType::CharCode, L"AC01"},
        {ItemType::CharName, L"HANGUL SYLLABLE GAG"},
        {ItemType::CanonDecomposition, L"\u2261 " + Glyphs(L"1100") + nbsp + L"\u1100" + nbsp + L" " +
                                           Glyphs(L"1161") + nbsp + L"\u1161" + nbsp + L" " +
                                           Glyphs(L"11A8") + nbsp + L"\u11A8"},
    };
    // Seven records: the subhead and the first two syllables. AC00 has two parts, while AC01 is
    // one step further in the final consonants and so gains a third, 11A8.
    EXPECT_EQ(std::vector<Record>(records.begin() + 3, records.begin() + 10), expected);
    // Each syllable ends with its decomposition, so the last name is the last record but one.
    EXPECT_EQ(records[records.size() - 2], (Record{ItemType::CharName, L"HANGUL SYLLABLE HIH"}));
}

TEST(NamelistIterator, EndsABlocksEntriesAtTheFirstCodeWithoutANameOrNotDefined) {
    // The set holds the single code 4E03. The first block therefore stops after 4E02 and does not
    // start again at 4E04, although that code is not in the set.
    CNotInNamesList notDefined(new CBitSet(0x4E03, 0x4E03));
    CListOf list({{ItemType::BlockStart, L"4E00"},
                  {ItemType::BlockEnd, L"9FFF"},
                  {ItemType::BlockStart, L"18D00"},
                  {ItemType::BlockEnd, L"18D7F"},
                  {ItemType::BlockStart, L"1B300"}});
    CNamelistIterator it(list.First());
    std::vector<Record> records = Walk(it);
    std::vector<std::wstring> codes;
    for (const Record& r : records)
        if (r.type == ItemType::CharCode)
            codes.push_back(r.text);
    // Tangut Supplement names 18D00..18D08 only; the rest of its block has no code line at all.
    EXPECT_EQ(codes, (std::vector<std::wstring>{L"4E00", L"4E01", L"4E02", L"18D00", L"18D01", L"18D02",
                                                L"18D03", L"18D04", L"18D05", L"18D06", L"18D07", L"18D08"}));
    // A header without a block end gives no entries of its own.
    EXPECT_EQ(records.back(), (Record{ItemType::BlockStart, L"1B300"}));
}

TEST(ItemlistIterator, SavedSlotsKeepTextsAcrossMoves) {
    CNotInNamesList none;
    CListOf list({{ItemType::BlockStart, L"4E00"},
                  {ItemType::BlockEnd, L"4E01"},
                  {ItemType::BlockStart, L"4E80"},
                  {ItemType::Comment, L"last"}});
    CNamelistIterator it(list.First());
    ASSERT_TRUE(it.SaveCurrent(0));
    EXPECT_FALSE(it.GetSaved(0)->owned) << "an item's text is pointed at";
    EXPECT_EQ(it.GetSaved(0)->text, list.First()->Text());
    // Two moves lead past the block end to the generated code 4E00, and a third to its name.
    it.Next();
    it.Next();
    EXPECT_EQ(it.GetType(), ItemType::CharCode) << "at the next block header, the entries of the last block";
    it.Next();
    ASSERT_EQ(it.GetType(), ItemType::CharName);
    ASSERT_TRUE(it.SaveCurrent(1));
    EXPECT_TRUE(it.GetSaved(1)->owned) << "a generated text is copied";
    // The target slot comes first, then the source. The copy has a text of its own, so clearing
    // slot 1 further down leaves slot 2 usable.
    ASSERT_TRUE(it.CopySaved(2, 1));
    it.Next();
    EXPECT_STREQ(it.GetText(), L"4E01");
    EXPECT_STREQ(it.GetSaved(1)->text, L"CJK UNIFIED IDEOGRAPH-4E00");
    EXPECT_NE(it.GetSaved(2)->text, it.GetSaved(1)->text);
    EXPECT_STREQ(it.GetSaved(2)->text, L"CJK UNIFIED IDEOGRAPH-4E00");
    EXPECT_EQ(it.GetSaved(2)->type, ItemType::CharName);

    // Taking an item while a generated record is current gives up the remaining entries: the name
    // of 4E01 is never seen and the iterator stands on the header 4E80.
    CItemText* taken = it.TakeCurrent();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->type, ItemType::BlockStart) << "the item under the generated record";
    EXPECT_STREQ(it.GetText(), L"4E80");

    EXPECT_TRUE(it.ClearSaved(1));
    EXPECT_FALSE(it.HasSaved(1));
    EXPECT_TRUE(it.HasSaved(2));
    // Three slots exist, 0 to 2, so these are the nearest indexes outside. A copy is refused for a
    // bad target as well as for a bad source.
    for (int bad : {-1, 3}) {
        EXPECT_EQ(it.GetSaved(bad), nullptr);
        EXPECT_FALSE(it.HasSaved(bad));
        EXPECT_FALSE(it.SaveCurrent(bad));
        EXPECT_FALSE(it.ClearSaved(bad));
        EXPECT_FALSE(it.CopySaved(bad, 2));
        EXPECT_FALSE(it.CopySaved(0, bad));
    }
    EXPECT_TRUE(it.HasSaved(2)) << "a failed operation touches nothing";

    while (!it.AtEnd())
        it.Next();
    EXPECT_EQ(it.TakeCurrent(), nullptr);
    EXPECT_FALSE(it.SaveCurrent(0));
    EXPECT_STREQ(it.GetSaved(2)->text, L"CJK UNIFIED IDEOGRAPH-4E00");
}

TEST(ItemlistIterator, WalksTheItemsAsTheyStand) {
    CListOf list(
        {{ItemType::BlockStart, L"4E00"}, {ItemType::BlockEnd, L"4E01"}, {ItemType::BlockStart, L"4E80"}});
    // The base iterator makes no entries: the block 4E00..4E01 gives just its header items.
    CItemlistIterator it(list.First());
    std::vector<Record> records = Walk(it);
    EXPECT_EQ(records, (std::vector<Record>{{ItemType::BlockStart, L"4E00"},
                                            {ItemType::BlockEnd, L"4E01"},
                                            {ItemType::BlockStart, L"4E80"}}));
    // Moving on at the end is allowed and changes nothing.
    it.Next();
    EXPECT_TRUE(it.AtEnd());
}

// Every entry the iterator makes while it walks the Unicode 15.0 names list carries the name that
// UnicodeData.txt gives its code, and every ideograph and syllable of those ranges gets one.
TEST(NamelistIterator, GeneratedNamesOfTheWholeNamesListAreThoseOfUnicodeData) {
    auto* list = new CNamelist;
    ASSERT_GT(SplitNamesList(UnicodeDataPath(L"NamesList.txt").c_str(), *list), 0);
    list->defined->AddReference();
    // The complement of the defined codes is what the slot has to hold: the codes without an entry
    // in the list.
    CNotInNamesList notDefined(ComplementSet(list->defined));
    std::map<unsigned, std::wstring> names = UnicodeDataNames();

    std::map<unsigned, std::wstring> generated;
    int decompositions = 0;
    // Carries the code from a code record to the name and decomposition records behind it, which
    // do not repeat it.
    unsigned code = 0;
    CNamelistIterator it(list->First());
    for (; !it.AtEnd(); it.Next()) {
        // Saving is the way to tell the two kinds of record apart: a generated text is copied and
        // owned by the slot, a list item's text is not.
        ASSERT_TRUE(it.SaveCurrent(0));
        if (!it.GetSaved(0)->owned)
            continue;
        if (it.GetType() == ItemType::CharCode)
            code = HexValue(it.GetText());
        else if (it.GetType() == ItemType::CharName)
            ASSERT_TRUE(generated.emplace(code, it.GetText()).second) << HexCode(code);
        else if (it.GetType() == ItemType::CanonDecomposition && generated.count(code) && code >= 0xAC00)
            ++decompositions;
    }
    int ideographs = 0;
    for (const auto& named : names) {
        const std::wstring& name = named.second;
        // rfind with position 0 matches at the start of the name only. The count below takes in
        // syllables and the other scripts too, not just ideographs.
        bool byRule = name.rfind(L"CJK UNIFIED IDEOGRAPH-", 0) == 0 ||
                      name.rfind(L"HANGUL SYLLABLE ", 0) == 0 || name.rfind(L"TANGUT IDEOGRAPH-", 0) == 0 ||
                      name.rfind(L"KHITAN SMALL SCRIPT CHARACTER-", 0) == 0 ||
                      name.rfind(L"NUSHU CHARACTER-", 0) == 0;
        if (!byRule)
            continue;
        ++ideographs;
        auto found = generated.find(named.first);
        ASSERT_NE(found, generated.end()) << "no entry for " << HexCode(named.first);
        EXPECT_EQ(found->second, name);
    }
    // Every name by rule was found above, so equal counts mean that no other code got an entry.
    EXPECT_EQ(generated.size(), static_cast<size_t>(ideographs))
        << "an entry for a code UnicodeData does not name";
    // One for each Hangul syllable, 19 * 21 * 28 combinations of leading consonant, vowel and
    // optional final.
    EXPECT_EQ(decompositions, 11172);
    delete list;
}
