/*
 * Checks a grid of character cells: which code a cell shows, which codes stay blank, what code
 * range remains, where a cell's inner rectangle lies and how references to bit sets are counted.
 * The sets live in slots outside the grid, so a test stores them first and then calls AttachSets,
 * after which the grid answers from what it attached.
 */
#include "layout/grids/CharGrid.h"
#include "layout/grids/ShadeGrid.h"
#include "tests/layout/GridFixtures.h"
#include <gtest/gtest.h>

namespace {

// Cells 400 wide and 500 high from the corner (1000, 2000), in 2 columns of 16 rows, so a grid
// shows 32 codes.
const CGridFormat kCells16x2 = {400, 500, 1000, 2000, 2, 16};

struct CellCase {
    int codePage;
    unsigned firstCode;
    unsigned options;
    int column, row;
    unsigned expected;
};

TEST(TextGrid, CodesRunDownTheColumnsAndLegacyBytesConvert) {
    // A cell's code is the first code plus 16 per column plus the row: 0x8240 + 16 + 1 = 0x8251,
    // which code page 932 turns into 0xFF12, while RawCells leaves 0x8251 as it is.
    const CellCase cases[] = {
        {kUnicodeCodePage, 0x0100, 0, 0, 0, 0x0100},
        {kUnicodeCodePage, 0x0100, 0, 0, 15, 0x010F},
        {kUnicodeCodePage, 0x0100, 0, 1, 0, 0x0110},
        {kUnicodeCodePage, 0x10FFE0, 0, 1, 15, 0x10FFFF},
        // Shift-JIS after the lead byte 0x82: full-width digits convert, 0x8240 is no character.
        {932, 0x8240, 0, 0, 15, 0xFF10},
        {932, 0x8240, 0, 1, 1, 0xFF12},
        {932, 0x8240, 0, 0, 0, 0xFFFD},
        // Single bytes of a code page; a lead byte alone does not convert.
        {1252, 0x80, 0, 0, 0, 0x20AC},
        {932, 0x80, 0, 0, 2, 0xFFFD},
        {932, 0xA0, 0, 0, 1, 0xFF61},
        // Raw cells count on whatever the code page.
        {932, 0x8240, GridOption::RawCells, 1, 1, 0x8251},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.codePage << " " << std::hex << c.firstCode << " " << c.column << "," << c.row);
        CCharGrid grid(kCells16x2, 0, c.firstCode, c.options, c.codePage);
        EXPECT_EQ(grid.CodeAtCell(c.column, c.row), c.expected);
    }
}

struct BlankCase {
    const char* what;
    int codePage;
    unsigned options;
    unsigned code;
    bool blank;
};

TEST(TextGrid, BlankCellsByOptionInOrder) {
    CSlotSets slots;
    // The private use range is listed here too, so PrivateUseAssigned has to outweigh membership
    // in the set, just as RawCells has to outweigh BlankUnassigned for 0x0378.
    slots.Store(SetSlot::NotInNamesList, {{0x0378, 0x0379}, {0xE000, 0xF8FF}, {0x0080, 0x009F}});
    const BlankCase cases[] = {
        {"assigned", kUnicodeCodePage, GridOption::BlankUnassigned, 0x0041, false},
        {"unassigned", kUnicodeCodePage, GridOption::BlankUnassigned, 0x0378, true},
        {"unassigned, option off", kUnicodeCodePage, 0, 0x0378, false},
        {"private use", kUnicodeCodePage, GridOption::BlankUnassigned, 0xE000, true},
        {"private use counted assigned", kUnicodeCodePage,
         GridOption::BlankUnassigned | GridOption::PrivateUseAssigned, 0xE000, false},
        {"DEL", kUnicodeCodePage, GridOption::BlankControls, 0x007F, true},
        {"C1 control", kUnicodeCodePage, GridOption::BlankControls, 0x0085, true},
        {"no-break space", kUnicodeCodePage, GridOption::BlankControls, 0x00A0, false},
        // Without a font there is no coverage: every cell is blank under the glyph option.
        {"no font", kUnicodeCodePage, GridOption::BlankMissingGlyphs, 0x0041, true},
        {"raw", kUnicodeCodePage, GridOption::RawCells | GridOption::BlankUnassigned, 0x0378, false},
        {"legacy converts back", 1252, 0, 0x20AC, false},
        {"legacy replacement character", 1252, 0, 0xFFFD, true},
        {"legacy unassigned", 1252, GridOption::BlankUnassigned, 0x0085, true},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.what);
        CShadeGrid grid(kCells16x2, 0, 0, c.options, c.codePage);
        grid.AttachSets(0);
        EXPECT_EQ(grid.IsCellBlank(c.code), c.blank);
    }
}

