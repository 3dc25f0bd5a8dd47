/*
 * Checks the combined font, which serves each character from one of several element fonts.
 * LatinGreekHan builds the usual subject from stubs that cover separate ranges and have sizes 10,
 * 11 and 12, so the letters A, B and C can stand for them. Lookups remember the chosen element and
 * reorder the list, separately for each thread, and RunLookups compares that state after every
 * step. Other tests cover copies, exclusions, editing and failures, with the global font counts
 * showing whether a font is left over.
 */
#include "fonts/model/CombinedFont.h"
#include "core/base/Except.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// A single font (a real GDI font) that covers first..last only; its name tells it apart.
CSingleFont* Stub(const wchar_t* face, unsigned first, unsigned last, int points = 12) {
    auto* font = new CSingleFont(LogFontOf(face, points), false);
    // The set starts with all code points and loses the wanted range, so what remains is what to
    // exclude: for 0x370 to 0x3FF that is 0 to 0x36F and 0x400 upwards.
    auto* outside = new CBitSet(0, kLastCodePoint);
    outside->RemoveRange(first, last);
    font->ExcludeSet(outside);
    return font;
}

// A single font whose copies fail.
class CUncopyableFont : public CSingleFont {
public:
    CUncopyableFont() : CSingleFont(LogFontOf(kDejaVuSans, 12), false) {}
    // Null makes the copy of a combined font that contains this element fail part way.
    CFont* CreateCopy(int, int, int, int) override { return nullptr; }
};

// Latin (A), Greek (B) and Han (C) elements, told apart by their sizes 10, 11 and 12.
CCombinedFont* LatinGreekHan() {
    auto* font = new CCombinedFont(Stub(kDejaVuSans, 0, 0x24F, 10), true);
    font->AddElement(Stub(kDejaVuSans, 0x370, 0x3FF, 11), font->AddSlot(), true);
    font->AddElement(Stub(kHanFace, 0x4E00, 0x9FFF, 12), font->AddSlot(), true);
    return font;
}

// Size 10 gives A, 11 gives B and 12 gives C; no element gives a dash.
wchar_t Letter(CFont* element) {
    return element ? static_cast<wchar_t>(L'A' + element->GetSize() - 10) : L'-';
}

std::wstring Order(CCombinedFont* font) {
    std::wstring order;
    for (int i = 0; i < font->ElementCount(); ++i)
        order += Letter(font->ElementAt(i));
    return order;
}

// One lookup and the state expected right after it.
struct LookupStep {
    unsigned code;
    wchar_t current;
    const wchar_t* order;
    int primaryIndex, currentIndex, nextMruIndex;
};

// The steps build on each other: each starts from the order and indexes the previous one left, so
// removing or moving a step changes what the later ones must expect.
void RunLookups(CCombinedFont* font, const std::vector<LookupStep>& steps) {
    for (const LookupStep& step : steps) {
        CFont* element = font->GetElementFor(step.code);
        EXPECT_EQ(element, font->GetCurrentElement());
        EXPECT_EQ(Letter(element), step.current) << std::hex << step.code;
        EXPECT_EQ(Order(font), step.order) << std::hex << step.code;
        EXPECT_EQ(font->PrimaryIndex(), step.primaryIndex) << std::hex << step.code;
        EXPECT_EQ(font->CurrentIndex(), step.currentIndex) << std::hex << step.code;
        EXPECT_EQ(font->NextMruIndex(), step.nextMruIndex) << std::hex << step.code;
    }
}

TEST(CombinedFont, ElementChoiceMovesRecentElementsDownwards) {
    CCombinedFont* font = LatinGreekHan();
    EXPECT_EQ(Order(font), L"ABC");
    EXPECT_EQ(font->NextMruIndex(), 2);
    // A newly chosen element trades places with the one at nextMruIndex, which then steps down and
    // wraps from 0 to 2. For 'z', A at 0 trades with B at 1, so ABC becomes BAC and the primary
    // index follows A to 1. In the last step A at 2 trades with B at 0, and BCA becomes ACB.
    RunLookups(font, {
                         {L'a', L'A', L"ABC", 0, 0, 2}, // the current element serves: nothing moves
                         {0x6F22, L'C', L"ABC", 0, 2, 1},
                         {0x6F23, L'C', L"ABC", 0, 2, 1},
                         {L'z', L'A', L"BAC", 1, 1, 0}, // the search wraps from the end to A at 0
                         {0x3B1, L'B', L"BAC", 1, 0, 2},
                         {0x0E01, L'A', L"BCA", 2, 2, 1}, // nobody covers Thai: the primary element
                         {L'q', L'A', L"BCA", 2, 2, 1},
                         {0x4E00, L'C', L"BCA", 2, 1, 0},
                         {0x0E01, L'A', L"ACB", 0, 0, 2},
                     });
    // Release returns the references left; 0 shows that the lookups kept none.
    EXPECT_EQ(font->Release(), 0);
}

