/*
 * Turns stretches of text into runs that draw and measure themselves through different GDI calls.
 * CreateTextRun walks the code points, ends the run where coverage or the kind of character
 * changes, and picks the class from the first one. Classes with a buffer of their own map the
 * source in the constructor; the placed ones also shape it into glyph indexes on first use and
 * keep the result. Measuring and drawing use the font selected in the DC, so the element has to be
 * selected beforehand.
 */
#include "fonts/textruns/TextRun.h"
#include "core/text/TextFunctions.h"
#include "fonts/model/Font.h"
#include <vector>

namespace {

bool IsHighSurrogate(wchar_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
bool IsGeneralPunctuation(unsigned mapped) {
    return mapped >= 0x2000 && mapped <= 0x206F;
}

// The mapped code points of the first consumed units of source, as UTF-16; the number of units.
int MapUnits(const wchar_t* source, int consumed, CFont& element, wchar_t* out) {
    int n = 0;
    for (int i = 0; i < consumed;)
        n += EncodeUtf16(element.MapCode(NextCodePoint(source, i, consumed)), out + n);
    return n;
}

// What GetCharacterPlacementW is told of every unit: all of one class, so that it shapes the run
// as the font's own tables say without reordering it.
constexpr char kPlacementClass = 3;

} // namespace

// index must be below length on entry. A surrogate pair moves it by 2: D835 DC00 gives 0x10000 +
// (0x35 << 10) + 0 = 0x1D400. An unpaired surrogate is returned as it stands and moves it by 1, so
// loops over malformed text still end.
unsigned NextCodePoint(const wchar_t* text, int& index, int length) {
    const wchar_t u = text[index];
    if (IsHighSurrogate(u) && index + 1 < length && IsLowSurrogate(text[index + 1])) {
        unsigned c = 0x10000 + ((u - 0xD800u) << 10) + (text[index + 1] - 0xDC00u);
        index += 2;
        return c;
    }
    ++index;
    return u;
}

// Stores one byte per code point, so count stays below consumed when the text holds surrogate
// pairs.
CTextRunAnsi::CTextRunAnsi(const wchar_t* text, int consumed, CFont& element)
    : CTextRun(consumed), bytes(new char[consumed > 0 ? consumed : 1]), count(0) {
    for (int i = 0; i < consumed;)
        bytes[count++] = static_cast<char>(element.MapCode(NextCodePoint(text, i, consumed)) & 0xFF);
}

BOOL CTextRunAnsi::Draw(CDrawContext& context, int x, int y, const int* dx) {
    return ExtTextOutA(context.Handle(), x, y, 0, nullptr, bytes.get(), count, dx);
}

void CTextRunAnsi::GetExtent(CDrawContext& context, SIZE& size) {
    size = {};
    GetTextExtentPoint32A(context.Handle(), bytes.get(), count, &size);
}

void CTextRunAnsi::GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) {
    size = {};
    GetTextExtentExPointA(context.Handle(), bytes.get(), count, maxExtent, fit, dx, &size);
}

BOOL CTextRunWide::Draw(CDrawContext& context, int x, int y, const int* dx) {
    return ExtTextOutW(context.Handle(), x, y, 0, nullptr, text, length, dx);
}

void CTextRunWide::GetExtent(CDrawContext& context, SIZE& size) {
    size = {};
    GetTextExtentPoint32W(context.Handle(), text, length, &size);
}

void CTextRunWide::GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) {
    size = {};
    GetTextExtentExPointW(context.Handle(), text, length, maxExtent, fit, dx, &size);
}

// A code point takes at least one source unit and maps to at most two, so 2 * consumed units are
// enough. From here on length counts mapped units and can differ from consumed.
CTextRunOffset::CTextRunOffset(const wchar_t* source, int consumed, CFont& element)
    : CTextRunWide(source, consumed), mapped(new wchar_t[2 * consumed + 1]) {
    length = MapUnits(source, consumed, element, mapped.get());
    text = mapped.get();
}

// The base class is constructed first, so length is already the mapped length when glyphs is
// allocated.
CTextRunOffsetPlaced::CTextRunOffsetPlaced(const wchar_t* source, int consumed, CFont& element)
    : CTextRunOffset(source, consumed, element), glyphs(new wchar_t[length + 1]), glyphCount(0), width(0),
      height(0), placed(false) {}

