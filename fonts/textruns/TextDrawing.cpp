/*
 * Splits a text into runs that one font element can serve and draws or measures them in turn. The
 * loops in DrawText and MeasureText hand the rest of the text to DrawTextRun or MeasureRun, which
 * select an element, build a run with CreateTextRun and move the text pointer past what it took. A
 * placeholder followed by a mark is handled apart, as a base run and a combining run. Both loops
 * must treat it alike, or drawn and measured widths part. GetCharAbcWidths and GetGlyphBlackBox
 * supply the numbers CGlyphBox places marks with.
 */
#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/model/Font.h"
#include "fonts/textruns/GlyphBox.h"
#include "fonts/textruns/GlyphMetrics.h"
#include "fonts/textruns/TextRun.h"
#include <algorithm>

namespace {

// A text that starts with g_MarkBaseChar and one more unit: the mark after the placeholder is
// drawn over the base character of the element serving it.
struct CMarkPair {
    unsigned mark;
    int markUnits;
};

// A placeholder that ends the text is no pair and goes through as an ordinary character. pair is
// filled only on success; markUnits is 2 for a mark stored as a surrogate pair.
bool StartsWithMarkPair(const wchar_t* text, int length, CMarkPair& pair) {
    if (length < 2 || text[0] != g_MarkBaseChar)
        return false;
    int end = 1;
    pair.mark = NextCodePoint(text, end, length);
    pair.markUnits = end - 1;
    return true;
}

// Selects the element serving the mark; its base character, g_MarkBaseChar when it names none.
wchar_t SelectMarkBase(CDrawContext& context, unsigned mark) {
    unsigned short base = context.SelectFontForCode(mark)->GetBaseChar();
    return static_cast<wchar_t>(base ? base : g_MarkBaseChar);
}

// Restores the DC's text alignment when it goes out of scope.
class CTextAlignGuard {
public:
    CTextAlignGuard(HDC dc, UINT align) : dc(dc), previous(SetTextAlign(dc, align)) {}
    ~CTextAlignGuard() {
        // GDI_ERROR means the alignment was not changed, so there is no earlier value to put back.
        if (previous != GDI_ERROR)
            SetTextAlign(dc, previous);
    }
    CTextAlignGuard(const CTextAlignGuard&) = delete;
    CTextAlignGuard& operator=(const CTextAlignGuard&) = delete;

private:
    HDC dc;
    UINT previous;
};

bool HasCurrentElement(const CDrawContext& context) {
    return context.Font() && context.Font()->GetCurrentElement();
}

// MeasureTextRun, with a combining run when asked: what DrawTextRun draws for the same arguments.
int MeasureRun(CDrawContext& context, int& width, int& ascent, int& descent, const wchar_t*& text, int length,
               bool combining) {
    CFont* element = context.SelectFontForText(text, length);
    std::unique_ptr<CTextRun> run = CreateTextRun(text, *element, length, combining);
    SIZE extent;
    run->GetExtent(context, extent);
    // The width is set afresh, while ascent and descent only grow: the caller gives those two
    // starting values and adds up the widths itself.
    width = extent.cx;
    TEXTMETRICW metrics = {};
    GetTextMetricsW(context.Handle(), &metrics);
    const int shift = context.Font()->GetBaselineShift();
    // The baseline shift lowers the text, as DrawTextRun adds it to y, so it comes off the ascent
    // and goes onto the descent.
    ascent = std::max(ascent, static_cast<int>(metrics.tmAscent + metrics.tmExternalLeading) - shift);
    descent = std::max(descent, shift + static_cast<int>(metrics.tmDescent));
    text += run->Consumed();
    return length - run->Consumed();
}

} // namespace

int CDrawContext::DrawTextRun(const wchar_t*& text, int& x, int y, int length, bool advance, const int*& dx,
                              bool combining) {
    CFont* element = SelectFontForText(text, length);
    std::unique_ptr<CTextRun> run = CreateTextRun(text, *element, length, combining);
    run->Draw(*this, x, y + Font()->GetBaselineShift(), dx);
    const int consumed = run->Consumed();
    text += consumed;
    // While text is left x has to move, because the next run starts there; advance decides just
    // for the last run.
    if (advance || consumed < length) {
        if (dx) {
            // The given advances count per source unit, not per glyph, so their sum over the
            // consumed units is the run's width.
            for (int i = 0; i < consumed; ++i)
                x += dx[i];
        } else {
            SIZE extent;
            run->GetExtent(*this, extent);
            x += extent.cx;
        }
    }
    if (dx)
        dx += consumed;
    return length - consumed;
}

