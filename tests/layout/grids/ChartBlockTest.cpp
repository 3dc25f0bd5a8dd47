/*
 * Checks the geometry, labels, hit testing and set handling of chart grids and blocks by asking
 * the objects directly, without drawing anything. Record builds a block's settings around an
 * origin of (1000, 2000), and LabelOf fetches a cell's label and passes it through Plain, so that
 * expectations can be written in ordinary digits. Unassigned and highlighted codes reach a grid
 * through shared slots and not through its constructor, so a test fills CSlotSets before it builds
 * a block or calls AttachSets.
 */
#include "core/text/TextFunctions.h"
#include "layout/grids/CharBlock.h"
#include "tests/layout/GridFixtures.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The book's default cell.
constexpr int kCellWidth = 633, kCellHeight = 792;

// With sixteen rows each column holds sixteen codes, so two columns from 0x0100 span 0x0100 to
// 0x011F. Fields not set here stay zero.
ChartBlockRecord Record(int columns, unsigned options = 0, bool rowHeadings = true) {
    ChartBlockRecord record = {};
    record.format = {kCellWidth, kCellHeight, 1000, 2000, columns, 16};
    record.codePage = kUnicodeCodePage;
    record.glyphFontId = 0;
    record.labelFontId = 5;
    record.options = options;
    record.captionFontId = 6;
    record.headerFontId = 7;
    record.rowHeadings = rowHeadings;
    return record;
}

// The label as a reader sees it: the digit glyphs shifted back to digits.
std::wstring Plain(const wchar_t* label, int length) {
    std::wstring text(label, length);
    // The x's and spaces of a label lie outside the shifted range and stay as they are. A glyph
    // base of zero means that the digits were not shifted.
    for (wchar_t& c : text)
        if (g_HexDigitGlyphBase && c >= g_HexDigitGlyphBase + L'0' && c <= g_HexDigitGlyphBase + L'F')
            c = static_cast<wchar_t>(c - g_HexDigitGlyphBase);
    return text;
}

std::wstring LabelOf(const CCodeGrid& grid, int column, int row) {
    wchar_t label[CCodeGrid::kLabelCapacity + 1];
    const int length = grid.CellLabel(column, row, label);
    EXPECT_EQ(static_cast<int>(wcslen(label)), length);
    return Plain(label, length);
}

struct LabelCase {
    const char* what;
    int digits;
    unsigned options;
    int rows;
    unsigned short fontId;
    unsigned firstCode;
    const wchar_t* pattern;
    const wchar_t* label; // of the first cell
};