void CTextRunOffsetPlaced::Place(CDrawContext& context, int maxExtent, int* fit, int* dx) {
    std::vector<char> classes(length, kPlacementClass);
    GCP_RESULTSW results = {};
    results.lStructSize = sizeof results;
    results.lpDx = dx;
    results.lpClass = classes.data();
    results.lpGlyphs = glyphs.get();
    results.nGlyphs = length;
    DWORD extent =
        GetCharacterPlacementW(context.Handle(), text, length, maxExtent, &results, GCP_CLASSIN | GCP_LIGATE);
    width = LOWORD(extent);
    height = HIWORD(extent);
    // A zero extent means the call failed; with no glyphs, Draw then puts out nothing instead of
    // unfilled indexes. placed is set all the same, so Draw and GetExtent do not try again.
    glyphCount = extent ? static_cast<int>(results.nGlyphs) : 0;
    placed = true;
    if (fit)
        *fit = results.nMaxFit;
}

BOOL CTextRunOffsetPlaced::Draw(CDrawContext& context, int x, int y, const int* dx) {
    if (!placed)
        Place(context, 0, nullptr, nullptr);
    // The caller's advances are one per source unit; shaping may give more glyphs than there are.
    if (glyphCount > consumed)
        dx = nullptr;
    // GDI reads one advance per glyph, so a dx shorter than the glyph list would be read past its
    // end.
    return ExtTextOutW(context.Handle(), x, y, ETO_GLYPH_INDEX, nullptr, glyphs.get(), glyphCount, dx);
}

void CTextRunOffsetPlaced::GetExtent(CDrawContext& context, SIZE& size) {
    if (!placed)
        Place(context, 0, nullptr, nullptr);
    size = {width, height};
}

void CTextRunOffsetPlaced::GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) {
    // Shapes anew even when placed is set, because fit and dx are results of this very call.
    Place(context, maxExtent, fit, dx);
    size = {width, height};
}

CTextRunCombining::CTextRunCombining(const wchar_t* source, int consumed, CFont& element)
    : CTextRunOffsetPlaced(source, consumed, element), box(0, 0, 0) {
    // The mark has to be decoded before a box can be made for it, so the one from the initializer
    // list is replaced.
    int first = 0;
    box = CGlyphBox(consumed > 0 ? NextCodePoint(source, first, consumed) : 0, 0, 0);
}

BOOL CTextRunCombining::Draw(CDrawContext& context, int x, int y, const int*) {
    // Comes before shaping because it selects fonts, the mark's last, and the glyph indexes belong
    // to the selected font. Placing again moves x and baseX together, so the difference used below
    // stays the same.
    box.Place(context, 0, GetMarkLayoutClass(box.code));
    if (!placed)
        Place(context, 0, nullptr, nullptr);
    return ExtTextOutW(context.Handle(), x + box.x - box.baseX, y + box.y, ETO_GLYPH_INDEX, nullptr,
                       glyphs.get(), glyphCount, nullptr);
}

void CTextRunCombining::GetExtent(CDrawContext& context, SIZE& size) {
    // An empty base box stands for not placed yet. A base without ink is placed again on each
    // call, with the same extent.
    if (IsRectEmpty(&box.baseBox))
        box.Place(context, 0, GetMarkLayoutClass(box.code));
    size = {box.rightExtent - box.leftOverhang, box.glyphBox.bottom - box.glyphBox.top};
}

// length must be at least 1. A combining run takes all of it, so the caller passes the units of a
// single mark.
std::unique_ptr<CTextRun> CreateTextRun(const wchar_t* text, CFont& element, int length, bool combining) {
    if (combining)
        return std::make_unique<CTextRunCombining>(text, length, element);
    int end = 0;
    const unsigned c0 = NextCodePoint(text, end, length);
    const unsigned m0 = element.MapCode(c0);
    const bool low = m0 < 0x300, punctuation = IsGeneralPunctuation(m0);
    while (end < length) {
        int next = end;
        const unsigned c = NextCodePoint(text, next, length);
        const unsigned m = element.MapCode(c);
        // With unmapped 0x61, 0x62, 0x2014 the third is not below 0x300, so the run ends after 2
        // units. The first code point is not asked for coverage, which keeps a run from being
        // empty.
        if (!element.Covers(c) || (m < 0x300) != low || IsGeneralPunctuation(m) != punctuation)
            break;
        end = next;
    }
    // Tested first, so a symbol font gets bytes even when its first code counts as shaped.
    if (element.IsSymbolFont())
        return std::make_unique<CTextRunAnsi>(text, end, element);
    if (IsShapedCode(m0))
        return std::make_unique<CTextRunOffsetPlaced>(text, end, element);
    if (m0 == c0)
        return std::make_unique<CTextRunWide>(text, end);
    return std::make_unique<CTextRunOffset>(text, end, element);
}
