/*
 * Checks what surrounds a page's content: header and footer texts, page numbers, the index tab,
 * registration marks and ISO table headers. Most tests set flags and texts in the fixture's
 * format, have BuildPageFrame put a frame on a page, and then read the frame's slots and
 * rectangles. Some draw into a bitmap measured in twips and count dark pixels where something
 * should or should not be. Rectangles in the format are relative to the page while those of the
 * frame are relative to the paper, so TwipsOnPaper converts between them. Index sections are
 * global and are freed after each test.
 */
#include "chardata/nameslist/DiagnosticFlags.h"
#include "layout/blocks/BlockHead.h"
#include "layout/blocks/IndexRange.h"
#include "layout/elements/TextLine.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/IndexTab.h"
#include "layout/pages/IsoTableHeader.h"
#include "layout/pages/Page.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Letter pages centred on paper an inch and a half larger each way, in the book view.
class PageFrameTest : public testing::Test {
protected:
    // A Letter page is 12240 by 15840 twips. The 2160 added leave 1080 on each side, which is the
    // offset TwipsOnPaper uses.
    PageFrameTest() {
        format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        format.paperWidth = 12240 + 2160;
        format.paperHeight = 15840 + 2160;
        // Without this flag a frame built for a screen context gets no texts at all, as the end of
        // HeaderTextsByTheLayoutFlags shows.
        format.layoutFlags |= LayoutFlag::HeadersOnScreen;
    }
    // The pages keep a pointer to format, so they are released here, while it still exists.
    ~PageFrameTest() override {
        for (CPage* page : pages)
            page->Release();
        FreeIndexRanges();
    }
    CPage& NewPage(int number) {
        pages.push_back(new CPage(&format, GetModuleHandleW(nullptr), number));
        return *pages.back();
    }
    // Twenty index sections of 0xE000 codes, the last to 10FFFF.
    static void TwentySections() {
        // Section 17 starts at EE000. The last one starts at 10A000 and is cut at 10FFFF, short of
        // a full E000 codes.
        for (int i = 0; i < 20; ++i)
            StoreIndexRange(new CIndexRange{i * 0xE000u, i == 19 ? 0x10FFFFu : i * 0xE000u + 0xDFFF}, i);
    }
    // The first index tab among the frame's children, or null when it has none.
    static const CIndexTab* Tab(const CPageFrame& frame) {
        for (const CPageElem* e = frame.Child(); e; e = e->GetNext())
            if (auto tab = dynamic_cast<const CIndexTab*>(e))
                return tab;
        return nullptr;
    }
    static std::vector<std::wstring> Texts(const CPageFrame& frame) {
        std::vector<std::wstring> texts;
        // A slot without text becomes an empty string, so whole lists can be compared without null
        // checks.
        for (int slot = 0; slot < FrameSlot::Count; ++slot)
            texts.push_back(frame.SlotText(slot) ? frame.SlotText(slot) : L"");
        return texts;
    }
    // Right only while the paper is 2160 twips larger than the page; a test that changes the paper
    // size cannot use it.
    RECT TwipsOnPaper(RECT r) const {
        OffsetRect(&r, 1080, 1080);
        return r;
    }

    CBookFormat format;
    std::vector<CPage*> pages;
    CTwipBitmap screen{100, 100, 96};
};