TEST(CombinedFont, OneElementIsAlwaysChosen) {
    auto* font = new CCombinedFont(Stub(kDejaVuSans, 0, 0x24F, 10), true);
    RunLookups(font, {{0x6F22, L'A', L"A", 0, 0, 0}, {L'a', L'A', L"A", 0, 0, 0}});
    EXPECT_EQ(font->FindElement(L'b'), font->ElementAt(0));
    font->Release();
}

// Each thread gets the answers for its own lookups, and the element lists stay whole.
TEST(CombinedFont, TwoThreadsLookUpOneFont) {
    // Fonts from elsewhere may be alive, so the counts are compared with their starting values.
    LONG liveBefore = g_LiveFontCount, combinedBefore = g_CombinedFontCount;
    CCombinedFont* font = LatinGreekHan();
    std::vector<CFont*> elements = {font->ElementAt(0), font->ElementAt(1), font->ElementAt(2)};
    std::sort(elements.begin(), elements.end());
    auto lookups = [&](std::vector<unsigned> codes, int* wrong, bool* whole) {
        for (int i = 0; i < 1000000; ++i) {
            unsigned code = codes[i % codes.size()];
            CFont* element = font->GetElementFor(code);
            // The getters must answer for this thread's last lookup, even when the other thread
            // has chosen another element in between.
            if (!element->Covers(code) || font->GetCurrentElement() != element ||
                font->GetBaselineShift() != element->GetBaselineShift() ||
                font->GetSize() != element->GetSize())
                ++*wrong;
        }
        std::vector<CFont*> order = {font->ElementAt(0), font->ElementAt(1), font->ElementAt(2)};
        // Lookups may reorder the elements, so both lists are compared sorted by address: a lost
        // or doubled element would show as a difference.
        std::sort(order.begin(), order.end());
        *whole = order == elements;
    };
    int wrong1 = 0, wrong2 = 0;
    bool whole1 = false, whole2 = false;
    std::thread latinGreek(lookups, std::vector<unsigned>{L'a', L'b', 0x3B1, L'c', 0x3B2}, &wrong1, &whole1);
    std::thread hanGreek(lookups, std::vector<unsigned>{0x6F22, 0x3B1, 0x5B57, 0x4E00}, &wrong2, &whole2);
    latinGreek.join();
    hanGreek.join();
    EXPECT_EQ(wrong1, 0);
    EXPECT_EQ(wrong2, 0);
    EXPECT_TRUE(whole1);
    EXPECT_TRUE(whole2);
    EXPECT_EQ(Order(font), L"ABC") << "this thread's own order is untouched";
    EXPECT_EQ(font->Release(), 0);
    EXPECT_EQ(g_LiveFontCount, liveBefore);
    EXPECT_EQ(g_CombinedFontCount, combinedBefore);
}

TEST(CombinedFont, CopiesScaleEveryElement) {
    CCombinedFont* font = LatinGreekHan();
    font->SetName(L"Fonts.cfl$Book");
    // The base for scaling: a copy at 20 doubles each element, from 10, 11 and 12 to 20, 22 and
    // 24.
    font->SetNominalSize(10);
    CFont* copy = font->CreateCopy(20, 1, -1, -1);
    ASSERT_TRUE(copy);
    auto* combined = static_cast<CCombinedFont*>(copy);
    ASSERT_EQ(combined->ElementCount(), 3);
    EXPECT_EQ(combined->ElementAt(0)->GetSize(), 20);
    EXPECT_EQ(combined->ElementAt(1)->GetSize(), 22);
    EXPECT_EQ(combined->ElementAt(2)->GetSize(), 24);
    // Both fonts return the same set, and each call adds a reference that must be released.
    CBitSet *own = font->GetCoverage(), *copied = copy->GetCoverage();
    EXPECT_EQ(own, copied);
    own->Release();
    copied->Release();
    CRefString description;
    copy->GetDescription(description, true, true);
    // The 1 passed to CreateCopy turned on bold, shown as B; the -1 arguments leave their styles
    // as they are.
    EXPECT_STREQ(description.Chars(), L"*(Fonts.cfl$Book),20,B");
    copy->Release();

    CRefString unnamed;
    CCombinedFont* single = new CCombinedFont(kDejaVuSans, 12);
    single->GetDescription(unnamed, true, true);
    // Without a name, the face name stands between the brackets.
    EXPECT_STREQ(unnamed.Chars(), L"*(DejaVu Sans),12,");
    EXPECT_TRUE(single->Covers(L'A'));
    EXPECT_FALSE(single->Covers(0x6F22));
    EXPECT_EQ(single->LoadFlags(), 0);
    single->Release();
    font->Release();
}

