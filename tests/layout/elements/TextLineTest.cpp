#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/elements/LineFont.h"
#include "layout/elements/Locate.h"
#include "layout/elements/TextLine.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr FontId kFont = FixedFont::CodeInList;
// Pieces are measured one by one and their widths added, which may round a few twips away from the
// width of the whole.
constexpr int kSlack = 10;

class TextLineTest : public testing::Test {
protected:
    TextLineTest() : bitmap(12000, 4000, 96) {}

    // Twips of the text in the font (the test font unless given), measured as the line measures.
    int Width(const std::wstring& text, FontId id = kFont) {
        CLineFont font(bitmap.Context(), id);
        SIZE size;
        bitmap.Context().MeasureText(text.c_str(), static_cast<int>(text.size()), size);
        return size.cx;
    }
    // A line over text at (1000, 500) wrapping to width, laid out.
    CTextLine& Line(const std::wstring& text, int width, short secondIndent = 0, short maxHeight = 0) {
        held = text;
        line = std::make_unique<CTextLine>(nullptr, held.c_str(), 0, RECT{1000, 500, 1000 + width, 600},
                                           kFont, LineAlign::Baseline, maxHeight, 0, 0, secondIndent);
        RECT bounds;
        line->GetBounds(bitmap.Context(), bounds);
        return *line;
    }
    static std::vector<std::wstring> Segments(const CTextLine& line) {
        std::vector<std::wstring> texts;
        for (const CLineSeg* s = line.Segments(); s; s = s->GetNext())
            texts.emplace_back(s->start, s->length);
        return texts;
    }
    CTwipBitmap bitmap;
    std::wstring held;
    std::unique_ptr<CTextLine> line;
};

using Texts = std::vector<std::wstring>;

TEST_F(TextLineTest, WrapsAtSpacesHyphensAndEqualSigns) {
    struct {
        const wchar_t* text;
        const wchar_t* fitting; // the wrap width is its width, plus the slack
        Texts segments;
    } cases[] = {
        {L"ab cd", L"ab", {L"ab", L"cd"}},
        {L"ab   cd", L"ab", {L"ab", L"cd"}}, // the spaces at the wrap belong to no segment
        {L"ab-cd", L"ab-", {L"ab-", L"cd"}},
        {L"ab -cd", L"ab -c", {L"ab", L"-cd"}}, // a hyphen after a space is no break
        {L"ab=cd", L"ab=", {L"ab=", L"cd"}},
        {L"ab cd e", L"ab cd", {L"ab", L"cd e"}}, // a last lone character stays with its word
        {L"one two three four", L"one two", {L"one two", L"three", L"four"}},
        {L"ab cd   ", L"ab cd", {L"ab cd   "}}, // trailing spaces kept but not counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CTextLine& l = Line(c.text, Width(c.fitting) + kSlack);
        EXPECT_EQ(Segments(l), c.segments);
        EXPECT_FALSE(l.IsOverflowing());
        EXPECT_EQ(l.IsWrapped(), c.segments.size() > 1);
    }
    CTextLine& l = Line(L"ab cd   ", Width(L"ab cd") + kSlack);
    EXPECT_EQ(l.Segments()->width, Width(L"ab cd"));
}

TEST_F(TextLineTest, OneSegmentWhenItFitsOrNothingLimitsIt) {
    for (int width : {0, -100, 100000}) {
        CTextLine& l = Line(L"a long text that would wrap anywhere else", width);
        EXPECT_EQ(Segments(l).size(), 1u);
    }
    // A line feed always ends a segment, and with no limit it is the only break.
    for (int width : {100000, 0, -5}) {
        CTextLine& l = Line(L"ab cd\nef", width);
        EXPECT_EQ(Segments(l), (Texts{L"ab cd", L"ef"}));
    }
    EXPECT_EQ(Segments(Line(L"\nab\n\ncd", 100000)), (Texts{L"", L"ab", L"", L"cd"}));
}

