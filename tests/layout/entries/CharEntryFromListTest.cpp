#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "layout/entries/CharEntryCompatIdeograph.h"
#include "layout/entries/CharEntryFromList.h"
#include "layout/entries/CharEntryIdeograph.h"
#include "tests/layout/entries/EntryFixture.h"
#include <memory>
#include <string>

namespace {

constexpr RECT kColumn = {1000, 1000, 5000, 8000};

class CharEntryFromListTest : public EntryTest {
protected:
    CharEntryFromListTest() {
        LoadList("@@\t0000\tTest Block\t00FF\n"
                 "0041\tLATIN CAPITAL LETTER A\n"
                 "0042\t<control>\n"
                 "\t= BACKSPACE\n"
                 "@@\tF900\tCJK Compatibility Ideographs\tFAFF\n"
                 "F900\tCJK COMPATIBILITY IDEOGRAPH-F900\n");
    }
    ~CharEntryFromListTest() override { StoreInSetSlot(nullptr, SetSlot::NotInNamesList); }

    // The entry's copied text; "none" when no entry is made.
    std::wstring Copy(unsigned code, CItem* from) {
        std::unique_ptr<CCharEntry> entry(CreateCharEntryFromList(code, from, &format, kColumn));
        if (!entry)
            return L"none";
        EXPECT_EQ(entry->Code(), code);
        wchar_t text[200];
        entry->CopyText(text, 200);
        return text;
    }
};

TEST_F(CharEntryFromListTest, GeneratedRangesFromTheCodeAndEveryOtherCodeFromItsNamesListEntry) {
    const struct {
        unsigned code;
        const wchar_t* text;
    } cases[] = {
        {0xAC00, L"U+AC00 HANGUL SYLLABLE GA"},
        {0x38000, L"U+38000 SEAL IDEOGRAPH-38000"},
        {0x17000, L"U+17000 TANGUT IDEOGRAPH-17000"},
        {0x1B170, L"U+1B170 NUSHU CHARACTER-1B170"},
        {0x18B00, L"U+18B00 KHITAN SMALL SCRIPT CHARACTER-18B00"},
        {0x0041, L"U+0041 LATIN CAPITAL LETTER A"},
        {0x0042, L"U+0042 BACKSPACE"},
        {0x0043, L"none"},
        {0xF900, L"U+F900 CJK COMPATIBILITY IDEOGRAPH-F900"},
        // The list does not define the unified ideographs and has no entry of them.
        {0x4E00, L"none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Copy(c.code, list->First()), c.text) << std::hex << c.code;
    // The search starts at the given item: an entry before it is not found.
    EXPECT_EQ(Copy(0x0041, ItemOf(0x0042)), L"none");

    std::unique_ptr<CCharEntry> compat(CreateCharEntryFromList(0xF900, list->First(), &format, kColumn));
    EXPECT_NE(dynamic_cast<CCharEntryCompatIdeograph*>(compat.get()), nullptr);
    // A list that defines the ideographs leaves their entries to the rule.
    StoreInSetSlot(new CBitSet(), SetSlot::NotInNamesList);
    std::unique_ptr<CCharEntry> ideograph(CreateCharEntryFromList(0x4E00, nullptr, &format, kColumn));
    EXPECT_NE(dynamic_cast<CCharEntryIdeograph*>(ideograph.get()), nullptr);
}

} // namespace