// A copy that fails part way takes the copies made so far with it, and every count comes back.
TEST(CombinedFont, CountsStayExactOnEveryPath) {
    LONG liveBefore = g_LiveFontCount, combinedBefore = g_CombinedFontCount;
    CCombinedFont* font = LatinGreekHan();
    font->AddElement(new CUncopyableFont, font->AddSlot(), false);
    EXPECT_THROW(font->CreateCopy(20, -1, -1, -1), CNullPointerException);
    // Five fonts are the combined one and its four elements; the three copies made before the
    // failure are gone.
    EXPECT_EQ(g_LiveFontCount, liveBefore + 5);
    EXPECT_EQ(g_CombinedFontCount, combinedBefore + 1);
    EXPECT_THROW(font->AddElement(nullptr, 0, false), CNullPointerException);
    // Four elements occupy 0 to 3, so index 4 is refused. The stub passed in is released all the
    // same, as the unchanged count below shows.
    EXPECT_THROW(font->AddElement(Stub(kDejaVuSans, 0, 1), 4, false), CIndexOutOfRangeException);
    EXPECT_THROW(font->AddCoverage(nullptr), CNullPointerException);
    EXPECT_EQ(g_LiveFontCount, liveBefore + 5);
    font->Release();

    // Without elements the font reports failure through its results, null or 0, and does not
    // throw.
    CCombinedFont* empty = new CCombinedFont;
    EXPECT_TRUE(empty->IsFailed());
    EXPECT_EQ(empty->LoadFlags(), 1);
    EXPECT_EQ(empty->GetElementFor(L'a'), nullptr);
    EXPECT_EQ(empty->CreateCopy(12, -1, -1, -1), nullptr);
    EXPECT_EQ(empty->GetSize(), 0);
    empty->Release();
    EXPECT_THROW(CCombinedFont(nullptr, true), CNullPointerException);
    EXPECT_EQ(g_LiveFontCount, liveBefore);
    EXPECT_EQ(g_CombinedFontCount, combinedBefore);
}

TEST(CombinedFont, ExcludeSetGivesEveryElementItsOwnCopy) {
    CCombinedFont* font = LatinGreekHan();
    // Both ends are excluded: 'A' (0x41) and 0x3B1 go, while '0' (0x30) and 0x3B2 stay.
    EXPECT_TRUE(font->ExcludeSet(new CBitSet(0x41, 0x3B1)));
    EXPECT_FALSE(font->ElementAt(0)->Covers(L'A'));
    EXPECT_TRUE(font->ElementAt(0)->Covers(L'0'));
    EXPECT_FALSE(font->ElementAt(1)->Covers(0x3B1));
    EXPECT_TRUE(font->ElementAt(1)->Covers(0x3B2));
    EXPECT_TRUE(font->Covers(L'A')) << "the union is left as it was";
    // Excluding all code points leaves nothing to cover, so the result is false.
    EXPECT_FALSE(font->ExcludeSet(new CBitSet(0, kLastCodePoint)));
    font->Release();
}

TEST(CombinedFont, EditingKeepsTheFirstElementOnly) {
    CCombinedFont* font = LatinGreekHan();
    // Makes C at index 2 the current element, so the edit has to bring the index back to 0 when
    // that element is dropped.
    font->GetElementFor(0x6F22);
    CScriptedModal modal;
    modal.AnswerFontDialog([](CHOOSEFONTW* choose) {
        wcscpy(choose->lpLogFont->lfFaceName, kDejaVuSans);
        return TRUE;
    });
    EXPECT_TRUE(font->EditInteractive(nullptr));
    EXPECT_EQ(font->ElementCount(), 1);
    EXPECT_EQ(font->GetCurrentElement(), font->ElementAt(0));
    EXPECT_EQ(font->CurrentIndex(), 0);
    EXPECT_EQ(font->NextMruIndex(), 0);
    // This code point lies outside the stub's old range of 0 to 0x24F, so the coverage must have
    // been taken anew.
    EXPECT_TRUE(font->Covers(0x10300)) << "the edited element's new coverage";
    EXPECT_FALSE(font->Covers(0x6F22));
    font->Release();
}

} // namespace
