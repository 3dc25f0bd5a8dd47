/*
 * Checks how a page decides that it is empty and how it finds the element or code under a point.
 * Pages are put together by hand from probe elements with fixed rectangles, codes and emptiness,
 * so no layout run is involved. New elements go to the front of the chain, which makes the element
 * added last the first one asked. The set of undefined codes lives in a global slot, filled for
 * one test and cleared when its holder goes.
 */
#include "core/sets/SetSlots.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/ChartLocate.h"
#include "layout/pages/Page.h"
#include "layout/pages/RegisterMark.h"
#include "tests/layout/elements/ProbeElement.h"
#include <gtest/gtest.h>

namespace {

// A page with its own reference, released at the end of the test.
struct CPageHolder {
    explicit CPageHolder(const CBookFormat& format) : page(new CPage(&format, nullptr, 1)) {}
    ~CPageHolder() { page->Release(); }
    CPage* page;
};

// Slot 0 holds the code points the names list does not define.
struct CUndefinedCodes {
    CUndefinedCodes(unsigned first, unsigned last) {
        CBitSet* set = new CBitSet;
        set->AddRange(first, last);
        // The slot takes the set over; the destructor puts null in its place, so later tests do
        // not see it.
        g_SetSlots.Replace(SetSlot::NotInNamesList, set);
    }
    ~CUndefinedCodes() { g_SetSlots.Replace(SetSlot::NotInNamesList, nullptr); }
};

TEST(Page, EmptyPagesByTheirCodesAndFirstElement) {
    CBookFormat format;
    CUndefinedCodes undefined(0x0370, 0x03FF);
    struct {
        unsigned first, last;
        bool marks;
        bool firstEmpty; // the first element other than the marks
        bool empty;
    } cases[] = {
        {0x0300, 0x036F, true, false, false}, // registration marks are never asked
        {0x0300, 0x036F, false, false, false},   {0x0300, 0x036F, true, true, true},
        {0x0370, 0x03FF, true, false, true}, // every code outside the names list
        {0x0360, 0x03FF, true, false, false},    {0x0400, 0x0300, false, false, true}, // first above last
        {0x110000, 0x110000, true, false, true},
    };
    for (const auto& c : cases) {
        CPageHolder holder(format);
        CPage& page = *holder.page;
        page.firstCode = c.first;
        page.lastCode = c.last;
        page.AddElementFirst(new CProbeElement(RECT{}, 0x110000, kDefaultFontId, c.firstEmpty));
        // The marks go in front of the probe, so the page has to step over them to reach the
        // element that counts.
        if (c.marks)
            page.AddElementFirst(new CRegisterMark(format));
        // 0360..03FF is not empty, because 0360..036F lies outside the undefined set.
        EXPECT_EQ(page.IsEmptyPage(), c.empty) << std::hex << c.first << " " << c.marks << c.firstEmpty;
        // The answer is also kept in the page itself.
        EXPECT_EQ(page.empty, c.empty);
    }
}

TEST(Page, LookupsAskTheElementsInChainOrder) {
    CBookFormat format;
    CPageHolder holder(format);
    CPage& page = *holder.page;
    page.AddElementFirst(new CProbeElement(RECT{0, 0, 100, 100}, 0x42));
    CProbeElement* front = new CProbeElement(RECT{0, 0, 50, 50});
    front->AddChildFirst(new CProbeElement(RECT{0, 0, 20, 20}, 0x41));
    page.AddElementFirst(front);

    EXPECT_EQ(page.CodeAtPoint(POINT{10, 10}), 0x41u);
    // The search does not go on to the element behind, although its 0x42 covers this point too.
    EXPECT_EQ(page.CodeAtPoint(POINT{30, 30}), 0x110000u); // the front element answers, without a code
    EXPECT_EQ(page.CodeAtPoint(POINT{70, 70}), 0x42u);
    EXPECT_EQ(page.CodeAtPoint(POINT{170, 70}), 0x110000u);
    EXPECT_EQ(page.HitTest(POINT{170, 70}), nullptr);
    RECT r;
    EXPECT_FALSE(page.FindCodeRect(r, 0x110000));
    // A probe that carries the code is not enough for a rectangle to be found.
    EXPECT_FALSE(page.FindCodeRect(r, 0x41));
    EXPECT_FALSE(page.IsChartPage() || page.IsTablePage() || page.IsSummaryPage());

    CChartLocate chart(0x263A, 5, RECT{});
    CResolvedHit resolved;
    chart.Resolve(resolved);
    EXPECT_EQ(resolved.code, 0x263Au);
    EXPECT_EQ(resolved.fontId, 5);
    // A location made from a code and a font resolves without any element.
    EXPECT_EQ(resolved.element, nullptr);
}

} // namespace
