/*
 * Checks what page elements share: ownership of child chains, removal from a chain, hit testing,
 * and the default answers for geometry, font and text. CProbeElement counts its live instances in
 * a static, so a leak or a double delete shows up as a wrong count. Each test must destroy its
 * probes, or the counts in later tests would be off.
 */
#include "layout/elements/Locate.h"
#include "layout/elements/PageElem.h"
#include "fonts/draw/DrawContext.h"
#include "tests/layout/elements/ProbeElement.h"
#include <gtest/gtest.h>

namespace {

TEST(PageElem, ChildChainsOfAnyLengthAreDeletedWithTheirParent) {
    {
        CPageElem parent;
        // So many siblings would exhaust the stack if each destructor deleted the next one, so the
        // chain has to be released in a loop.
        for (int i = 0; i < 200000; ++i)
            parent.AddChildFirst(new CProbeElement(RECT{0, 0, 1, 1}));
        CPageElem* nested = new CProbeElement(RECT{0, 0, 1, 1});
        nested->AddChildFirst(new CProbeElement(RECT{0, 0, 1, 1}));
        parent.AddChildFirst(nested);
        // The 200000 siblings, the nested element and its one child.
        EXPECT_EQ(CProbeElement::live, 200002);
    }
    EXPECT_EQ(CProbeElement::live, 0);
}

TEST(PageElem, RemoveFromChainUnlinksAndDeletesOneElement) {
    CPageElem* c = new CProbeElement(RECT{});
    CPageElem* b = new CProbeElement(RECT{});
    CPageElem* a = new CProbeElement(RECT{});
    a->SetNext(b);
    b->SetNext(c);
    // RemoveFromChain takes the element and the head and returns the new head. Null, or an element
    // outside the chain, leaves the chain as it was.
    EXPECT_EQ(RemoveFromChain(nullptr, a), a);
    CProbeElement stranger(RECT{});
    EXPECT_EQ(RemoveFromChain(&stranger, a), a);
    // The stranger on the stack is counted too: a, b, c and itself.
    EXPECT_EQ(CProbeElement::live, 4);
    EXPECT_EQ(RemoveFromChain(b, a), a);
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(CProbeElement::live, 3);
    // Removing the head deletes it, so a is dangling from here on and only the returned pointer
    // may be used.
    CPageElem* head = RemoveFromChain(a, a);
    EXPECT_EQ(head, c);
    EXPECT_EQ(CProbeElement::live, 2);
    delete head;
    EXPECT_EQ(CProbeElement::live, 1);
}

// An outer element with code 0041 holding a middle one without a code holding an inner one with
// 0042 in its left half only.
TEST(PageElem, HitChainsResolveToTheInnermostKnownCode) {
    CProbeElement outer(RECT{0, 0, 100, 100}, 0x41, 7);
    CProbeElement* middle = new CProbeElement(RECT{0, 0, 100, 100});
    middle->AddChildFirst(new CProbeElement(RECT{0, 0, 50, 100}, 0x42, kDefaultFontId));
    outer.AddChildFirst(middle);

    struct {
        POINT point;
        unsigned code;
        FontId fontId;
        // The first point lies in all three elements. The second misses the inner one, and as the
        // middle has no code the answer comes from the outer one, 0041 in font 7. The third hits
        // nothing, so its code and font are never compared.
        int depth;
    } cases[] = {{{10, 10}, 0x42, kDefaultFontId, 3}, {{70, 10}, 0x41, 7, 2}, {{170, 10}, 0x110000, 0, 0}};
    for (const auto& c : cases) {
        CLocate* hit = outer.HitTest(c.point);
        int depth = 0;
        for (CLocate* r = hit; r; r = r->Inner())
            ++depth;
        EXPECT_EQ(depth, c.depth);
        if (!hit)
            continue;
        CResolvedHit resolved;
        hit->Resolve(resolved);
        EXPECT_EQ(resolved.code, c.code);
        EXPECT_EQ(resolved.fontId, c.fontId);
        delete hit;
    }

    // 0x110000 is one past the last Unicode code point and stands for "no code", so nothing
    // resolves and the element stays null.
    CLocate none(&outer, 0x110000, RECT{});
    CResolvedHit resolved;
    none.Resolve(resolved);
    EXPECT_EQ(resolved.code, 0x110000u);
    EXPECT_EQ(resolved.fontId, kDefaultFontId);
    EXPECT_EQ(resolved.element, nullptr);
}

TEST(PageElem, BaseGeometryFontAndText) {
    CPageElem parent;
    EXPECT_TRUE(parent.IsEmpty());
    EXPECT_EQ(parent.GetFontId(), kDefaultFontId);
    parent.AddChildFirst(new CProbeElement(RECT{0, 0, 10, 10}, 0x110000, 9));
    parent.AddChildFirst(new CProbeElement(RECT{20, 20, 30, 40}));
    // The child without a font was added last and so comes first in the chain. The parent has to
    // look past it to find font 9.
    EXPECT_EQ(parent.GetFontId(), 9);

    parent.Offset(5, 5);
    CDrawContext context;
    RECT bounds;
    // The offset reaches the children: their union (0, 0, 30, 40) moved by 5 each way gives (5, 5,
    // 35, 45).
    parent.GetBounds(context, bounds);
    EXPECT_EQ(bounds.left, 5);
    EXPECT_EQ(bounds.top, 5);
    EXPECT_EQ(bounds.right, 35);
    EXPECT_EQ(bounds.bottom, 45);

    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    // With no room not even a terminator may be written; with room for four units, empty text
    // still ends the buffer.
    EXPECT_EQ(parent.CopyText(buffer, 0), 0);
    EXPECT_EQ(buffer[0], L'x');
    EXPECT_EQ(parent.CopyText(buffer, 4), 0);
    EXPECT_EQ(buffer[0], L'\0');

    RECT extra = {1, 2, 3, 4};
    parent.GetExtraRect(extra);
    EXPECT_TRUE(IsRectEmpty(&extra) && extra.left == 0 && extra.bottom == 0);
    EXPECT_FALSE(parent.SetExtraRect(1, 2, 3, 4));
    EXPECT_TRUE(IsReservedText(L"<reserved-0378>"));
    EXPECT_FALSE(IsReservedText(L"<control>"));
    EXPECT_FALSE(IsReservedText(nullptr));
}

} // namespace