// The decimal case prints the low byte: 0x0141 gives 0x41, or 65, which %3d pads to three places
// before the trailing space. Proposal codes keep the last two digits, so 0x10FFFD ends in FD. In
// the one-row case the last digit of 0x0123 is followed by a 0; %01X sets only a least width, so
// 0x30 prints both digits.
TEST(CodeGrid, LabelPatternsAndTheirLabels) {
    const LabelCase cases[] = {
        {"four digits", 4, 0, 16, 5, 0x0100, L"%04X", L"0100"},
        {"five", 5, 0, 16, 5, 0x10000, L"%05X", L"10000"},
        {"six", 6, 0, 16, 5, 0x10FFF0, L"%06X", L"10FFF0"},
        {"decimal bytes", 4, GridOption::DecimalCodes, 16, 5, 0x0141, L"%3d ", L" 65 "},
        {"proposal, four digits", 4, GridOption::ProposalCodes, 16, 5, 0x0141, L"xx%02X", L"xx41"},
        {"proposal, six digits", 6, GridOption::ProposalCodes, 16, 5, 0x10FFFD, L"xxxx%02X", L"xxxxFD"},
        {"proposal, one-row label font", 3, GridOption::ProposalCodes, 1, 7, 0x0123, L"xx%01X", L"xx30"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        CCodeGrid grid(c.digits, CGridFormat{kCellWidth, kCellHeight, 0, 0, 1, c.rows}, c.fontId, c.firstCode,
                       c.options | GridOption::RawCells);
        EXPECT_EQ(std::wstring(grid.pattern), c.pattern);
        EXPECT_EQ(LabelOf(grid, 0, 0), c.label);
    }
}

TEST(CodeGrid, LabelsDrawFromTheShiftedDigitGlyphs) {
    ASSERT_NE(g_HexDigitGlyphBase, 0);
    CCodeGrid grid(4, CGridFormat{kCellWidth, kCellHeight, 0, 0, 1, 16}, 5, 0xAB09,
                   GridOption::ProposalCodes);
    // Reads the label raw, because LabelOf would undo the shift under test.
    wchar_t label[CCodeGrid::kLabelCapacity + 1];
    ASSERT_EQ(grid.CellLabel(0, 0, label), 4);
    const wchar_t expected[] = {L'x', L'x', wchar_t(g_HexDigitGlyphBase + L'0'),
                                wchar_t(g_HexDigitGlyphBase + L'9'), 0};
    EXPECT_EQ(std::wstring(label), expected);
}

TEST(CodeGrid, BlankCellsHaveNoLabelButNoncharactersAlways) {
    CSlotSets slots;
    // Must be stored before AttachSets, where the grid picks it up. It covers the whole column, so
    // rows 14 and 15 owe their labels to being noncharacters, not to being assigned.
    slots.Store(SetSlot::NotInNamesList, {{0xFFF0, 0xFFFF}});
    CCodeGrid grid(4, CGridFormat{kCellWidth, kCellHeight, 0, 0, 1, 16}, 5, 0xFFF0,
                   GridOption::BlankUnassigned);
    grid.AttachSets(0);
    EXPECT_EQ(LabelOf(grid, 0, 0), L"");
    EXPECT_EQ(LabelOf(grid, 0, 14), L"FFFE");
    EXPECT_EQ(LabelOf(grid, 0, 15), L"FFFF");
}

struct HeadingCase {
    unsigned firstCode;
    int cellDigits;
    // A heading is its column's first code without the last digit: 0x0100 gives 010, and the next
    // column, at 0x0110, gives 011.
    const wchar_t* firstHeading;
    const wchar_t* secondHeading;
};

TEST(FramedBlock, CellCodesAndColumnHeadingsByPlane) {
    const HeadingCase cases[] = {
        {0x0100, 4, L"010", L"011"},
        {0x10000, 5, L"1000", L"1001"},
        {0x100000, 6, L"10000", L"10001"},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.firstCode);
        CFramedBlock block(c.firstCode, Record(2), nullptr);
        EXPECT_EQ(block.CCodeGrid::digits, c.cellDigits);
        ASSERT_TRUE(block.columnHeadings);
        EXPECT_EQ(LabelOf(*block.columnHeadings, 0, 0), c.firstHeading);
        EXPECT_EQ(LabelOf(*block.columnHeadings, 1, 0), c.secondHeading);
        EXPECT_EQ(block.columnHeadings->originY, 2000 - kCellHeight * 8 / 10);
    }
    CFramedBlock block(0x0100, Record(2), nullptr);
    ASSERT_TRUE(block.rowHeadings);
    EXPECT_EQ(block.rowHeadings->originX, 1000 - kCellWidth * 3 / 4);
    EXPECT_EQ(LabelOf(*block.rowHeadings, 0, 0), L"0");
    EXPECT_EQ(LabelOf(*block.rowHeadings, 0, 15), L"F");
    EXPECT_FALSE(CFramedBlock(0x0100, Record(2, 0, false), nullptr).rowHeadings);
}

TEST(CharBlock, LocateCellAnswersTheCodeAlsoOfABlankCell) {
    CSlotSets slots;
    slots.Store(SetSlot::NotInNamesList, {{0x0105, 0x0105}});
    CCharBlock block(Record(2, GridOption::BlankUnassigned), 0x0100);
    CCellLocation location;
    block.LocateCell(location, POINT{1000 + kCellWidth + 1, 2000});
    EXPECT_EQ(location.code, 0x0110u);
    EXPECT_EQ(location.fontId, 0);
    EXPECT_EQ(location.cell.left, 1000 + kCellWidth);
    EXPECT_EQ(location.cell.bottom, 2000 + kCellHeight);
    // The last unit of the cell both ways, (1632, 6751), still belongs to row 5 of the first
    // column: right and bottom edges are exclusive.
    const POINT blank = {1000 + kCellWidth - 1, 2000 + 5 * kCellHeight + kCellHeight - 1};
    EXPECT_EQ(block.CodeAtPoint(blank), 0x0105u);
    EXPECT_TRUE(block.CCharGrid::IsCellBlank(0x0105));
    // One unit left of the block, then the first units past its right and bottom edges. The
    // location still holds the earlier hit, so a miss has to overwrite it; its code is one above
    // the last code point, 0x10FFFF.
    for (POINT outside :
         {POINT{999, 2000}, POINT{1000 + 2 * kCellWidth, 2000}, POINT{1000, 2000 + 16 * kCellHeight}}) {
        block.LocateCell(location, outside);
        EXPECT_EQ(location.code, 0x110000u);
        EXPECT_EQ(location.fontId, 0xFFFF);
        EXPECT_TRUE(IsRectEmpty(&location.cell));
    }
    RECT cell;
    ASSERT_TRUE(block.FindCodeRect(cell, 0x010F));
    EXPECT_EQ(cell.left, 1000);
    EXPECT_EQ(cell.top, 2000 + 15 * kCellHeight);
    EXPECT_FALSE(block.FindCodeRect(cell, 0x0120));
}

