#include "fonts/textruns/GlyphBox.h"
#include "core/base/GlyphSettings.h"
#include "fonts/textruns/GlyphMetrics.h"
#include <gtest/gtest.h>

namespace {

// A base whose black box runs from 100 to 900 of its advance of 1000.
constexpr ABC kBase = {100, 800, 100};
// A spacing mark whose black box runs from 50 to 250 of its advance of 300.
constexpr ABC kMark = {50, 200, 50};

struct LayoutCase {
    int layoutClass;
    int left, right; // where the mark's black box lies, from the base's origin
};

TEST(GlyphBox, MarkLayoutClassesPlaceTheMarkOnTheBasesBlackBox) {
    const LayoutCase cases[] = {
        {MarkLayout::Center, 400, 600},          // centred over the base
        {MarkLayout::LeftOverhang, 0, 200},      // centred on its left edge
        {MarkLayout::RightOverhang, 800, 1000},  // centred on its right edge
        {MarkLayout::Reordrant, -200, 0},        // ending 100 before it
        {MarkLayout::RightSpacing, 1000, 1200},  // starting 100 after it
        {MarkLayout::LeftKern, 0, 200},          // ending 100 inside its left edge
        {MarkLayout::RightKern, 800, 1000},      // starting 100 inside its right edge
        {MarkLayout::CenterLeft, 300, 500},      // ending at its centre
        {MarkLayout::CenterRight, 500, 700},     // starting at its centre
        {MarkLayout::CenterLeftKern, 500, 700},  // ending a quarter right of the centre
        {MarkLayout::CenterRightKern, 300, 500}, // starting a quarter left of the centre
        {MarkLayout::OffCenterLeft, 200, 400},   // centred at a quarter
        {MarkLayout::OffCenterRight, 600, 800},  // centred at three quarters
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.layoutClass);
        for (unsigned flags : {0u, kMarkFollowsOnlyOverhang}) {
            const int origin = MarkOffset(c.layoutClass, kBase, kMark, flags);
            EXPECT_EQ(origin + kMark.abcA, c.left);
            EXPECT_EQ(origin + kMark.abcA + int(kMark.abcB), c.right);
        }
    }
}

struct FontMetricsCase {
    const char* what;
    ABC base, mark;
    unsigned flags;
    int origin; // the mark's, from the base's origin
};

TEST(GlyphBox, FontMetricsRuleFollowsTheFontUnlessTheMarkIsDrawnAroundItsOrigin) {
    const FontMetricsCase cases[] = {
        {"zero-width mark around its origin: to the centre of the black box",
         kBase,
         {-100, 200, -100},
         0,
         500},
        {"the same with the flag", kBase, {-100, 200, -100}, kMarkFollowsOnlyOverhang, 500},
        {"a zero-width mark wider than the base follows it", {10, 40, 10}, {-100, 200, -100}, 0, 60},
        {"a mark drawn left of its origin follows the base", kBase, {-300, 200, 100}, 0, 1000},
        {"the same with the flag", kBase, {-300, 200, 100}, kMarkFollowsOnlyOverhang, 1000},
        {"a spacing mark follows the base", kBase, kMark, 0, 1000},
        {"but stays at the base's origin with the flag", kBase, kMark, kMarkFollowsOnlyOverhang, 0},
    };
    for (const FontMetricsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MarkOffset(MarkLayout::FontMetrics, c.base, c.mark, c.flags), c.origin);
        // Classes the combining-mark files do not name count as FONTMETRICS.
        EXPECT_EQ(MarkOffset(14, c.base, c.mark, c.flags), c.origin);
    }
}

TEST(GlyphBox, WideMarkOnNarrowBaseLiesLeftOfIt) {
    // Halving the unsigned black-box widths would wrap these.
    EXPECT_EQ(MarkOffset(MarkLayout::Center, {10, 40, 10}, {0, 200, 0}, 0), -70);
    EXPECT_EQ(MarkOffset(MarkLayout::CenterLeft, {-30, 40, 10}, {-5, 300, 0}, 0), -305);
}

