#include "layout/format/BookFormat.h"
#include <gtest/gtest.h>
#include <cwchar>

namespace {

struct NamedValue {
    const char* name;
    long actual;
    long expected;
};

} // namespace

TEST(BookFormat, NewFormatHoldsThePageAndBookDefaults) {
    CBookFormat f;
    const NamedValue values[] = {
        {"paperWidth", f.paperWidth, 12240},
        {"paperHeight", f.paperHeight, 15840},
        {"pageWidth", f.pageWidth, 12240},
        {"pageHeight", f.pageHeight, 15840},
        {"body.left", f.body.left, 2160},
        {"body.top", f.body.top, 1440},
        {"body.right", f.body.right, 10800},
        {"body.bottom", f.body.bottom, 14400},
        {"header.left", f.header.left, 2160},
        {"header.top", f.header.top, 720},
        {"header.right", f.header.right, 10800},
        {"header.bottom", f.header.bottom, 1440},
        {"footer.left", f.footer.left, 2160},
        {"footer.top", f.footer.top, 14976},
        {"footer.right", f.footer.right, 10800},
        {"footer.bottom", f.footer.bottom, 15120},
        {"locale", static_cast<long>(f.locale), -1},
        {"viewFlags", static_cast<long>(f.viewFlags), 0},
        {"layoutFlags", static_cast<long>(f.layoutFlags), 0xC0C0},
        {"displayFlags", static_cast<long>(f.displayFlags), 0},
        {"cellWidth", f.cellWidth, 633},
        {"cellHeight", f.cellHeight, 792},
        {"namelistColumns", f.namelistColumns, 2},
        {"gutterWidth", f.gutterWidth, 135},
        {"isoCodeColumnWidth", f.isoCodeColumnWidth, 504},
        {"chartOffsetX", f.chartOffsetX, 0},
        {"chartOffsetY", f.chartOffsetY, 0},
        {"frameInsetX", f.frameInsetX, 90},
        {"frameInsetY", f.frameInsetY, 90},
        {"indents[0]", f.indents[0], 115},
        {"indents[1]", f.indents[1], 180},
        {"indents[2]", f.indents[2], 360},
        {"indents[3]", f.indents[3], 360},
        {"tabs[0]", f.tabs[0], 120},
        {"tabs[1]", f.tabs[1], 240},
        {"tabs[2]", f.tabs[2], 360},
        {"tabs[3]", f.tabs[3], 720},
        {"lineSpacing[0]", f.lineSpacing[0], 20},
        {"lineSpacing[1]", f.lineSpacing[1], 15},
        {"lineSpacing[2]", f.lineSpacing[2], -30},
        {"subheadSpacing", f.subheadSpacing, 90},
        {"maxLineHeight", f.maxLineHeight, 0},
        {"startingPlane", f.startingPlane, 0},
        {"startingPage", f.startingPage, 1},
        {"startingChapter", f.startingChapter, 7},
        {"startingTable", f.startingTable, 12},
        {"codePage", f.codePage, 1200},
        {"useHighlight[0]", f.useHighlight[0], 0},
        {"useHighlight[3]", f.useHighlight[3], 0},
    };
    for (const NamedValue& value : values)
        EXPECT_EQ(value.actual, value.expected) << value.name;
    EXPECT_STREQ(f.headerLeft, L"");
    EXPECT_STREQ(f.runningText, L"");
    EXPECT_STREQ(f.datePattern, L"");
}

TEST(BookFormat, DefaultsLeaveWhatTheyDoNotCover) {
    CBookFormat f;
    wcscpy(f.headerLeft, L"left");
    wcscpy(f.runningText, L"running");
    wcscpy(f.datePattern, L"dd-MM");
    wcscpy(f.pageNumberPattern, L"#");
    wcscpy(f.reservedText, L"<r>");
    f.SetViewFlags(ViewMode::BookStyle, ViewFlag::All);
    f.indents[4] = 500;
    f.printScale = 80;
    f.titleColor = RGB(1, 2, 3);
    f.highlightFg[2] = RGB(4, 5, 6);
    f.useHighlight[1] = 1;
    f.displayFlags = DisplayFlag::GrayControlCodes;
    f.SetDefaults();
    f.SetBookDefaults();
    EXPECT_STREQ(f.headerLeft, L"");
    EXPECT_STREQ(f.runningText, L"");
    EXPECT_STREQ(f.datePattern, L"dd-MM");
    EXPECT_STREQ(f.pageNumberPattern, L"#");
    EXPECT_STREQ(f.reservedText, L"<r>");
    EXPECT_EQ(f.viewFlags, ViewMode::BookStyle | ViewFlag::AllBlocksShown);
    EXPECT_EQ(f.indents[4], 500);
    EXPECT_EQ(f.printScale, 80);
    EXPECT_EQ(f.titleColor, RGB(1, 2, 3));
    EXPECT_EQ(f.highlightFg[2], RGB(4, 5, 6));
    EXPECT_EQ(f.useHighlight[1], 0);
    EXPECT_EQ(f.displayFlags, 0u);
}