TEST_F(TextLineTest, SecondSegmentsStartFurtherRightWithLessWidth) {
    const short letter = static_cast<short>(Width(L"a"));
    EXPECT_EQ(Segments(Line(L"ab cd ef", Width(L"ab cd") + kSlack, letter)), (Texts{L"ab cd", L"ef"}));
    EXPECT_EQ(Segments(Line(L"ab cd ef gh", Width(L"ab cd") + kSlack, static_cast<short>(Width(L"ab")))),
              (Texts{L"ab cd", L"ef", L"gh"}));
    RECT bounds;
    line->GetBounds(bitmap.Context(), bounds);
    EXPECT_EQ(bounds.left, 1000);
    EXPECT_EQ(bounds.right - bounds.left,
              std::max({Width(L"ab cd"), Width(L"ab") + Width(L"ef"), Width(L"ab") + Width(L"gh")}));
}

TEST_F(TextLineTest, WordsWiderThanTheLineAreCutInsideTheWord) {
    CTextLine& l = Line(L"abcdefghijklmnop", Width(L"abcd") + kSlack);
    EXPECT_TRUE(l.IsOverflowing());
    std::wstring joined;
    for (const std::wstring& s : Segments(l)) {
        EXPECT_LE(Width(s), Width(L"abcd") + kSlack);
        joined += s;
    }
    EXPECT_EQ(joined, L"abcdefghijklmnop");
    // Narrower than any character: one character per segment, surrogate pairs and marks kept whole.
    struct {
        const wchar_t* text;
        Texts segments;
    } cases[] = {
        {L"abc", {L"a", L"b", L"c"}},
        {L"a\u0301e\u0301\u0302", {L"a\u0301", L"e\u0301\u0302"}},
        {L"\U0001D400\U0001D401", {L"\U0001D400", L"\U0001D401"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Segments(Line(c.text, 1)), c.segments);
        EXPECT_TRUE(line->IsOverflowing());
    }
}

// Code points that do not fit in "Code point" are shown in the narrower "Other line" when they fit there.
TEST_F(TextLineTest, CodePointLinesFallBackToTheOtherLineFont) {
    // The default "Code point" font is the smaller one; a large one shows the fallback.
    CFontTable* table = CFontTable::GetInstance();
    const int size = table->GetFont(FixedFont::CodePoint)->GetSize();
    ASSERT_TRUE(table->TryResizeFont(FixedFont::CodePoint, 3 * size));
    const wchar_t text[] = L"0041 0042 0043";
    const int wide = Width(text, FixedFont::CodePoint), narrow = Width(text, FixedFont::OtherLine);
    ASSERT_LT(narrow, wide);
    struct {
        int width;
        FontId font;
        size_t segments;
    } cases[] = {{(wide + narrow) / 2, FixedFont::OtherLine, 1}, {narrow / 2, FixedFont::CodePoint, 2}};
    for (const auto& c : cases) {
        CTextLine l(nullptr, text, 0, RECT{1000, 500, 1000 + c.width, 600}, FixedFont::CodePoint, 24, 0, 0, 0,
                    0);
        RECT bounds;
        l.GetBounds(bitmap.Context(), bounds);
        EXPECT_EQ(l.GetFontId(), c.font);
        EXPECT_EQ(Segments(l).size() > 1, c.segments > 1);
    }
    table->TryResizeFont(FixedFont::CodePoint, size);
}

TEST_F(TextLineTest, HeightsAreClampedToTheMaximum) {
    CTextLine& l = Line(L"ab cd", Width(L"ab") + kSlack, 0, 22);
    for (const CLineSeg* s = l.Segments(); s; s = s->GetNext()) {
        EXPECT_EQ(s->height, 22);
        EXPECT_EQ(s->baseline, 18);
    }
    RECT bounds;
    l.GetBounds(bitmap.Context(), bounds);
    EXPECT_EQ(bounds.bottom - bounds.top, 44);
    EXPECT_EQ(l.GetFirstBaseline(), 18);
}

TEST_F(TextLineTest, CopiedTextHasLineBreaksWhereTheWrapsAre) {
    CTextLine unplaced(nullptr, L"ab cd ef", 8);
    wchar_t buffer[32];
    EXPECT_EQ(unplaced.CopyText(buffer, 32), 8);
    EXPECT_STREQ(buffer, L"ab cd ef");
    CTextLine& l = Line(L"ab cd   ef", Width(L"ab cd") + kSlack);
    EXPECT_EQ(l.CopyText(buffer, 32), 9);
    EXPECT_STREQ(buffer, L"ab cd\r\nef");
    EXPECT_EQ(l.CopyText(buffer, 9), 8);
    EXPECT_STREQ(buffer, L"ab cd\r\ne");
    EXPECT_EQ(l.CopyText(buffer, 8), 7); // two units of room: no line break, the text cut
    EXPECT_STREQ(buffer, L"ab cdef");
    EXPECT_EQ(l.CopyText(buffer, 0), 0);
}

TEST_F(TextLineTest, AlignmentAndPlacement) {
    const int width = Width(L"word");
    CTextLine centred(nullptr, L"word", 4, RECT{1000, 500, 3000, 600}, kFont, 30, 0, 0, 0, 0);
    CTextLine right(nullptr, L"word", 4, RECT{1000, 500, 3000, 600}, kFont, 26, 0, 0, 200, 0);
    RECT bounds;
    centred.GetBounds(bitmap.Context(), bounds);
    EXPECT_EQ(bounds.left, 1000 + (2000 - width) / 2);
    right.GetBounds(bitmap.Context(), bounds);
    EXPECT_EQ(bounds.right, 3000);
    EXPECT_EQ(right.Rect().left, 3000 - width);
    EXPECT_EQ(bounds.left, 3000 - width - 200); // the bounds include the indent

    // Not placed: nothing laid out, no hit.
    CTextLine unplaced(nullptr, L"0041", 4);
    unplaced.GetBounds(bitmap.Context(), bounds);
    EXPECT_EQ(unplaced.Segments(), nullptr);
    EXPECT_EQ(unplaced.HitTest(POINT{0, 0}), nullptr);
    EXPECT_EQ(unplaced.GetFontId(), FixedFont::CodeInList);

    // A new width drops the segments, the same width keeps them.
    CTextLine& l = Line(L"ab cd", Width(L"ab") + kSlack);
    const CLineSeg* first = l.Segments();
    l.SetRect(RECT{1000, 500, 1000 + l.WrapWidth(), 600});
    EXPECT_EQ(l.Segments(), first);
    l.SetRect(RECT{1000, 500, 9000, 600});
    EXPECT_EQ(l.Segments(), nullptr);
    EXPECT_EQ(l.SetIndent(50), 0);
    EXPECT_EQ(l.SetIndent(50), 50);
}

TEST_F(TextLineTest, HitsFindTheCodeReferenceAtOrRightOfTheClick) {
    const std::wstring text = L"see 0041 and 00E9";
    CTextLine& l = Line(text, 100000);
    const int top = l.Rect().top + 10;
    struct {
        int x;
        unsigned code;
    } cases[] = {
        {1000 + Width(L"se"), 0x41},
        {1000 + Width(L"see 00"), 0x41},
        {1000 + Width(L"see 0041 an"), 0xE9},
        {1000 + Width(text) - 5, 0xE9},
    };
    for (const auto& c : cases) {
        CLocate* hit = l.HitTest(POINT{c.x, top});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->code, c.code);
        EXPECT_EQ(hit->element, &l);
        delete hit;
    }
    EXPECT_EQ(l.HitTest(POINT{999, top}), nullptr);

    CTextLine& plain = Line(L"no codes here, ABC or 12345678", 100000);
    CLocate* hit = plain.HitTest(POINT{1010, top});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->code, 0x110000u);
    // An enclosing record that knows a code answers instead.
    CLocate outer(nullptr, 0x263A, RECT{}, hit);
    CResolvedHit resolved;
    outer.Resolve(resolved);
    EXPECT_EQ(resolved.code, 0x263Au);
}

TEST_F(TextLineTest, DrawsInItsColoursAndRestoresTheContext) {
    HDC dc = bitmap.Bitmap().Dc();
    ::SetTextColor(dc, RGB(1, 2, 3));
    const int mode = GetBkMode(dc);
    CTextLine& l = Line(L"Inked", 100000);
    l.SetTextColor(RGB(255, 0, 0));
    l.SetBackColor(RGB(0, 0, 255));
    l.Draw(bitmap.Context(), RECT{});
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), mode);
    int inked = 0;
    for (int y = bitmap.Pixel(l.Rect().top); y < bitmap.Pixel(l.Rect().bottom); ++y)
        for (int x = bitmap.Pixel(l.Rect().left); x < bitmap.Pixel(l.Rect().right); ++x)
            inked += bitmap.Bitmap().Inked(x, y);
    EXPECT_GT(inked, 0);
}

} // namespace