TEST(GlyphBox, AlignedBlackBoxMovesByTheAdvance) {
    const CGlyphMetrics metrics = {300, 500, 40, -480, 401, 0, nullptr};
    struct AlignCase {
        unsigned flags;
        int left;
    } cases[] = {{TA_LEFT, 40}, {TA_CENTER, 40 - 200}, {TA_RIGHT, 40 - 401}, {TA_CENTER | TA_BASELINE, -160}};
    for (const AlignCase& c : cases) {
        RECT box = AlignedBlackBox(metrics, c.flags | kMarkFollowsOnlyOverhang);
        EXPECT_EQ(box.left, c.left) << c.flags;
        EXPECT_EQ(box.right - box.left, 300);
        EXPECT_EQ(box.top, -480);
        EXPECT_EQ(box.bottom, 20);
    }
}

struct FitCase {
    const char* what;
    RECT box, into;
    LONG dx, dy;
};

TEST(GlyphBox, ComputeFitOffset) {
    const RECT cell = {0, 0, 1000, 1000};
    const FitCase cases[] = {
        {"inside", {100, 100, 200, 200}, cell, 0, 0},
        // The room left (800) is shared out by how far the box sticks out.
        {"out on the left", {-100, 100, 100, 200}, cell, 140, 0},
        {"out on the right", {900, 100, 1100, 200}, cell, -140, 0},
        {"out at the top", {100, -100, 200, 100}, cell, 0, 140},
        {"out at the bottom", {100, 900, 200, 1100}, cell, 0, -140},
        {"out on both sides stays centred", {-100, 0, 1100, 100}, cell, 0, 0},
        {"out on a corner", {-100, -100, 100, 100}, cell, 140, 140},
        // Nothing to fit into: the box stays where it is.
        {"an empty rectangle", {0, 0, 100, 100}, {500, 500, 500, 500}, 0, 0},
        {"an empty rectangle on one axis", {-100, 0, 100, 100}, {0, 500, 1000, 500}, 140, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        POINT d = ComputeFitOffset(c.box, c.into);
        EXPECT_EQ(d.x, c.dx);
        EXPECT_EQ(d.y, c.dy);
    }
}

TEST(GlyphBox, FitIntoRectMovesEverythingButTheUnion) {
    CGlyphBox box(0x301, 10, 20);
    box.glyphBox = box.cellBox = box.advanceBox = box.baseBox = box.unionBox = {-100, 100, 100, 200};
    box.baseX = 5;
    box.baseY = 6;
    EXPECT_TRUE(box.FitIntoRect({0, 0, 1000, 1000}));
    for (const RECT& moved : {box.glyphBox, box.cellBox, box.advanceBox, box.baseBox})
        EXPECT_EQ(moved.left, 40);
    EXPECT_EQ(box.unionBox.left, -100);
    EXPECT_EQ(box.x, 150);
    EXPECT_EQ(box.baseX, 145);
    EXPECT_EQ(box.y, 20);
    EXPECT_FALSE(box.FitIntoRect({-200, 0, 1000, 1000}));
}

TEST(GlyphBox, QuotedCodesDrawFromTheQuotingGlyphs) {
    EXPECT_EQ(CGlyphBox(0x41, 0, 0).drawCode, g_AsciiQuoteOffset + 0x41u);
    EXPECT_EQ(CGlyphBox(g_AsciiQuoteLimit, 0, 0).drawCode, g_AsciiQuoteOffset + unsigned(g_AsciiQuoteLimit));
    EXPECT_EQ(CGlyphBox(g_AsciiQuoteLimit + 1u, 0, 0).drawCode, g_AsciiQuoteLimit + 1u);
    CGlyphBox fresh(0x301, 7, 8);
    EXPECT_EQ(fresh.baseChar, 0xFFFF);
    EXPECT_EQ(fresh.originX, 7);
    EXPECT_EQ(fresh.originY, 8);
    EXPECT_TRUE(IsRectEmpty(&fresh.unionBox));
}

} // namespace
