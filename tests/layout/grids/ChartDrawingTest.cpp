/*
 * Draws whole blocks or single layers of them into memory bitmaps and judges the result by
 * counting pixels of a given colour or darkness in chosen rectangles. A typical test fills the
 * shared slots, builds a record and a block, makes a page large enough with Page, draws, and then
 * samples. The slots have to be filled first because a block attaches its sets while it is
 * constructed. Rectangles and sample points are in twips and are turned into device pixels by the
 * page, so counts taken in twip steps are numbers of samples, not of pixels.
 */
#include "core/sets/ReleaseReference.h"
#include "layout/grids/CharBlock.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/GridFixtures.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

constexpr int kCellWidth = 633, kCellHeight = 792;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

class ChartDrawing : public ::testing::Test {
protected:
    static ChartBlockRecord Record(int columns, unsigned options) {
        ChartBlockRecord record = {};
        // The origin lies one inch from the left and two inches from the top. The tallest frame
        // rises 990 twips above the block, so headings and caption stay on the page.
        record.format = {kCellWidth, kCellHeight, 1440, 2 * 1440, columns, 16};
        record.codePage = kUnicodeCodePage;
        record.glyphFontId = FixedFont::ChartFont;
        record.labelFontId = FixedFont::CodePoint;
        record.options = options;
        record.captionFontId = FixedFont::BlockHeader;
        record.headerFontId = FixedFont::RowColumnLabel;
        record.rowHeadings = true;
        return record;
    }

    // Room for a block of the record with its headings, frame and caption.
    static std::unique_ptr<CTwipBitmap> Page(const ChartBlockRecord& record) {
        const CGridFormat& f = record.format;
        return std::unique_ptr<CTwipBitmap>(new CTwipBitmap(f.originX + f.columns * f.cellWidth + 1440,
                                                            f.originY + f.rows * f.cellHeight + 720));
    }

    // Takes twips but returns a number of device pixels.
    static int DarkIn(CTwipBitmap& page, const RECT& twips) {
        return page.Bitmap().DarkIn(page.Device(twips));
    }

    // No test uses this by name; it is held so that it lives as long as the test. Blocks are
    // locals of the test body and so are gone before the fonts and slots are destroyed.
    CChartFonts fonts;
    CSlotSets slots;
};

TEST_F(ChartDrawing, GlyphsInTheirCellsAndNoneInBlankOnes) {
    slots.Store(SetSlot::NotInNamesList, {{0x0378, 0x0379}});
    ChartBlockRecord record = Record(2, GridOption::BlankUnassigned);
    CFramedBlock block(0x0370, record, nullptr);
    std::unique_ptr<CTwipBitmap> page = Page(record);
    block.Draw(page->Context(), page->All());
    // U+0386 in the second column; U+0378 and U+0377 in the first.
    EXPECT_GT(DarkIn(*page, block.CCharGrid::CellInnerRect(1, 6)), 200);
    // The inner rectangle stops short of the cell's edges and of the code strip at the bottom, so
    // rules and cell codes cannot add ink here and an exact zero can be asked for.
    EXPECT_EQ(DarkIn(*page, block.CCharGrid::CellInnerRect(0, 8)), 0);
    EXPECT_GT(DarkIn(*page, block.CCharGrid::CellInnerRect(0, 7)), 100);
}

// The cell codes draw from the digit glyphs of Specials: the same ink as DejaVu Sans's own digits
// would give, where the text font alone would show missing-glyph boxes.
TEST_F(ChartDrawing, CellCodesInTheShiftedDigitGlyphs) {
    ChartBlockRecord record = Record(1, GridOption::NoCornerMarks);
    CCharBlock block(record, 0x0040);
    std::unique_ptr<CTwipBitmap> page = Page(record);
    // Draws the code layer alone, so that ink in the label strip cannot come from a glyph or a
    // rule.
    block.CCodeGrid::Draw(page->Context(), page->All());
    const RECT cell = block.CellRect(0, 1),
               label = {cell.left, cell.bottom - kCellHeight / 6, cell.right, cell.bottom};
    const int drawn = DarkIn(*page, label);

    CTwipBitmap plain(4 * 1440, 4 * 1440);
    CReleaseReference<CFont> font(new CCombinedFont(kDejaVuSans, 6));
    plain.Context().SelectFont(font.Get());
    plain.Context().DrawText(L"0041", 1440, 1440, 4);
    // The font is declared after the bitmap and so is destroyed before it; the context has to let
    // go of it first.
    plain.Context().ReleaseFont();
    const int reference = DarkIn(plain, RECT{0, 0, 4 * 1440, 4 * 1440});
    // Guards the comparison below: if nothing had been drawn in either place, zero would match
    // zero with a tolerance of zero.
    ASSERT_GT(reference, 50);
    // A fifth either way: a reference of 500 pixels admits 400 to 600.
    EXPECT_NEAR(drawn, reference, reference / 5);
}