TEST(BookFormat, EachTestReadsItsOwnBit) {
    struct Case {
        bool (CBookFormat::*test)() const;
        DWORD CBookFormat::*word;
        DWORD bits; // each of them alone answers true
    };
    const Case cases[] = {
        {&CBookFormat::IsIsoStyle, &CBookFormat::viewFlags, 1u << 2},
        {&CBookFormat::ShowsCharts, &CBookFormat::viewFlags, 1u << 0},
        {&CBookFormat::ShowsNamesList, &CBookFormat::viewFlags, (1u << 1) | (1u << 2)},
        {&CBookFormat::ShowsFileStatistics, &CBookFormat::viewFlags, 1u << 16},
        {&CBookFormat::ShowsTitlePages, &CBookFormat::viewFlags, 1u << 11},
        {&CBookFormat::ShowsAllBlocks, &CBookFormat::viewFlags, 1u << 4},
        {&CBookFormat::ShowsEmptyCharts, &CBookFormat::viewFlags, 1u << 15},
        {&CBookFormat::UsesMultiColumnHan, &CBookFormat::viewFlags, 1u << 19},
        {&CBookFormat::UsesMirrorMargins, &CBookFormat::layoutFlags, 1u << 8},
        {&CBookFormat::ShowsHeadersOnScreen, &CBookFormat::layoutFlags, 1u << 7},
        {&CBookFormat::ShowsPrintMarginsOnScreen, &CBookFormat::layoutFlags, 1u << 6},
        {&CBookFormat::ShowsIndexTab, &CBookFormat::layoutFlags, 1u << 11},
        {&CBookFormat::ShowsRegistrationMarks, &CBookFormat::layoutFlags, 1u << 10},
        {&CBookFormat::OmitsFooterLine, &CBookFormat::layoutFlags, 1u << 24},
        {&CBookFormat::TestLayoutBit31, &CBookFormat::layoutFlags, 1u << 31},
        {&CBookFormat::TestLayoutBit18, &CBookFormat::layoutFlags, 1u << 18},
        {&CBookFormat::FramesColumns, &CBookFormat::layoutFlags, 1u << 16},
        {&CBookFormat::TestLayoutBit17, &CBookFormat::layoutFlags, 1u << 17},
        {&CBookFormat::InsertsBlankPages, &CBookFormat::layoutFlags, 1u << 13},
        {&CBookFormat::SeparatesColumnsByLine, &CBookFormat::layoutFlags, 1u << 14},
        {&CBookFormat::MatchesLineToLastColumn, &CBookFormat::layoutFlags, 1u << 15},
        {&CBookFormat::UsesDefaultSettingsForAll, &CBookFormat::layoutFlags, 1u << 23},
        {&CBookFormat::IsProposalStyle, &CBookFormat::displayFlags, 1u << 8},
        {&CBookFormat::HasAdjustableWidth, &CBookFormat::displayFlags, 1u << 6},
        {&CBookFormat::MarksUnassigned, &CBookFormat::displayFlags, 1u << 0},
        {&CBookFormat::BlanksMissingGlyphs, &CBookFormat::displayFlags, 1u << 2},
        {&CBookFormat::GraysControlCodes, &CBookFormat::displayFlags, 1u << 4},
    };
    for (const Case& c : cases) {
        CBookFormat f;
        f.viewFlags = f.layoutFlags = f.displayFlags = 0;
        EXPECT_FALSE((f.*c.test)()) << c.bits;
        for (DWORD bit = 1; bit; bit <<= 1) {
            if (c.bits & bit) {
                f.*c.word = bit;
                EXPECT_TRUE((f.*c.test)()) << c.bits;
            }
        }
        f.*c.word = ~c.bits;
        EXPECT_FALSE((f.*c.test)()) << c.bits;
    }
    for (DWORD mode : {0u, 1u, 2u, 4u}) {
        CBookFormat f;
        f.viewFlags = mode | ~static_cast<DWORD>(ViewFlag::ModeMask);
        EXPECT_EQ(f.IsIndexView(), mode == 0) << mode;
    }
}