int CDrawContext::DrawText(const wchar_t* text, int x, int y, int length) {
    if (length <= 0)
        return x;
    // The runs are positioned by their left end on the baseline; under another alignment the same
    // x and y would displace them.
    CTextAlignGuard align(hdc, TA_BASELINE | TA_LEFT);
    // With no element to split by, the whole text goes out in the font the DC has selected.
    if (!HasCurrentElement(*this)) {
        ExtTextOutW(hdc, x, y, 0, nullptr, text, length, nullptr);
        SIZE extent = {};
        GetTextExtentPoint32W(hdc, text, length, &extent);
        return x + extent.cx;
    }
    const int* noAdvances = nullptr;
    int left = length;
    // CreateTextRun takes at least the first code point, so left shrinks on each pass.
    while (left > 0) {
        CMarkPair pair;
        if (!StartsWithMarkPair(text, left, pair)) {
            left = DrawTextRun(text, x, y, left, true, noAdvances, false);
            continue;
        }
        const wchar_t base = SelectMarkBase(*this, pair.mark);
        CGlyphBox box(pair.mark, 0, 0);
        box.Place(*this, 0, GetMarkLayoutClass(pair.mark));
        // The pair starts where the mark reaches farthest left, so that it never overlaps what
        // was drawn before it.
        const int h = -box.leftOverhang;
        const wchar_t* baseText = &base;
        int baseEnd = x + h;
        // Base and mark are both drawn from x + h; the combining run adds the mark's offset from
        // the base itself.
        DrawTextRun(baseText, baseEnd, y, 1, true, noAdvances, false);
        const wchar_t* markText = text + 1;
        int markEnd = x + h;
        DrawTextRun(markText, markEnd, y, pair.markUnits, true, noAdvances, true);
        // Each run advanced from x + h, and the mark's width already contains h, so one h comes
        // off. With x 100, h 3, a base width of 10 and a right extent of 1, baseEnd is 113,
        // markEnd is 103 + 4 = 107, and x becomes 107 + 10 - 3 = 114. MeasureText reaches the same
        // 14 as 10 + 4.
        x = markEnd + (baseEnd - (x + h)) - h;
        text += 1 + pair.markUnits;
        left -= 1 + pair.markUnits;
    }
    return x;
}

int CDrawContext::MeasureTextRun(int& width, int& ascent, int& descent, const wchar_t*& text, int length) {
    return MeasureRun(*this, width, ascent, descent, text, length, false);
}

int CDrawContext::MeasureText(const wchar_t* text, int length, SIZE& size) {
    size = {};
    if (length <= 0)
        return 0;
    if (!HasCurrentElement(*this)) {
        GetTextExtentPoint32W(hdc, text, length, &size);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(hdc, &metrics);
        return metrics.tmAscent + metrics.tmExternalLeading;
    }
    int width = 0, ascent = 0, descent = 0, left = length;
    while (left > 0) {
        int runWidth = 0;
        CMarkPair pair;
        if (!StartsWithMarkPair(text, left, pair)) {
            left = MeasureRun(*this, runWidth, ascent, descent, text, left, false);
            width += runWidth;
            continue;
        }
        // As DrawText draws it: the base character's width and the extent of the placed mark.
        const wchar_t base = SelectMarkBase(*this, pair.mark);
        const wchar_t* baseText = &base;
        MeasureRun(*this, runWidth, ascent, descent, baseText, 1, false);
        width += runWidth;
        const wchar_t* markText = text + 1;
        MeasureRun(*this, runWidth, ascent, descent, markText, pair.markUnits, true);
        width += runWidth;
        text += 1 + pair.markUnits;
        left -= 1 + pair.markUnits;
    }
    size = {width, ascent + descent};
    return ascent;
}

// Sets no text alignment, unlike DrawText, so the meaning of x and y depends on the one the DC
// has.
void CDrawContext::DrawChar(unsigned c, int x, int y) {
    CFont* element = SelectFontForCode(c);
    // d merely picks the kind of run. The units hold c, because the run maps them itself; passing
    // d would map twice.
    const unsigned d = Font()->MapCode(c);
    y += Font()->GetBaselineShift();
    wchar_t units[2];
    const int n = EncodeUtf16(c, units);
    if (n == 0)
        return;
    if (element->IsSymbolFont() && d < 256)
        CTextRunAnsi(units, n, *element).Draw(*this, x, y, nullptr);
    else if (IsShapedCode(d))
        CTextRunOffsetPlaced(units, n, *element).Draw(*this, x, y, nullptr);
    else
        CTextRunOffset(units, n, *element).Draw(*this, x, y, nullptr);
}

// Selects the font serving c as a side effect. A failed GDI call yields three zero widths, so
// placement arithmetic simply adds nothing for that character.
ABC CDrawContext::GetCharAbcWidths(unsigned c) {
    CFont* element = SelectFontForCode(c);
    const unsigned d = Font()->MapCode(c);
    ABC abc = {};
    if (element->IsSymbolFont()) {
        if (!GetCharABCWidthsA(hdc, d & 0xFF, d & 0xFF, &abc))
            abc = {};
    } else if (d <= 0xFFFF) {
        if (!GetCharABCWidthsW(hdc, d, d, &abc))
            abc = {};
    } else {
        // Beyond U+FFFF the widths are put together so that they add up to the cell increment:
        // origin 2, box 9 and increment 12 give A 2, B 9, C 1.
        CGlyphMetrics metrics;
        if (GetGlyphMetrics(d, nullptr, metrics))
            abc = {metrics.originX, static_cast<UINT>(metrics.blackBoxX),
                   metrics.cellIncX - metrics.originX - metrics.blackBoxX};
    }
    return abc;
}

RECT CDrawContext::GetGlyphBlackBox(unsigned c, unsigned flags) {
    CFont* element = SelectFontForCode(c);
    unsigned d = Font()->MapCode(c);
    // A symbol font's glyphs answer at U+F000 + their byte.
    if (d != c && element->IsSymbolFont())
        d += 0xF000;
    CGlyphMetrics metrics;
    // The result needs no test: GetGlyphMetrics clears metrics first, so a failure ends in an
    // empty rectangle at the origin.
    GetGlyphMetrics(d, nullptr, metrics);
    return AlignedBlackBox(metrics, flags);
}