TEST_F(ChartDrawing, ProposalCodesShowXsAndTheLastTwoDigits) {
    ChartBlockRecord record = Record(1, GridOption::ProposalCodes | GridOption::NoCornerMarks);
    CCharBlock block(record, 0x10FF00);
    std::unique_ptr<CTwipBitmap> page = Page(record);
    block.CCodeGrid::Draw(page->Context(), page->All());
    const RECT cell = block.CellRect(0, 0);
    // For a cell from 1440 to 2073 this is 1756. The gap of 40 twips on both sides keeps a
    // character near the middle from counting for the wrong half.
    const int middle = (cell.left + cell.right) / 2;
    // "xxxx00": four x left of the middle, the digits right of it.
    EXPECT_GT(DarkIn(*page, RECT{cell.left, cell.bottom - 160, middle - 40, cell.bottom}), 20);
    EXPECT_GT(DarkIn(*page, RECT{middle + 40, cell.bottom - 160, cell.right, cell.bottom}), 20);
}

// A glyph in highlight sets 1 and 3 is drawn in set 1's text colour on the left and set 3's on the right.
TEST_F(ChartDrawing, SplitHighlightsColourTheGlyphByHalves) {
    slots.Store(SetSlot::Highlight1, {{0x0057, 0x0057}});
    slots.Store(SetSlot::Highlight3, {{0x0057, 0x0057}});
    ChartBlockRecord record = Record(1, GridOption::NoCornerMarks);
    // Row 7 from 0x0050 is U+0057, a W: wide enough to have plenty of ink in both halves.
    CCharBlock block(record, 0x0050);
    std::unique_ptr<CTwipBitmap> page = Page(record);
    block.CCharGrid::Draw(page->Context(), page->All());
    const RECT cell = block.CellRect(0, 7);
    const int middle = (cell.left + cell.right) / 2;
    // Samples the full height of the cell between two x positions. The colour must match exactly,
    // so blended edge pixels do not count, and the callers stay 10 twips clear of the seam between
    // the two colours.
    auto count = [&](COLORREF color, int from, int to) {
        int n = 0;
        for (int x = from; x < to; x += 3)
            for (int y = cell.top; y < cell.bottom; y += 3)
                n += page->At(x, y) == color;
        return n;
    };
    // The colours are indexed from zero, so set 1 has index 0 and set 3 has index 2.
    const COLORREF left = CCharGrid::kDefaultColors[0], right = CCharGrid::kDefaultColors[2];
    EXPECT_GT(count(left, cell.left, middle - 10), 10);
    EXPECT_EQ(count(right, cell.left, middle - 10), 0);
    EXPECT_GT(count(right, middle + 10, cell.right), 10);
    EXPECT_EQ(count(left, middle + 10, cell.right), 0);
}

TEST_F(ChartDrawing, CombiningMarksOnAGreyDottedCircle) {
    slots.Store(SetSlot::CombiningMarks, {{0x0300, 0x036F}});
    for (bool grey : {false, true}) {
        SCOPED_TRACE(grey);
        // Both arms of the conditional are made unsigned so that they can be joined to the other
        // option bits.
        ChartBlockRecord record =
            Record(1, GridOption::NoCornerMarks | (grey ? unsigned(GridOption::GreyMarkBase) : 0u));
        CCharBlock block(record, 0x0300);
        std::unique_ptr<CTwipBitmap> page = Page(record);
        block.CCharGrid::Draw(page->Context(), page->All());
        const RECT inner = block.CCharGrid::CellInnerRect(0, 1);
        int greyPixels = 0, blackPixels = 0;
        for (int x = inner.left; x < inner.right; x += 3)
            for (int y = inner.top; y < inner.bottom; y += 3) {
                greyPixels += page->At(x, y) == RGB(128, 128, 128);
                blackPixels += page->At(x, y) == RGB(0, 0, 0);
            }
        // Works both ways: with the option the grey circle must be there, and without it at most
        // ten samples may happen to have that grey.
        EXPECT_EQ(greyPixels > 10, grey);
        EXPECT_GT(blackPixels, 5); // the acute accent itself
    }
}

