/*
 * Draws the shading layer and the rule layer of a grid into memory bitmaps and reads back single
 * pixels, dark areas and line directions. In the fixture, Draw builds a one-row grid, attaches the
 * sets then in the slots, and paints it on a new bitmap, which Middle and the tests sample
 * afterwards. Sets must therefore be stored before Draw is called, and each call replaces the grid
 * and bitmap of the one before.
 */
#include "layout/grids/LineGrid.h"
#include "layout/grids/ShadeGrid.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/GridFixtures.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Cells of an inch, so that parts of a cell are many pixels wide at 600 dpi.
constexpr int kCell = 1440;

// The rectangle is a copy, so the caller's stays as it was; a negative amount makes InflateRect
// shrink it.
RECT Inset(RECT rect, int by) {
    InflateRect(&rect, -by, -by);
    return rect;
}

// Counts the dark pixels of the device rectangle that continue up-right ('/') and down-right ('\').
struct Diagonals {
    int rising = 0, falling = 0;
};

Diagonals CountDiagonals(const CMemoryBitmap& bitmap, const RECT& device) {
    Diagonals counts;
    // The first and last rows and the last column are left out as starting points, because the
    // neighbours above, below and to the right are read. Device y grows downwards, so y - 1 is the
    // pixel above.
    for (int y = device.top + 1; y < device.bottom - 1; ++y)
        for (int x = device.left; x < device.right - 1; ++x) {
            if (!bitmap.Dark(x, y))
                continue;
            counts.rising += bitmap.Dark(x + 1, y - 1);
            counts.falling += bitmap.Dark(x + 1, y + 1);
        }
    return counts;
}

class ShadeGridDrawing : public ::testing::Test {
protected:
    // A one-row grid of the codes, one cell each, drawn whole.
    CShadeGrid& Draw(unsigned firstCode, int cells, unsigned options) {
        grid.reset(new CShadeGrid(CGridFormat{kCell, kCell, 0, 0, cells, 1}, 0, firstCode, options));
        // A grid built directly has no sets until this call; without it neither highlights nor the
        // stored unassigned codes would show.
        grid->AttachSets(0);
        bitmap.reset(new CTwipBitmap(cells * kCell, kCell));
        grid->Draw(bitmap->Context(), bitmap->All());
        return *grid;
    }
    COLORREF Middle(int cell) { return bitmap->At(cell * kCell + kCell / 2, kCell / 2); }

    CChartFonts fonts;
    CSlotSets slots;
    // Declared after the slots, so it is destroyed before them and gives up its sets while the
    // slots still exist.
    std::unique_ptr<CShadeGrid> grid;
    std::unique_ptr<CTwipBitmap> bitmap;
};

TEST_F(ShadeGridDrawing, NoncharactersAreBlackAndControlsGreyUnlessRaw) {
    Draw(0xFFFD, 3, GridOption::BlankControls);
    EXPECT_EQ(Middle(0), RGB(255, 255, 255));
    EXPECT_EQ(Middle(1), RGB(0, 0, 0));
    EXPECT_EQ(Middle(2), RGB(0, 0, 0));
    Draw(0xFDD0, 1, 0);
    EXPECT_EQ(Middle(0), RGB(0, 0, 0));
    Draw(0xFFFE, 1, GridOption::RawCells);
    EXPECT_EQ(Middle(0), RGB(255, 255, 255));

    Draw(0x007F, 2, GridOption::BlankControls);
    const COLORREF stockGrey = RGB(192, 192, 192);
    EXPECT_EQ(Middle(0), stockGrey);
    EXPECT_EQ(Middle(1), stockGrey);
    Draw(0x009F, 2, GridOption::BlankControls);
    EXPECT_EQ(Middle(0), stockGrey);
    EXPECT_EQ(Middle(1), RGB(255, 255, 255)); // U+00A0
    Draw(0x007F, 1, 0);
    EXPECT_EQ(Middle(0), RGB(255, 255, 255));
}

