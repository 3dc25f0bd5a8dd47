/*
 * Checks that a table row keeps its column positions ascending, sets its cells on one baseline and
 * widens a column for text that wraps. A factory hands the row ready-made text lines, a list of
 * positions bounds the columns, and measuring against a bitmap settles the cells. The lines name
 * their fonts only by id, so the fixture first puts fonts of two sizes into the shared font table.
 */
#include "core/win/CriticalSectionLock.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "layout/elements/TextLine.h"
#include "layout/tables/PageElemFactory.h"
#include "layout/tables/TableRow.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Text lines of the given texts, one after another, each in its own font.
class CLineFactory : public CPageElemFactory {
public:
    CLineFactory(std::vector<const wchar_t*> texts, std::vector<FontId> fonts) : texts(texts), fonts(fonts) {}

    CPageElem* CreateFirst(const RECT& r) override {
        cursor = -1;
        return CreateNext(r);
    }
    CPageElem* CreateNext(const RECT& r) override {
        // The cursor rests on the line made last, so it moves before the text is read. Nothing
        // checks the range here: IsExhausted has to be asked first.
        ++cursor;
        const wchar_t* text = texts[cursor];
        return new CTextLine(nullptr, text, static_cast<int>(wcslen(text)), r, fonts[cursor],
                             LineAlign::Baseline, 0, 0, 0, 0);
    }
    // After this the next CreateNext makes the same line again; before the first line the cursor
    // stays at -1.
    void Unget() override {
        if (cursor >= 0)
            --cursor;
    }
    // Looks one ahead: with three texts it turns true once the cursor is 2.
    bool IsExhausted() override { return cursor + 1 >= static_cast<int>(texts.size()); }

private:
    std::vector<const wchar_t*> texts;
    std::vector<FontId> fonts;
    int cursor = -1;
};

class TableRowTest : public testing::Test {
protected:
    TableRowTest() : bitmap(12240, 4000, 600) {
        CCriticalSectionLock lock(g_FontTableLock.Get());
        for (auto [id, size] :
             {std::pair<FontId, int>{FixedFont::OtherLine, 8}, {FixedFont::SubheadFont, 16}}) {
            CFont* font = CChartFonts::LabelFont(size);
            g_FontTable->SetFont(font, id);
            font->Release();
        }
    }
    static CDynArray<int> Positions(std::initializer_list<int> values) {
        CDynArray<int> positions;
        for (int v : values)
            positions.Add(v);
        return positions;
    }

    CChartFonts fonts;
    CTwipBitmap bitmap;
};

TEST_F(TableRowTest, PositionsStayAscending) {
    CTableRow row({0, 0, 6000, 1000}, 100);
    // 500 comes after 1000 and is dropped, which makes the call return false and leaves 100, 1000
    // and 2000.
    const int values[] = {100, 1000, 500, 2000};
    EXPECT_FALSE(row.SetColumnPositions(values, 4));
    ASSERT_EQ(row.Positions().GetCount(), 3);
    EXPECT_EQ(row.Positions().At(1), 1000);
    EXPECT_EQ(row.Positions().At(2), 2000);
    const struct {
        int x, index;
        bool accepted;
    } moves[] = {{50, 1, false}, {2000, 1, false}, {1999, 1, true}, {100, 0, true}, {5000, 2, true}};
    // The moves build on each other. Position 1 must lie strictly between its neighbours 100 and
    // 2000, so 50 and 2000 are refused and 1999 is taken.
    for (const auto& move : moves) {
        SCOPED_TRACE(move.x);
        EXPECT_EQ(row.SetColumnPosition(move.x, move.index), move.accepted);
    }
    EXPECT_EQ(row.Positions().At(1), 1999);
}

TEST_F(TableRowTest, CellsShareOneBaselineAndCopyWithTabs) {
    CLineFactory cells({L"small", L"LARGE", L"small again"},
                       {FixedFont::OtherLine, FixedFont::SubheadFont, FixedFont::OtherLine});
    CTableRow row({500, 500, 9500, 3000}, 0);
    row.FillFromFactory(Positions({0, 2000, 4000, 6000}), cells, false);
    RECT bounds;
    const int baseline = row.GetBaseline(bitmap.Context(), bounds);
    EXPECT_GT(baseline, 0);
    int n = 0;
    for (CPageElem* cell = row.Child(); cell; cell = cell->GetNext(), ++n) {
        RECT cellBounds;
        CTextLine* line = static_cast<CTextLine*>(cell);
        line->GetBounds(bitmap.Context(), cellBounds);
        // Cell tops differ with the font size; top plus own baseline must come to the same height,
        // counted from the row's top at 500.
        EXPECT_EQ(cellBounds.top + line->GetFirstBaseline(), 500 + baseline) << n;
        EXPECT_EQ(cellBounds.left, 500 + 2000 * n);
    }
    EXPECT_EQ(n, 3);
    wchar_t text[64];
    // 5 + 1 + 5 + 1 + 11 characters, tabs included.
    EXPECT_EQ(row.CopyTextWithTabs(text, 64), 23);
    EXPECT_STREQ(text, L"small\tLARGE\tsmall again");
    // Room for 8 leaves 7 characters and the terminator.
    EXPECT_EQ(row.CopyTextWithTabs(text, 8), 7);
    EXPECT_STREQ(text, L"small\tL");
}

TEST_F(TableRowTest, WrappedCellBorrowsRoomFromAnEmptyNeighbour) {
    CLineFactory cells({L"a rather long text that wraps", L""}, {FixedFont::OtherLine, FixedFont::OtherLine});
    CTableRow row({0, 0, 12000, 3000}, 0);
    row.FillFromFactory(Positions({0, 1200, 6000}), cells, false);
    RECT bounds;
    // GetBounds gets the context to measure text with, FillFromFactory does not, so the positions
    // are read after this call.
    row.GetBounds(bitmap.Context(), bounds);
    const int widened = row.Positions().At(1) - 1200;
    EXPECT_GT(widened, 0);
    EXPECT_EQ(widened % 90, 0);
    EXPECT_FALSE(row.Child()->IsWrapped());
    // Against a neighbour of 400 the cell stops when that neighbour is 180 wide or less.
    CLineFactory narrow({L"a rather long text that wraps", L""},
                        {FixedFont::OtherLine, FixedFont::OtherLine});
    CTableRow tight({0, 0, 12000, 3000}, 0);
    tight.FillFromFactory(Positions({0, 1200, 1600}), narrow, false);
    tight.GetBounds(bitmap.Context(), bounds);
    // The neighbour shrinks from 400 to 310, 220 and 130; 220 still allows a step, 130 does not.
    EXPECT_EQ(tight.Positions().At(1), 1200 + 3 * 90);
    EXPECT_TRUE(tight.Child()->IsWrapped());
}

} // namespace