TEST_F(ChartDrawing, WhollyUnassignedBlocksHaveGreyHeadingsAndCaption) {
    slots.Store(SetSlot::NotInNamesList, {{0x0870, 0x089F}});
    // Two columns from 0x0870 end at 0x088F, inside the stored range. From 0x0860 the first column
    // is assigned, and that alone must turn headings and caption black.
    for (unsigned first : {0x0870u, 0x0860u}) {
        SCOPED_TRACE(first);
        ChartBlockRecord record = Record(2, GridOption::HasCaption | GridOption::BlankUnassigned);
        CFramedBlock block(first, record, L"Unassigned");
        std::unique_ptr<CTwipBitmap> page = Page(record);
        block.Draw(page->Context(), page->All());
        const bool grey = first == 0x0870;
        // The headings fill the 633 twips above the block, and the caption the band from there up
        // to 990. The insets of 60 at the sides and 40 at the bottom keep the frame's black lines
        // out of the counts.
        const RECT headings = {block.originX + 60, block.originY - kCellHeight * 8 / 10,
                               block.originX + 2 * kCellWidth - 60, block.originY - 40};
        const RECT caption = {block.originX + 60, block.originY - kCellHeight * 10 / 8,
                              block.originX + 2 * kCellWidth - 60, block.originY - kCellHeight * 8 / 10};
        for (const RECT& part : {headings, caption}) {
            int greyPixels = 0, blackPixels = 0;
            // At 600 dpi a pixel is 2.4 twips wide, so steps of two miss none, though some are
            // counted twice.
            for (int x = part.left; x < part.right; x += 2)
                for (int y = part.top; y < part.bottom; y += 2) {
                    greyPixels += page->At(x, y) == kGrey;
                    blackPixels += page->At(x, y) == RGB(0, 0, 0);
                }
            EXPECT_EQ(greyPixels > 5, grey);
            EXPECT_EQ(blackPixels > 5, !grey);
        }
    }
}

TEST_F(ChartDrawing, FrameSidesRiseToTheCaption) {
    for (unsigned options : {0u, unsigned(GridOption::HasCaption), unsigned(GridOption::FrameDoesNotRise)}) {
        SCOPED_TRACE(options);
        ChartBlockRecord record = Record(2, options | GridOption::NoCornerMarks);
        CFramedBlock block(0x0100, record, L"Latin Extended-A");
        std::unique_ptr<CTwipBitmap> page = Page(record);
        block.Draw(page->Context(), page->All());
        const int rise = block.FrameRise();
        const int x = block.originX + 2 * kCellWidth; // the right side, clear of the row headings
        auto inkAt = [&](int y) {
            // One twip is less than a pixel and may round to an empty height, so the rectangle is
            // rebuilt as one pixel row. Its 40 twips of width allow for the thickness of the side
            // rule.
            RECT around = page->Device(RECT{x - 20, y, x + 20, y + 1});
            return page->Bitmap().DarkIn(RECT{around.left, around.top, around.right, around.top + 1}) > 0;
        };
        // With a rise of 297 there must be ink 277 twips above the block and none at 337. With no
        // rise there is no side above the block to look for, so just the other two checks apply.
        if (rise) {
            EXPECT_TRUE(inkAt(block.originY - rise + 20));
        }
        EXPECT_FALSE(inkAt(block.originY - rise - 40));
        EXPECT_TRUE(inkAt(block.originY + 100));
    }
}

TEST_F(ChartDrawing, GlyphFontCoverageBlanksMissingGlyphs) {
    // Codes up to g_AsciiQuoteLimit are looked up where the quoting glyphs stand.
    CCharBlock block(Record(1, GridOption::BlankMissingGlyphs), 0x0040);
    EXPECT_FALSE(block.CCharGrid::IsCellBlank(0x0041));
    // IsCellBlank takes a code, not a cell: this one and the next lie outside the block's sixteen
    // codes, and the answer rests on the glyph font's coverage.
    EXPECT_FALSE(block.CCharGrid::IsCellBlank(0x0391));
    EXPECT_TRUE(block.CCharGrid::IsCellBlank(0x4E00));
}