TEST(BookFormat, SetViewFlagsAppliesTheRulesOfTheStyle) {
    const DWORD isoLayoutSet = (1u << 16) | (1u << 17) | (1u << 18) | (1u << 31);
    const DWORD isoLayoutCleared = (1u << 9) | (1u << 14) | (1u << 15);
    const DWORD otherLayout = LayoutFlag::HeadersOnScreen | LayoutFlag::NoFooterLine;
    const DWORD gray = DisplayFlag::GrayControlCodes;
    struct Case {
        const char* what;
        DWORD view, layout, display; // before
        DWORD value, mask;
        bool changed;
        DWORD newView, newLayout, newDisplay;
    };
    const Case cases[] = {
        {"same word again", ViewMode::BookStyle | ViewFlag::AllBlocksShown, otherLayout, gray,
         ViewMode::BookStyle | ViewFlag::AllBlocksShown, ViewFlag::All, false,
         ViewMode::BookStyle | ViewFlag::AllBlocksShown, otherLayout, gray},
        {"same word again in ISO style", ViewMode::IsoStyle | ViewFlag::AllBlocksShown, 0, gray,
         ViewMode::IsoStyle | ViewFlag::AllBlocksShown, ViewFlag::All, false,
         ViewMode::IsoStyle | ViewFlag::AllBlocksShown, 1u << 31, gray},
        {"into ISO style", ViewMode::BookStyle, otherLayout | isoLayoutCleared, DisplayFlag::Frames10 | gray,
         ViewMode::IsoStyle, ViewFlag::All, true, ViewMode::IsoStyle | ViewFlag::AllBlocksShown,
         otherLayout | isoLayoutSet, gray | DisplayFlag::NoStems | DisplayFlag::IsoCells},
        {"from ISO style to book style", ViewMode::IsoStyle, otherLayout | isoLayoutSet,
         gray | DisplayFlag::NoStems | DisplayFlag::IsoCells | DisplayFlag::Frames10, ViewMode::BookStyle,
         ViewFlag::All, true, ViewMode::BookStyle | ViewFlag::AllBlocksShown, otherLayout,
         gray | DisplayFlag::Frames10},
        {"bits 27-31 are dropped", ViewMode::BookStyle, 0, 0, 0xF8000000u | ViewMode::ChartsOnly, 0xFFFFFFFFu,
         true, ViewMode::ChartsOnly | ViewFlag::AllBlocksShown, 0, 0},
        {"index view with all blocks", 0, 0, 0, ViewFlag::AllBlocks | ViewFlag::Hangul, ViewFlag::All, true,
         ViewFlag::AllBlocks | ViewFlag::Hangul | ViewFlag::AllBlocksShown, 0, 0},
        {"index view without all blocks", ViewMode::BookStyle | ViewFlag::AllBlocksShown, 0, 0,
         ViewFlag::Hangul | ViewFlag::AllBlocksShown, ViewFlag::All, true, ViewFlag::Hangul, 0, 0},
        {"one bit outside the mask stays", ViewMode::BookStyle | ViewFlag::AllBlocksShown, 0, 0,
         ViewFlag::Tangut | ViewFlag::Hangul, ViewFlag::Tangut, true,
         ViewMode::BookStyle | ViewFlag::AllBlocksShown | ViewFlag::Tangut, 0, 0},
        // A character lookup in ISO style takes the style away and back.
        {"lookup leaves ISO style", ViewMode::IsoStyle | ViewFlag::AllBlocksShown, isoLayoutSet,
         gray | DisplayFlag::NoStems | DisplayFlag::IsoCells, 0, ViewFlag::IsoStyle, true,
         ViewMode::BookStyle | ViewFlag::AllBlocksShown, 0, gray},
        {"lookup returns to ISO style", ViewMode::BookStyle | ViewFlag::AllBlocksShown, 0, gray,
         ViewFlag::IsoStyle, ViewFlag::IsoStyle, true, ViewMode::IsoStyle | ViewFlag::AllBlocksShown,
         isoLayoutSet, gray | DisplayFlag::NoStems | DisplayFlag::IsoCells},
    };
    for (const Case& c : cases) {
        CBookFormat f;
        f.viewFlags = c.view;
        f.layoutFlags = c.layout;
        f.displayFlags = c.display;
        EXPECT_EQ(f.SetViewFlags(c.value, c.mask), c.changed) << c.what;
        EXPECT_EQ(f.viewFlags, c.newView) << c.what;
        EXPECT_EQ(f.layoutFlags, c.newLayout) << c.what;
        EXPECT_EQ(f.displayFlags, c.newDisplay) << c.what;
    }
}

TEST(BookFormat, TheBodyAndFooterMoveOntoTheCentredPage) {
    struct Case {
        int paperWidth, pageWidth, paperHeight, pageHeight;
        LONG dx, dy;
    };
    const Case cases[] = {
        {12240, 11000, 15840, 15840, 620, 0},
        {12240, 12240, 15840, 14000, 0, 920},
        {12241, 12240, 15841, 15840, 0, 0},       // halves truncate
        {11000, 12241, 14000, 15841, -620, -920}, // toward zero also when the page is larger
    };
    for (const Case& c : cases) {
        CBookFormat f;
        f.paperWidth = c.paperWidth;
        f.pageWidth = c.pageWidth;
        f.paperHeight = c.paperHeight;
        f.pageHeight = c.pageHeight;
        RECT body, footer;
        f.GetBodyRectOnPaper(body);
        f.GetFooterRectOnPaper(footer);
        EXPECT_EQ(body.left, f.body.left + c.dx) << c.pageWidth;
        EXPECT_EQ(body.right, f.body.right + c.dx) << c.pageWidth;
        EXPECT_EQ(body.top, f.body.top + c.dy) << c.pageHeight;
        EXPECT_EQ(body.bottom, f.body.bottom + c.dy) << c.pageHeight;
        EXPECT_EQ(footer.left, f.footer.left + c.dx) << c.pageWidth;
        EXPECT_EQ(footer.bottom, f.footer.bottom + c.dy) << c.pageHeight;
    }
}