// A page at 600 dpi with header, footer, index tab and registration marks, checked where it matters.
TEST_F(PageFrameTest, APageDrawnAt600Dpi) {
    format.layoutFlags |= LayoutFlag::IndexTab | LayoutFlag::RegistrationMarks |
                          LayoutFlag::PageNumberInFooter | LayoutFlag::AutomaticHeaders;
    wcscpy(format.pageNumberPattern, L"Page ##");
    TwentySections();
    // The paper is 10 by 12.5 inches, so the bitmap is 6000 by 7500 pixels.
    CTwipBitmap bitmap(format.paperWidth, format.paperHeight, 600);
    CPage& page = NewPage(7);
    // This is EE100, in section 17, and the page's last code is EE17F. The automatic headers show
    // both.
    const unsigned first = 17 * 0xE000 + 0x100;
    CPageFrame* frame = BuildPageFrame(page, L"Block", bitmap.Context(), first, first + 0x7F);
    page.AddElementFirst(new CRegisterMark(format));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Texts(*frame)[FrameSlot::HeaderLeft], L"EE100");
    EXPECT_EQ(Texts(*frame)[FrameSlot::HeaderCenter], L"Block");
    EXPECT_EQ(Texts(*frame)[FrameSlot::HeaderRight], L"EE17F");
    EXPECT_EQ(Texts(*frame)[FrameSlot::PageNumber], L"Page 7");
    RECT header = TwipsOnPaper(format.header), footer = TwipsOnPaper(format.footer);
    EXPECT_TRUE(EqualRect(&frame->HeaderRect(), &header));
    EXPECT_TRUE(EqualRect(&frame->FooterRect(), &footer));

    // Section 17 of 20: the second of twenty slots over the body's height.
    const CIndexTab* tab = Tab(*frame);
    ASSERT_NE(tab, nullptr);
    const RECT body = TwipsOnPaper(format.body);
    const int slot = (body.bottom - body.top) / 20;
    // The page's right edge on the paper, 13320.
    const int edge = 12240 + 1080;
    // The tab begins 45 % of the way from the page's edge back to the body, runs 270 twips out
    // into the trim, and ends one twip before the next slot.
    const RECT expected = {edge - MulDiv(edge - body.right, 45, 100), body.top + slot, edge + 270,
                           body.top + 2 * slot - 1};
    EXPECT_TRUE(EqualRect(&tab->Rect(), &expected));

    // The flag is global, so it is cleared straight after drawing to keep the outlines out of
    // other tests.
    g_DiagnosticFlags = DiagnosticFlag::Margins;
    page.Draw(bitmap.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    g_DiagnosticFlags = 0;
    EXPECT_TRUE(bitmap.Bitmap().SavePng(L"page_frame_600dpi.png"));

    // Taking 20 twips off each side, about 8 pixels at 600 dpi, keeps rounding at the tab's edges
    // out of the count.
    RECT inside = expected;
    InflateRect(&inside, -20, -20);
    const int area = bitmap.Pixel(inside.right - inside.left) * bitmap.Pixel(inside.bottom - inside.top);
    EXPECT_GE(bitmap.DarkIn(inside), area * 95 / 100);
    // The strip from 200 to 20 twips above the tab must be blank, which shows that the tab fills
    // its own slot and not the one before.
    RECT above = {expected.left, expected.top - 200, expected.right, expected.top - 20};
    EXPECT_EQ(bitmap.DarkIn(above), 0);
    // Texts in the header, the page number in the footer, the outlines along the frame.
    EXPECT_GT(bitmap.DarkIn(header), 0);
    EXPECT_GT(bitmap.DarkIn(RECT{footer.right - 600, footer.top - 300, footer.right, footer.bottom + 300}),
              0);
    // A crop mark at the page's left edge above the page, nothing between it and the page corner.
    EXPECT_GT(bitmap.DarkIn(RECT{1060, 400, 1100, 880}), 0);
    // The page's corner is at 1080, 1080, so this box stops 20 twips above the top edge.
    EXPECT_EQ(bitmap.DarkIn(RECT{1000, 920, 1160, 1060}), 0);
    // The register circle left of the page.
    EXPECT_GT(bitmap.DarkIn(RECT{690, 9000 - 20, 750, 9000 + 20}), 0);
}