TEST_F(ChartDrawing, OnlyCellsInsideTheClipAreDrawn) {
    // Highlights the whole block, so a cell left white below was not drawn at all, rather than
    // drawn without a colour.
    slots.Store(SetSlot::Highlight1, {{0x0390, 0x03AF}});
    ChartBlockRecord record = Record(2, GridOption::NoCornerMarks);
    CCharBlock block(record, 0x0390);
    std::unique_ptr<CTwipBitmap> page = Page(record);
    const RECT clip = block.CellRect(1, 3); // U+03A3
    block.Draw(page->Context(), clip);
    EXPECT_GT(DarkIn(*page, block.CCharGrid::CellInnerRect(1, 3)), 200);
    EXPECT_EQ(page->At(clip.left + 30, clip.top + 30), CShadeGrid::kDefaultColors[0]);
    for (int row : {2, 4})
        for (int column : {0, 1})
            EXPECT_EQ(page->At(block.CellRect(column, row).left + 100, block.CellRect(column, row).top + 100),
                      kWhite);
}

// A bare block draws glyphs, codes and its caption in the context's text colour: no shading, no rules.
TEST_F(ChartDrawing, BareBlocksHaveNoShadingAndNoRules) {
    slots.Store(SetSlot::Highlight2, {{0x0391, 0x0391}});
    ChartBlockRecord record = Record(2, GridOption::NoCornerMarks);
    // The record does not set HasCaption, yet the caption is expected: a bare block draws the text
    // it is given.
    CBareBlock block(record, 0x0390, L"Greek");
    std::unique_ptr<CTwipBitmap> page = Page(record);
    // Must be set before drawing, since the block takes its colour from the device context. The
    // caption is then recognised by its exact blue.
    SetTextColor(page->Bitmap().Dc(), RGB(0, 0, 255));
    block.Draw(page->Context(), page->All());
    const RECT highlighted = block.CellRect(0, 1);
    EXPECT_EQ(page->At(highlighted.left + 40, highlighted.top + 40), kWhite);
    const RECT glyph = page->Device(block.CCharGrid::CellInnerRect(0, 1));
    int inked = 0;
    for (int x = glyph.left; x < glyph.right; ++x)
        for (int y = glyph.top; y < glyph.bottom; ++y)
            inked += page->Bitmap().Inked(x, y);
    EXPECT_GT(inked, 200);
    // A strip of 20 twips across the border between the two columns, in the upper half of the
    // first row, where a vertical rule would show.
    const RECT between = {block.originX + kCellWidth - 10, block.originY + 10,
                          block.originX + kCellWidth + 10, block.originY + kCellHeight / 2};
    EXPECT_EQ(DarkIn(*page, between), 0);
    int blue = 0;
    for (int x = block.originX; x < block.originX + 2 * kCellWidth; x += 2)
        for (int y = block.originY - kCellHeight; y < block.originY; y += 2)
            blue += page->At(x, y) == RGB(0, 0, 255);
    EXPECT_GT(blue, 20);
}

// What a one-cell grid (a names-list code line) needs: its cell, or more for a glyph too big for it.
TEST_F(ChartDrawing, GlyphBoundsOfAOneCellGrid) {
    CTwipBitmap page(1440, 1440);
    struct BoundsCase {
        int cell;
        unsigned code;
        bool beyondCell;
    };
    // An alpha fits into a cell of an inch but not into one of 120 twips. U+4E00 would not fit
    // there either, but the glyph font lacks it, so BlankMissingGlyphs leaves the cell blank and
    // the bounds do not grow.
    for (const BoundsCase& c :
         {BoundsCase{1440, 0x0391, false}, BoundsCase{120, 0x0391, true}, BoundsCase{120, 0x4E00, false}}) {
        SCOPED_TRACE(testing::Message() << c.cell << " " << std::hex << c.code);
        CCharGrid grid(CGridFormat{c.cell, c.cell, 100, 100, 1, 1}, FixedFont::ChartFont, c.code,
                       GridOption::BlankMissingGlyphs);
        // A grid made on its own has to be attached by hand, unlike a block, which does this in
        // its constructor.
        grid.AttachSets(FixedFont::ChartFont);
        RECT bounds;
        grid.GetGlyphBounds(page.Context(), bounds);
        const RECT cell = grid.CellRect(0, 0);
        EXPECT_EQ(bounds.right - bounds.left > c.cell || bounds.bottom - bounds.top > c.cell, c.beyondCell);
        RECT both;
        // The union equals the bounds exactly when the cell adds nothing to them.
        UnionRect(&both, &bounds, &cell);
        EXPECT_TRUE(EqualRect(&both, &bounds)); // the cell always lies inside
    }
}

