/*
 * Checks a line whose cells sit in numbered tab columns: who owns a cell, how its text is joined
 * with tabs, and how cells in different fonts are placed. A column holds at most one cell, and the
 * filled ones are also linked as the line's children, so the tests compare slots, chain length and
 * live probes with each other.
 */
#include "layout/elements/TabbedLine.h"
#include "layout/elements/TextLabel.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/layout/elements/ProbeElement.h"
#include <gtest/gtest.h>
#include <cwchar>

namespace {

const int kTabs[] = {0, 1000, 2000};

// Copies into new[] memory because the tests pass the text on to AddTextCell and do not free it
// themselves.
wchar_t* NewText(const wchar_t* text) {
    wchar_t* copy = new wchar_t[wcslen(text) + 1];
    wcscpy(copy, text);
    return copy;
}

int ChainLength(const CPageElem* head) {
    int n = 0;
    for (; head; head = head->GetNext())
        ++n;
    return n;
}

// Each cell has one owner and one link, whatever SetCell is given.
TEST(TabbedLine, EveryCellHasOneOwnerAndOneLink) {
    {
        // The inner scope destroys the line before the last count, which shows that it deletes the
        // cells it still holds.
        CTabbedLine line(RECT{0, 0, 3000, 300}, nullptr, kTabs, 3);
        enum Kind { None, Full, Empty };
        struct {
            Kind kind;
            int tab;
            bool result;
            int chain; // cells linked afterwards
        } cases[] = {
            {None, 0, false, 0}, {Full, 3, false, 0}, {Full, -1, false, 0},
            {Full, 1, true, 1},  {Full, 1, true, 1}, // replaces the cell at 1
            {Empty, 1, true, 0},                     // clears the slot
            {Full, 0, true, 1},  {Full, 2, true, 2},
        };
        // The cases run on one line in sequence, so each builds on the slots left by the one
        // before and their order matters.
        for (const auto& c : cases) {
            CPageElem* cell = c.kind == None
                                  ? nullptr
                                  : new CProbeElement(RECT{}, 0x110000, kDefaultFontId, c.kind == Empty);
            EXPECT_EQ(line.SetCell(cell, c.tab), c.result);
            EXPECT_EQ(ChainLength(line.Child()), c.chain);
            // The live count equals the chain length even after a refusal, so SetCell also deletes
            // a cell it rejects, replaces or finds empty. The caller must not touch the cell after
            // a false result.
            EXPECT_EQ(CProbeElement::live, c.chain);
        }
        EXPECT_EQ(line.Cell(1), nullptr);
        EXPECT_EQ(line.Child(), line.Cell(2)); // the most recent first
        EXPECT_FALSE(line.IsEmpty());
    }
    EXPECT_EQ(CProbeElement::live, 0);
}

TEST(TabbedLine, TextCellsAndTheirTextWithTabs) {
    CTabbedLine line(RECT{0, 0, 3000, 300}, nullptr, kTabs, 3);
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(line.AddTextCell(nullptr, 0));
    // Empty text succeeds but makes no cell, whereas null text is refused.
    EXPECT_TRUE(line.AddTextCell(NewText(L""), 0));
    EXPECT_EQ(line.Cell(0), nullptr);
    EXPECT_FALSE(line.AddTextCell(NewText(L"lost"), 5));
    EXPECT_TRUE(line.AddTextCell(NewText(L"first"), 0));
    EXPECT_TRUE(line.AddTextCell(NewText(L"third"), 2));
    // "3rd" replaces "third" in column 2, so the chain stays at two cells.
    EXPECT_TRUE(line.AddTextCell(NewText(L"3rd"), 2));
    EXPECT_EQ(ChainLength(line.Child()), 2);

    wchar_t buffer[32];
    // An empty column still contributes its tab: 5 units, 2 tabs and 3 units make 10.
    EXPECT_EQ(line.CopyTextWithTabs(buffer, 32), 10);
    EXPECT_STREQ(buffer, L"first\t\t3rd");
    // Eight units leave room for seven and the terminator, so the copy stops right after the
    // second tab.
    EXPECT_EQ(line.CopyTextWithTabs(buffer, 8), 7);
    EXPECT_STREQ(buffer, L"first\t\t");
    EXPECT_EQ(line.CopyTextWithTabs(buffer, 1), 0);
    EXPECT_STREQ(buffer, L"");

    // Styling needs an existing cell: column 1 is empty and column 7 does not exist.
    EXPECT_FALSE(line.TrySetCellStyle(1, FixedFont::BlockHeader, 24, 0, 0, 0));
    EXPECT_FALSE(line.TrySetCellStyle(7, FixedFont::BlockHeader, 24, 0, 0, 0));
    EXPECT_TRUE(line.TrySetCellStyle(2, FixedFont::BlockHeader, 24, 0, 0, 0));
    EXPECT_EQ(line.Cell(2)->GetFontId(), FixedFont::BlockHeader);
}

// Cells in fonts of different sizes share one baseline; each sits in its tab column.
TEST(TabbedLine, CellsAlignOnTheirCommonBaselineInTheirColumns) {
    CTwipBitmap bitmap(4000, 1000, 96);
    CTabbedLine line(RECT{}, nullptr, kTabs, 3);
    line.AddTextCell(NewText(L"small"), 0);
    line.AddTextCell(NewText(L"LARGE"), 1);
    line.TrySetCellStyle(1, FixedFont::BlockHeader, 24, 0, 0, 0);
    // The line starts with an empty rectangle and gets its place only after the cells are filled
    // and styled.
    line.SetRect(RECT{100, 200, 3100, 900});
    RECT bounds;
    const int baseline = line.GetBaseline(bitmap.Context(), bounds);
    EXPECT_GT(baseline, 0);
    RECT small, large;
    const int smallBase = line.Cell(0)->GetBaseline(bitmap.Context(), small);
    const int largeBase = line.Cell(1)->GetBaseline(bitmap.Context(), large);
    // Baselines are distances from the top of a rectangle, so each cell's top is added before
    // comparing with the line's, whose top is 200.
    EXPECT_EQ(small.top + smallBase, 200 + baseline);
    EXPECT_EQ(large.top + largeBase, 200 + baseline);
    EXPECT_EQ(small.left, 100);
    // The column offset counts from the line's left edge: 100 + 1000.
    EXPECT_EQ(large.left, 1100);
    EXPECT_EQ(bounds.left, 100 - kTabs[0]);
    EXPECT_EQ(bounds.right, large.right);
}

} // namespace