TEST(TextGrid, CodeRangeOfTheCellsThatAreNotBlank) {
    CSlotSets slots;
    // Of the cells 0x0100 to 0x011F the first three and the last two are blank, leaving 0x0103 to
    // 0x011D. The third range covers the whole second grid, 0x0400 to 0x041F.
    slots.Store(SetSlot::NotInNamesList, {{0x0100, 0x0102}, {0x011E, 0x011F}, {0x0400, 0x041F}});
    CCharGrid grid(kCells16x2, 0, 0x0100, GridOption::BlankUnassigned);
    grid.AttachSets(0);
    unsigned first = 0, last = 0;
    EXPECT_TRUE(grid.GetCodeRange(first, last));
    EXPECT_EQ(first, 0x0103u);
    EXPECT_EQ(last, 0x011Du);
    EXPECT_FALSE(grid.IsEmpty());

    CCharGrid blank(kCells16x2, 0, 0x0400, GridOption::BlankUnassigned);
    blank.AttachSets(0);
    // Start values unlike the expected ones show that a failed call still writes its results: an
    // inverted range, with first one past the last code point and last at 0.
    first = 0;
    last = 1;
    EXPECT_FALSE(blank.GetCodeRange(first, last));
    EXPECT_EQ(first, 0x110000u);
    EXPECT_EQ(last, 0u);
    EXPECT_TRUE(blank.IsEmpty());
    EXPECT_TRUE(blank.IsWhollyUnassigned());
    EXPECT_FALSE(grid.IsWhollyUnassigned());
}

TEST(TextGrid, InnerRectangleLeavesTheBottomInsetThenInsetsEverySide) {
    CCharGrid grid(kCells16x2, 0, 0x0100, 0);
    grid.bottomInset = 80;
    grid.inset = 20;
    // Column 1, row 2 covers 1400 to 1800 across and 3000 to 3500 down. The bottom inset moves
    // 3500 to 3420, then 20 on every side gives 1420, 3020, 1780 and 3400.
    const RECT inner = grid.CellInnerRect(1, 2);
    EXPECT_EQ(inner.left, 1000 + 400 + 20);
    EXPECT_EQ(inner.top, 2000 + 1000 + 20);
    EXPECT_EQ(inner.right, 1000 + 800 - 20);
    EXPECT_EQ(inner.bottom, 2000 + 1500 - 80 - 20);
}

// The grid holds its own references: attaching again gives the old ones back, a slot replaced
// meanwhile leaves the grid its set, and the grid gives everything back when it goes.
TEST(TextGrid, AttachSetsHoldsOneReferencePerSetAndKeepsReplacedSets) {
    CSlotSets slots;
    CBitSet* unassigned = slots.Store(SetSlot::NotInNamesList, {{0x0378, 0x0379}});
    CBitSet* highlight = slots.Store(SetSlot::Highlight3, {{0x0041, 0x0041}});
    unassigned->AddReference(); // the test's own, to watch the count after the slot lets go
    {
        CShadeGrid grid(kCells16x2, 0, 0x0300, GridOption::BlankUnassigned);
        grid.AttachSets(0);
        grid.AttachSets(0);
        // Three holders: the slot, the test and the grid, which counts once although it attached
        // twice. The test holds no reference to the highlight set, hence 2.
        EXPECT_EQ(unassigned->GetReferenceCount(), 3);
        EXPECT_EQ(highlight->GetReferenceCount(), 2);

        // The slot drops its reference, so the count falls to test plus grid. The grid is not
        // attached again and goes on answering from the old set: 0x0378 blank, 0x0300 not.
        StoreInSetSlot(new CBitSet(0x0300, 0x03FF), SetSlot::NotInNamesList);
        EXPECT_EQ(unassigned->GetReferenceCount(), 2);
        EXPECT_TRUE(grid.IsCellBlank(0x0378));
        EXPECT_FALSE(grid.IsCellBlank(0x0300));
        EXPECT_EQ(grid.HighlightMask(0x0041), 4u);
    }
    EXPECT_EQ(unassigned->GetReferenceCount(), 1);
    EXPECT_EQ(highlight->GetReferenceCount(), 1);
    unassigned->Release();
}

} // namespace
