/*
 * Reads block headers out of a loaded names list and compares each head's name and code range with
 * what the charts should span. HeadsOf walks the items and relies on the CBlockHead constructor,
 * which takes the cursor by reference and moves it past the header it read. The remaining tests
 * pin the edges: a cursor on another kind of item, a null cursor, and a head made from plain
 * values, which owns its name where a head read from the list does not.
 */
#include "layout/blocks/BlockHead.h"
#include "tests/chardata/NamesListFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct HeadSeen {
    std::wstring name;
    unsigned first, last;
    bool operator==(const HeadSeen& other) const {
        return name == other.name && first == other.first && last == other.last;
    }
};

// Narrows each character to a char, which keeps names readable as long as they are ASCII, as those
// in kBlocks are.
void PrintTo(const HeadSeen& head, std::ostream* out) {
    *out << std::string(head.name.begin(), head.name.end()) << " " << std::hex << head.first << ".."
         << head.last;
}

// A names list of blocks whose charts end inside a 16-code column.
const std::string kBlocks = "@@\t0000\tBasic Latin\t007F\n"
                            "0041\tLATIN CAPITAL LETTER A\n"
                            "@@\t0370\tGreek\t0377\n"
                            "0370\tGREEK CAPITAL LETTER HETA\n"
                            "@@\t3400\tCJK Unified Ideographs Extension A\t4DB5\n"
                            "@@\tAC00\tHangul Syllables\tD7A3\n"
                            "@@\tE000\tPrivate Use Area\tF8F0\n"
                            "@@\t17000\tTangut\t187F7\n"
                            "@@\t38000\tSeal\t3AB5A\n";

// The heads of every block header of the list, in order.
std::vector<HeadSeen> HeadsOf(CItem* first, bool multiColumnHan) {
    CBookFormat format;
    format.viewFlags = multiColumnHan ? DWORD{ViewFlag::MultiColumnHan} : DWORD{0};
    std::vector<HeadSeen> heads;
    // The loop has no step of its own. On a block header the constructor advances the cursor; if
    // it left it in place, this would never end.
    for (CItem* cursor = first; cursor;) {
        if (cursor->type != ItemType::BlockStart) {
            cursor = cursor->next;
            continue;
        }
        CBlockHead head(cursor, format);
        EXPECT_FALSE(head.ownsName);
        // Copies the name by its counted length, because the head does not own the text it points
        // to.
        heads.push_back({std::wstring(head.name, head.nameLength), head.firstCode, head.lastCode});
    }
    return heads;
}

} // namespace

TEST(BlockHead, HeadsOfANamesListAreChartedToTheEndOfTheirColumnWhereTheChartsAreWhole) {
    struct Case {
        const wchar_t* name;
        unsigned first, lastSingleColumnHan, lastMultiColumnHan;
    };
    // A rounded end is the last code of its 16-code column: 4DB5 becomes 4DBF and D7A3 becomes
    // D7AF. Greek keeps 0377 in both modes. With multi-column Han the ideograph extension, Tangut
    // and Seal keep the end given in the list, while Hangul and the private use area are still
    // rounded.
    const Case cases[] = {{L"Basic Latin", 0x0000, 0x007F, 0x007F},
                          {L"Greek", 0x0370, 0x0377, 0x0377},
                          {L"CJK Unified Ideographs Extension A", 0x3400, 0x4DBF, 0x4DB5},
                          {L"Hangul Syllables", 0xAC00, 0xD7AF, 0xD7AF},
                          {L"Private Use Area", 0xE000, 0xF8FF, 0xF8FF},
                          {L"Tangut", 0x17000, 0x187FF, 0x187F7},
                          {L"Seal", 0x38000, 0x3AB5F, 0x3AB5A}};
    CNamesListLoad load;
    load.Load(kBlocks);
    ASSERT_EQ(load.ReportIds(), std::vector<int>());
    for (bool multiColumnHan : {false, true}) {
        std::vector<HeadSeen> expected;
        for (const Case& c : cases)
            expected.push_back(
                {c.name, c.first, multiColumnHan ? c.lastMultiColumnHan : c.lastSingleColumnHan});
        EXPECT_EQ(HeadsOf(load.list->First(), multiColumnHan), expected)
            << "multi-column Han " << multiColumnHan;
    }
}

TEST(BlockHead, WalkStopsOnTheFirstItemOfNoBlockHeader) {
    CNamesListLoad load;
    load.Load(kBlocks);
    CBookFormat format;
    CItem* cursor = load.list->First();
    CBlockHead latin(cursor, format);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->type, ItemType::CharCode);
    CItem* entry = cursor;
    // The cursor now stands on the entry for 0041, so nothing is consumed and the head stays
    // unnamed, with an empty string rather than a null name.
    CBlockHead none(cursor, format);
    EXPECT_EQ(cursor, entry);
    EXPECT_FALSE(none.HasName());
    EXPECT_STREQ(none.name, L"");
    EXPECT_EQ(none.firstCode, kNoCodePoint);
    EXPECT_EQ(none.lastCode, 0u);
    CItem* end = nullptr;
    CBlockHead atEnd(end, format);
    EXPECT_FALSE(atEnd.HasName());
}

// String resources are counted, not NUL-terminated: the copy takes the length given and ends it.
TEST(BlockHead, HeadFromValuesOwnsATerminatedCopy) {
    const wchar_t counted[] = L"Basic LatinGreek";
    // Eleven characters are "Basic Latin"; the source runs straight on into "Greek", so a copy
    // that looked for a terminator would take too much.
    CBlockHead head(counted, 11, 0x20, 0x7F);
    EXPECT_TRUE(head.ownsName);
    EXPECT_NE(head.name, counted);
    EXPECT_STREQ(head.name, L"Basic Latin");
    EXPECT_EQ(head.nameLength, 11);
    EXPECT_EQ(head.lastCode, 0x7Fu);
    // A null name wins over the length passed with it: the 5 is dropped and the length becomes 0.
    CBlockHead unnamed(nullptr, 5, 0, 0x1F);
    EXPECT_STREQ(unnamed.name, L"");
    EXPECT_EQ(unnamed.nameLength, 0);
}