// Below U+0100 and for surrogates the hatch rises, elsewhere it falls; private-use codes are hatched
// only while they count as unassigned.
TEST_F(ShadeGridDrawing, UnassignedCodesAreHatchedByRange) {
    slots.Store(SetSlot::NotInNamesList, {{0x00FF, 0x0100}, {0xD800, 0xD800}, {0xE000, 0xE000}});
    struct HatchCase {
        unsigned code;
        unsigned options;
        bool hatched, rising;
    };
    const HatchCase cases[] = {
        {0x00FF, GridOption::HatchUnassigned, true, true},
        {0x0100, GridOption::HatchUnassigned, true, false},
        {0xD800, GridOption::HatchUnassigned, true, true},
        {0xE000, GridOption::HatchUnassigned, true, false},
        {0xE000, GridOption::HatchUnassigned | GridOption::PrivateUseAssigned, false, false},
        {0x0100, 0, false, false},
        {0x0101, GridOption::HatchUnassigned, false, false},
    };
    for (const HatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " options " << c.options);
        Draw(c.code, 1, c.options);
        const RECT device = bitmap->Device(Inset(grid->CellRect(0, 0), 100));
        const Diagonals diagonals = CountDiagonals(bitmap->Bitmap(), device);
        if (!c.hatched) {
            EXPECT_EQ(bitmap->Bitmap().DarkIn(device), 0);
            continue;
        }
        // At least a sixteenth of the area must be dark, which a stray line or a corner mark could
        // not reach.
        EXPECT_GT(bitmap->Bitmap().DarkIn(device),
                  (device.right - device.left) * (device.bottom - device.top) / 16);
        // A thick line also has some neighbours in the other direction, so the expected one must
        // clearly dominate: with 100 pairs the wrong way, more than 410 are needed the right way.
        EXPECT_GT(c.rising ? diagonals.rising : diagonals.falling,
                  4 * (c.rising ? diagonals.falling : diagonals.rising) + 10);
    }
}

TEST_F(ShadeGridDrawing, LegacyCellsThatDoNotConvertAreHatched) {
    // Built here because Draw passes no code page. No set is stored, so the hatch can only come
    // from the failed conversion: in code page 932, 0x824E has no character, while 0x824F is the
    // fullwidth digit zero.
    grid.reset(
        new CShadeGrid(CGridFormat{kCell, kCell, 0, 0, 2, 1}, 0, 0x824E, GridOption::HatchUnassigned, 932));
    grid->AttachSets(0);
    bitmap.reset(new CTwipBitmap(2 * kCell, kCell));
    grid->Draw(bitmap->Context(), bitmap->All());
    EXPECT_GT(bitmap->Bitmap().DarkIn(bitmap->Device(Inset(grid->CellRect(0, 0), 100))), 100);
    EXPECT_EQ(bitmap->Bitmap().DarkIn(bitmap->Device(Inset(grid->CellRect(1, 0), 100))), 0); // U+FF10
}

// Sample points of a cell: upper left and right quarters, and near the bottom left and right.
struct SplitCase {
    const char* what;
    std::vector<int> sets; // highlight sets 0-3 that hold the code
    COLORREF upperLeft, upperRight, lowerLeft, lowerRight;
};

TEST_F(ShadeGridDrawing, HighlightSetsSplitTheCell) {
    const COLORREF* c = CShadeGrid::kDefaultColors;
    const COLORREF white = RGB(255, 255, 255);
    const SplitCase cases[] = {
        {"none", {}, white, white, white, white},
        {"one", {1}, c[1], c[1], c[1], c[1]},
        {"two: the first on the left", {0, 2}, c[0], c[2], c[0], c[2]},
        {"three: the third takes the lower third", {0, 1, 3}, c[0], c[1], c[3], c[3]},
        {"four: both halves split", {0, 1, 2, 3}, c[0], c[1], c[2], c[3]},
    };
    for (const SplitCase& split : cases) {
        SCOPED_TRACE(split.what);
        // Fresh sets for each case, so that a highlight of one case does not carry over into the
        // next.
        CSlotSets sets;
        for (int set : split.sets)
            sets.Store(SetSlot::Highlight1 + set, {{0x0041, 0x0041}});
        Draw(0x0041, 1, 0);
        // The samples lie at 360 and 1296 twips down a cell of 1440. The upper one is above both
        // possible splits, at half (720) and at two thirds (960), and the lower one is below both.
        EXPECT_EQ(bitmap->At(kCell / 4, kCell / 4), split.upperLeft);
        EXPECT_EQ(bitmap->At(3 * kCell / 4, kCell / 4), split.upperRight);
        EXPECT_EQ(bitmap->At(kCell / 4, 9 * kCell / 10), split.lowerLeft);
        EXPECT_EQ(bitmap->At(3 * kCell / 4, 9 * kCell / 10), split.lowerRight);
    }
    CSlotSets sets;
    sets.Store(SetSlot::Highlight1, {{0x0041, 0x0041}});
    Draw(0x0041, 1, GridOption::NoHighlightColours);
    EXPECT_EQ(Middle(0), white);
}