TEST(CharBlock, LayersShareOneGeometryAndKeepTheGlyphsOffTheCodes) {
    CCharBlock block(Record(2), 0x0100);
    block.originX = 3000;
    EXPECT_EQ(block.CCharGrid::CellRect(0, 0).left, 3000);
    EXPECT_EQ(block.CCodeGrid::CellRect(0, 0).left, 3000);
    const RECT inner = block.CCharGrid::CellInnerRect(0, 0);
    // The lowest sixth of the cell, 132 twips, is kept for the code, and 20 more are margin: 2792
    // - 132 - 20 = 2640.
    EXPECT_EQ(inner.bottom, 2000 + kCellHeight - kCellHeight / 6 - 20);
    EXPECT_EQ(inner.left, 3000 + 20);
    EXPECT_EQ(block.CCharGrid::baselineY, MulDiv(kCellHeight, 14, 22));
    EXPECT_EQ(block.CCodeGrid::baselineY, MulDiv(kCellHeight, 19, 20));
    EXPECT_EQ(block.CCodeGrid::fontId, 5);
}

// The block attaches its sets when it is made and again for its page's font: the second time gives
// the first references back.
TEST(CharBlock, AttachingAgainGivesTheFirstReferencesBack) {
    CSlotSets slots;
    CBitSet* highlight = slots.Store(SetSlot::Highlight1, {{0x0041, 0x0041}});
    {
        CFramedBlock block(0x0000, Record(8), L"Basic Latin");
        // One reference is the slot's own and three are the block's. The inner scope destroys the
        // block, so the final count shows those three given back.
        EXPECT_EQ(highlight->GetReferenceCount(), 4);
        block.AttachSets(0);
        block.AttachSets(0);
        EXPECT_EQ(highlight->GetReferenceCount(), 4);
    }
    EXPECT_EQ(highlight->GetReferenceCount(), 1);
}

TEST(FramedBlock, FrameRisesMoreWithACaption) {
    // The option decides, not the text, which is passed in all four cases. HasCaption gives 990
    // instead of 297 and outweighs FrameDoesNotRise.
    struct RiseCase {
        unsigned options;
        int rise;
    };
    const RiseCase cases[] = {
        {0, kCellHeight * 3 / 8},
        {GridOption::HasCaption, kCellHeight * 10 / 8},
        {GridOption::FrameDoesNotRise, 0},
        {GridOption::FrameDoesNotRise | GridOption::HasCaption, kCellHeight * 10 / 8},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.options);
        CFramedBlock block(0x0100, Record(2, c.options | GridOption::NoCornerMarks), L"Latin Extended-A");
        EXPECT_EQ(block.FrameRise(), c.rise);
    }
}

TEST(FramedBlock, WhollyUnassignedBlocksAreKnown) {
    CSlotSets slots;
    slots.Store(SetSlot::NotInNamesList, {{0x0870, 0x089F}});
    // This block covers 0x0870 to 0x088F, all inside the set. The next one covers 0x0860 to
    // 0x087F, and its assigned first column is enough to make the answer false.
    CFramedBlock unassigned(0x0870, Record(2), nullptr);
    CFramedBlock partly(0x0860, Record(2), nullptr);
    EXPECT_TRUE(unassigned.CCharGrid::IsWhollyUnassigned());
    EXPECT_FALSE(partly.CCharGrid::IsWhollyUnassigned());
}

} // namespace