TEST_F(PageFrameTest, EvenPagesAreMirroredWithMirrorMargins) {
    format.layoutFlags |= LayoutFlag::IndexTab | LayoutFlag::MirrorMargins;
    TwentySections();
    format.header.left -= 500; // an asymmetric header shows the mirroring
    CPageFrame* odd = BuildPageFrame(NewPage(3), nullptr, screen.Context(), 0, 0x7F);
    CPageFrame* even = BuildPageFrame(NewPage(4), nullptr, screen.Context(), 0, 0x7F);
    const int paper = format.paperWidth;
    // Mirrored about the middle of the paper: the even page's left edge is as far from the paper's
    // left as the odd page's right edge is from the paper's right.
    EXPECT_EQ(even->HeaderRect().left, paper - odd->HeaderRect().right);
    EXPECT_EQ(even->HeaderRect().right, paper - odd->HeaderRect().left);
    EXPECT_EQ(Tab(*even)->Rect().left, paper - Tab(*odd)->Rect().right);
    // Mirroring is sideways only; the tab keeps its height on the page.
    EXPECT_EQ(Tab(*even)->Rect().top, Tab(*odd)->Rect().top);
    EXPECT_EQ(even->SlotFlags(FrameSlot::PageNumber), 0);
    EXPECT_EQ(even->SlotFlags(FrameSlot::RunningText), 2);
    EXPECT_EQ(even->SlotFlags(FrameSlot::SideText), 8);
    EXPECT_EQ(odd->SlotFlags(FrameSlot::PageNumber), 2);

    // Drawn, the even page's tab sits in the left trim and nothing in the right one.
    CTwipBitmap bitmap(format.paperWidth, format.paperHeight, 150);
    // The page made last is the even one.
    pages.back()->Draw(bitmap.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    RECT left = Tab(*even)->Rect(), right = Tab(*odd)->Rect();
    InflateRect(&left, -20, -20);
    InflateRect(&right, -20, -20);
    EXPECT_GT(bitmap.DarkIn(left), 0);
    EXPECT_EQ(bitmap.DarkIn(right), 0);
}

// A print scale of 0 or below counts as 100 %: the tab stops at the paper's edge.
TEST_F(PageFrameTest, PrintScalesAtOrBelowZeroCountAsFull) {
    // With no trim around the page, a tab running 270 twips past the page's edge has nowhere to go
    // at full size. At 50 % the shrunken page leaves room on the paper, so the tab gets its 270
    // back.
    format.paperWidth = format.pageWidth;
    format.paperHeight = format.pageHeight;
    struct {
        int scale;
        int right;
    } cases[] = {{0, 12240}, {-20, 12240}, {100, 12240}, {150, 12240}, {50, 12240 + 270}};
    for (const auto& c : cases) {
        format.printScale = c.scale;
        CPageFrame frame(format, nullptr, nullptr, 1);
        frame.AddIndexTab(3, 16);
        EXPECT_EQ(Tab(frame)->Rect().right, c.right) << c.scale;
    }
    CPageFrame frame(format, nullptr, nullptr, 1);
    // Section 17 is out of range for 16 sections, so no tab is added.
    frame.AddIndexTab(17, 16);
    EXPECT_EQ(Tab(frame), nullptr);
}

// A run of # is replaced by the page number, and so is %d when there is no #. Other percent signs
// are plain text: "%s%n ## %x" on page 5 gives "%s%n 5 %x". The pattern must not reach a printf
// function as its format, or %s and %n would act on arguments that do not exist.
TEST_F(PageFrameTest, PageNumbersFromUserPatterns) {
    struct {
        const wchar_t* pattern;
        int page;
        const wchar_t* text;
    } cases[] = {
        {L"##", 5, L"5"},       {L"Page ##", 12, L"Page 12"},     {L"- # -", 3, L"- 3 -"},
        {L"p. %d", 9, L"p. 9"}, {L"%s%n ## %x", 5, L"%s%n 5 %x"}, {L"%999999d ##", 5, L"%999999d 5"},
        {L"none", 5, L"none"},
    };
    for (const auto& c : cases) {
        CPageFrame frame(format, nullptr, nullptr, c.page);
        // The first argument is the place of the first #, or null for patterns such as "p. %d" and
        // "none".
        frame.SetPageNumberText(wcschr(c.pattern, L'#'), c.pattern, FrameSlot::PageNumber);
        EXPECT_STREQ(frame.SlotText(FrameSlot::PageNumber), c.text);
    }
    // The chapter goes in front with a hyphen: chapter 7, page 12 gives 7-12.
    format.layoutFlags |= LayoutFlag::PageNumberInFooter | LayoutFlag::ChapterInPageNumber;
    format.startingChapter = 7;
    EXPECT_EQ(Texts(*BuildPageFrame(NewPage(12), nullptr, screen.Context(), 0, 0))[FrameSlot::PageNumber],
              L"7-12");
}

TEST_F(PageFrameTest, HeaderTextsByTheLayoutFlags) {
    wcscpy(format.headerLeft, L"left");
    wcscpy(format.headerCenter, L"two\\u000alines");
    wcscpy(format.headerRight, L"right");
    wcscpy(format.runningText, L"running");
    // Without AutomaticHeaders the block name passed in is not shown and the format's own texts
    // fill the slots.
    CPageFrame* manual = BuildPageFrame(NewPage(1), L"Block", screen.Context(), 0x100, 0x17F);
    EXPECT_EQ(Texts(*manual),
              (std::vector<std::wstring>{L"left", L"two\nlines", L"right", L"", L"", L"running", L""}));
    int wrapped = 0;
    for (CPageElem* e = manual->Child(); e; e = e->GetNext()) {
        RECT bounds;
        e->GetBounds(screen.Context(), bounds);
        wrapped += e->IsWrapped();
    }
    // Just the centre header, the one with the line feed, is wrapped.
    EXPECT_EQ(wrapped, 1);

    // With no footer line the right header carries the whole range, both codes joined by an en
    // dash, instead of the last code alone.
    format.layoutFlags |= LayoutFlag::AutomaticHeaders | LayoutFlag::NoFooterLine;
    CPageFrame* range = BuildPageFrame(NewPage(2), L"Block", screen.Context(), 0x100, 0x17F);
    EXPECT_EQ(Texts(*range)[FrameSlot::HeaderRight], L"0100\u2013017F");
    EXPECT_EQ(range->SlotFont(FrameSlot::HeaderRight), FixedFont::PageHeaderRight);

    format.layoutFlags &= ~LayoutFlag::NoFooterLine;
    // For private-use codes the proposal style shows just the last two digits, so E000 becomes
    // xx00 and E07F becomes xx7F.
    format.displayFlags |= DisplayFlag::ProposalStyle;
    CPageFrame* proposal = BuildPageFrame(NewPage(3), L"Private", screen.Context(), 0xE000, 0xE07F);
    EXPECT_EQ(Texts(*proposal)[FrameSlot::HeaderLeft], L"xx00");
    EXPECT_EQ(Texts(*proposal)[FrameSlot::HeaderRight], L"xx7F");

    format.layoutFlags &= ~LayoutFlag::HeadersOnScreen;
    CPageFrame* bare = BuildPageFrame(NewPage(4), L"Block", screen.Context(), 0x100, 0x17F);
    // A frame is still returned, but with no children and seven empty slots.
    EXPECT_EQ(bare->Child(), nullptr);
    EXPECT_EQ(Texts(*bare), std::vector<std::wstring>(7));
}

// In the Index view header and footer span a chart of 16 cells centred on the body.
TEST_F(PageFrameTest, IndexViewFramesFitASixteenColumnChart) {
    format.SetViewFlags(ViewMode::Index, ViewFlag::ModeMask);
    CPageFrame frame(format, nullptr, nullptr, 1);
    const RECT body = TwipsOnPaper(format.body);
    // Half of what 16 cells need beyond the body's width. Adding it on both sides makes the header
    // exactly 16 cells wide; when the chart is narrower than the body, the value is negative and
    // the header shrinks.
    const int o = (16 * format.cellWidth + body.left - body.right) / 2;
    EXPECT_EQ(frame.HeaderRect().left, body.left - o);
    EXPECT_EQ(frame.HeaderRect().right, body.right + o);
    // A third of the height left above the body's bottom once 17 cell heights are taken off.
    EXPECT_EQ(frame.HeaderRect().top, (body.bottom - 17 * format.cellHeight) / 3);
    EXPECT_EQ(frame.HeaderRect().bottom - frame.HeaderRect().top, format.header.bottom - format.header.top);
    EXPECT_EQ(frame.FooterRect().left, body.left - o);
    const int footerHeight = format.footer.bottom - format.footer.top;
    // The footer keeps its usual place unless that is too close to the chart; then it moves down
    // to a quarter cell plus half its own height below the body.
    EXPECT_EQ(frame.FooterRect().top, std::max<int>(TwipsOnPaper(format.footer).top,
                                                    format.cellWidth / 4 + body.bottom + footerHeight / 2));
    EXPECT_EQ(frame.SideRect().right, frame.HeaderRect().left - 160);
}

TEST_F(PageFrameTest, PrintedDateAndHeadersInMixedFonts) {
    CPageFrame frame(format, GetModuleHandleW(nullptr), nullptr, 1);
    frame.SetPrintedDate();
    ASSERT_NE(frame.SlotText(FrameSlot::RunningText), nullptr);
    // Only the start is compared, since the date changes from day to day.
    EXPECT_EQ(std::wstring(frame.SlotText(FrameSlot::RunningText)).rfind(L"Printed ", 0), 0u);
    // Header lines of different heights are moved down to their mean height.
    frame.SetSlotText(L"left", FrameSlot::HeaderLeft);
    frame.SetSlotText(L"TALL", FrameSlot::HeaderRight);
    frame.SetSlotFont(FrameSlot::HeaderRight, FixedFont::BlockHeader);
    frame.CreateTextLines(screen.Context());
    std::vector<RECT> header;
    for (CPageElem* e = frame.Child(); e; e = e->GetNext()) {
        RECT bounds;
        e->GetBounds(screen.Context(), bounds);
        // The printed date is also a child but lies at or below the footer's top, so this leaves
        // the two header lines.
        if (bounds.top < frame.FooterRect().top)
            header.push_back(bounds);
    }
    ASSERT_EQ(header.size(), 2u);
    const int h0 = header[0].bottom - header[0].top, h1 = header[1].bottom - header[1].top;
    // The heights must differ, or equal bottoms would prove nothing about the alignment.
    EXPECT_NE(h0, h1);
    EXPECT_EQ(header[0].bottom, header[1].bottom);
}

TEST_F(PageFrameTest, RegistrationMarksNeedRoomOutsideThePage) {
    // The extra is split between two sides, so 1080 leaves 540 twips around the page. That is
    // enough for the marks, while the 500 left by 1000 is not.
    for (int extra : {0, 1000, 1080}) {
        format.paperWidth = format.pageWidth + extra;
        format.paperHeight = format.pageHeight + extra;
        CTwipBitmap bitmap(format.paperWidth, format.paperHeight, 96);
        CRegisterMark marks(format);
        marks.Draw(bitmap.Context(), RECT{});
        const bool drawn = bitmap.DarkIn(RECT{0, 0, format.paperWidth, format.paperHeight}) > 0;
        EXPECT_EQ(drawn, extra >= 1080) << extra;
    }
}

TEST_F(PageFrameTest, IsoTableHeadersNumberTwoPagesPerTable) {
    format.startingPage = 1;
    format.startingTable = 12;
    // From an odd starting page a table is an even page and the odd page after it.
    EXPECT_EQ(IsoTableNumber(format, 1), 11);
    EXPECT_EQ(IsoTableNumber(format, 2), 12);
    EXPECT_EQ(IsoTableNumber(format, 3), 12);
    EXPECT_EQ(IsoTableNumber(format, 4), 13);
    // Starting on an even page changes nothing here: table 12 still covers pages 2 and 3, and the
    // page before them counts as table 11.
    format.startingPage = 2;
    EXPECT_EQ(IsoTableNumber(format, 2), 12);
    EXPECT_EQ(IsoTableNumber(format, 3), 12);
    EXPECT_EQ(IsoTableNumber(format, 4), 13);
    EXPECT_EQ(IsoTableNumber(format, 1), 11);

    CBlockHead block(L"Cyrillic", 8, 0x400, 0x4FF);
    // The caller's own pattern takes the table number, the first and last row and the block name.
    // The %n after them stays in the text as written.
    wcscpy(format.multiRowText, L"T%d %02X-%02X %s %n");
    struct {
        bool defaults;
        unsigned first, last;
        // The page is 4, hence table 13. A row is the code without its last two digits, so
        // 400..57F covers rows 04 and 05 and gets the plural text.
        const wchar_t* text;
    } cases[] = {
        {true, 0x400, 0x4FF, L"Table 13 - Row 04: Cyrillic"},
        {true, 0x400, 0x57F, L"Table 13 - Rows 04-05: Cyrillic"},
        {false, 0x400, 0x57F, L"T13 04-05 Cyrillic %n"},
    };
    for (const auto& c : cases) {
        format.layoutFlags = c.defaults ? format.layoutFlags | LayoutFlag::DefaultIsoTexts
                                        : format.layoutFlags & ~LayoutFlag::DefaultIsoTexts;
        CIsoTableHeader* header = BuildIsoTableHeader(nullptr, 4, format, &block, c.first, c.last, RECT{});
        wchar_t buffer[64];
        header->CopyText(buffer, 64);
        EXPECT_STREQ(buffer, c.text);
        // The header was built without a page, so the test deletes it itself.
        delete header;
    }
}

} // namespace