// Hatching over a highlight keeps the highlight colour between the hatch lines.
TEST_F(ShadeGridDrawing, HatchLiesOverTheHighlightColour) {
    slots.Store(SetSlot::NotInNamesList, {{0x0378, 0x0378}});
    slots.Store(SetSlot::Highlight2, {{0x0378, 0x0378}});
    Draw(0x0378, 1, GridOption::HatchUnassigned);
    const RECT device = bitmap->Device(Inset(grid->CellRect(0, 0), 100));
    EXPECT_GT(bitmap->Bitmap().DarkIn(device), 100);
    int coloured = 0;
    // Takes 29 samples along the middle of the cell, from 200 to 1236; those that fall on a hatch
    // line do not match, so just over a third must.
    for (int x = 200; x < kCell - 200; x += 37)
        coloured += bitmap->At(x, kCell / 2) == CShadeGrid::kDefaultColors[1];
    EXPECT_GT(coloured, 10);
}

TEST_F(ShadeGridDrawing, CornerMarksOfVariationAndAlternateGlyphBases) {
    slots.Store(SetSlot::VariationBases, {{0x0041, 0x0041}});
    slots.Store(SetSlot::AlternateGlyphBases, {{0x0042, 0x0042}});
    Draw(0x0040, 3, 0);
    auto corner = [&](int cell) { return bitmap->At(cell * kCell + kCell - 12, 12); };
    EXPECT_EQ(corner(0), RGB(255, 255, 255));
    EXPECT_EQ(corner(1), RGB(0, 0, 0));
    EXPECT_EQ(corner(2), RGB(192, 192, 192));
    // The corner sample is 12 twips from both edges, inside the triangle; this one, at 60 and 40,
    // is past it.
    EXPECT_EQ(bitmap->At(kCell + kCell - 60, 40), RGB(255, 255, 255)); // beyond the long side
    Draw(0x0040, 3, GridOption::NoCornerMarks);
    EXPECT_EQ(corner(1), RGB(255, 255, 255));
}

TEST(LineGrid, RulesAtTheCellEdgesWithinTheClip) {
    CTwipBitmap bitmap(3 * kCell, 2 * kCell);
    CLineGrid grid(CGridFormat{kCell, kCell / 2, kCell / 2, kCell / 2, 2, 2}, PS_SOLID, 1, RGB(0, 0, 0));
    // The clip selects whole rules and does not shorten them. The vertical rule at 3600 is left
    // out, but the horizontal ones still run their full 2880 twips, from 720 to 3600, as the row
    // check requires.
    const RECT clip = {0, 0, 2 * kCell, 2 * kCell}; // the right edge at 2.5 inches lies outside
    grid.Draw(bitmap.Context(), clip);
    const CMemoryBitmap& pixels = bitmap.Bitmap();
    // A rule of a quarter point (five twips) covers two pixels at 600 dpi, one of them on either
    // side of the edge's pixel.
    auto column = [&](int x) {
        const int at = CTwipBitmap::Pixels(x);
        return std::max(
            {pixels.InkedInColumn(at - 1), pixels.InkedInColumn(at), pixels.InkedInColumn(at + 1)});
    };
    auto row = [&](int y) {
        const int at = CTwipBitmap::Pixels(y);
        return std::max({pixels.InkedInRow(at - 1), pixels.InkedInRow(at), pixels.InkedInRow(at + 1)});
    };
    for (int x : {kCell / 2, 3 * kCell / 2})
        EXPECT_GE(column(x), CTwipBitmap::Pixels(kCell)) << x;
    // At most three horizontal rules of up to three pixels each cross this column.
    EXPECT_LE(column(5 * kCell / 2), 3 * 3); // the horizontal rules only
    for (int y : {kCell / 2, kCell, 3 * kCell / 2})
        EXPECT_GE(row(y), CTwipBitmap::Pixels(2 * kCell)) << y;
    // Four pixels below the top rule just the vertical rules cross, so a rule drawn too thick
    // would show here.
    EXPECT_LE(pixels.InkedInRow(CTwipBitmap::Pixels(kCell / 2) + 4), 3 * 3);
}

} // namespace