// The diagnostics frame each glyph's boxes over a dashed raster of eleven by eleven; written to
// GlyphDiagnosticsSample.png beside the test program.
TEST_F(ChartDrawing, GlyphBoxDiagnosticsOverARaster) {
    slots.Store(SetSlot::CombiningMarks, {{0x0300, 0x036F}});
    ChartBlockRecord record = Record(2, GridOption::DiagnosticsAlways | GridOption::NoCornerMarks);
    record.format.rows = 4;
    CCharBlock block(record, 0x0300);
    CTwipBitmap page(record.format.originX + 3 * kCellWidth, record.format.originY + 5 * kCellHeight);
    // The two layers are drawn one after the other, shading underneath and glyphs on top; the code
    // layer is left out, so its labels do not cross the raster.
    block.CShadeGrid::Draw(page.Context(), page.All());
    block.CCharGrid::Draw(page.Context(), page.All());
    const RECT cell = block.CellRect(0, 0);
    int raster = 0, glyphFrame = 0;
    for (int x = cell.left; x < cell.right; x += 2)
        for (int y = cell.top; y < cell.bottom; y += 2) {
            const COLORREF pixel = page.At(x, y);
            raster += pixel == RGB(192, 192, 192);
            glyphFrame += pixel == RGB(255, 0, 0);
        }
    EXPECT_GT(raster, 50);
    EXPECT_GT(glyphFrame, 10);
    EXPECT_TRUE(page.Bitmap().SavePng(ProgramFolder() + L"GlyphDiagnosticsSample.png"));
}

// Not a check: a sheet of blocks in PNG beside the test program for a developer to look at.
TEST_F(ChartDrawing, SampleSheet) {
    slots.Store(SetSlot::NotInNamesList, {{0x0378, 0x0379}, {0x0380, 0x0383}, {0x0870, 0x089F}});
    // The overlapping ranges show different splits side by side: U+0391 is in one set, U+0392 in
    // two, U+0393 in all four and U+0394 in one again.
    slots.Store(SetSlot::Highlight1, {{0x0391, 0x0393}});
    slots.Store(SetSlot::Highlight2, {{0x0392, 0x0394}});
    slots.Store(SetSlot::Highlight3, {{0x0393, 0x0393}});
    slots.Store(SetSlot::Highlight4, {{0x0393, 0x0393}});
    slots.Store(SetSlot::CombiningMarks, {{0x0300, 0x036F}});
    slots.Store(SetSlot::VariationBases, {{0x0371, 0x0371}});
    slots.Store(SetSlot::AlternateGlyphBases, {{0x0372, 0x0372}});
    const unsigned shown = GridOption::BlankUnassigned | GridOption::HatchUnassigned | GridOption::HasCaption;
    CFramedBlock greek(0x0370, Record(3, shown), L"Greek");
    ChartBlockRecord marks = Record(2, shown | GridOption::GreyMarkBase);
    marks.format.originX += 4 * kCellWidth;
    CFramedBlock combining(0x0300, marks, L"Marks");
    ChartBlockRecord empty = Record(3, shown);
    empty.format.originX += 7 * kCellWidth;
    CFramedBlock unassigned(0x0870, empty, L"Unassigned");
    ChartBlockRecord specials = Record(1, GridOption::BlankControls);
    specials.format.originX += 11 * kCellWidth;
    // The origin becomes 2880 - 6336 = -3456, so the first rows lie above the page, while the
    // noncharacters in rows 14 and 15 run from 7632 to 9216, well within it.
    specials.format.originY -= 8 * kCellHeight;
    CFramedBlock noncharacters(0xFFF0, specials, nullptr);
    CTwipBitmap page(13 * kCellWidth + 1440, 2 * 1440 + 17 * kCellHeight);
    for (CPgElement* block :
         std::initializer_list<CPgElement*>{&greek, &combining, &unassigned, &noncharacters})
        block->Draw(page.Context(), page.All());
    // The sole expectation: the test fails if the picture cannot be written, whatever it shows.
    EXPECT_TRUE(page.Bitmap().SavePng(ProgramFolder() + L"ChartBlockSample.png"));
}

} // namespace
