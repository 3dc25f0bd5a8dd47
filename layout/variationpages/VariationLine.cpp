#include "layout/variationpages/VariationLine.h"
#include "chardata/nameslist/VariationLineFields.h"
#include "core/base/GlyphSettings.h"
#include "core/text/HexCodes.h"
#include "layout/elements/CharName.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharEntry.h"
#include "layout/entries/CharEntryFromList.h"
#include "layout/format/BookFormat.h"
#include "layout/variationpages/VariationGlyph.h"
#include <algorithm>
#include <cwchar>
#include <memory>
#include <new>

namespace {

constexpr int kNameCapacity = 160;

// The character's name as its entry copies it ("U+0041 LATIN CAPITAL LETTER A", an alias in place of
// a name in angle brackets) from its first blank on, as a new[] text; null without an entry. The
// entry is made for this alone, in the page's format: nothing shared is changed.
wchar_t* EntryName(unsigned code, CItem* entries, CBookFormat* format, const RECT& r) {
    std::unique_ptr<CCharEntry> entry(CreateCharEntryFromList(code, entries, format, r));
    if (!entry)
        return nullptr;
    wchar_t copied[kNameCapacity];
    entry->CopyText(copied, kNameCapacity);
    const wchar_t* blank = wcschr(copied, L' ');
    if (!blank)
        return nullptr;
    const size_t length = wcslen(blank + 1);
    wchar_t* name = new (std::nothrow) wchar_t[length + 1];
    if (name)
        wmemcpy(name, blank + 1, length + 1);
    return name;
}

// Takes the glyph and puts the first label in front of its own.
CVariationLine* NewLine(CVariationGlyph* glyph, CPageElem* firstLabel, CBookFormat* format, const RECT& r) {
    if (!glyph) {
        delete firstLabel;
        return nullptr;
    }
    if (firstLabel)
        glyph->AddLabelFirst(firstLabel);
    CVariationLine* line = new (std::nothrow) CVariationLine(nullptr, r, format, glyph);
    if (!line)
        delete glyph;
    return line;
}

CVariationGlyph* NewGlyph(const RECT& r, CBookFormat* format, unsigned code, FontId font, wchar_t* label) {
    CVariationGlyph* glyph = new (std::nothrow) CVariationGlyph(r, format, code, font, label);
    if (!glyph)
        delete[] label;
    return glyph;
}

// Takes text; null for a null text or when memory runs out.
CPageElem* NewLabel(wchar_t* text, CPageElem* label) {
    if (!text)
        return nullptr;
    if (!label)
        delete[] text;
    return label;
}

// The texts of the fields are new[] arrays, which throw when memory runs out.
CVariationLine* NewSequenceLine(const VariationLineFields& fields, CBookFormat* format, const RECT& r) {
    std::unique_ptr<wchar_t[]> fontName(fields.GlyphFontName());
    const FontId font = GetVariationFontId(fontName.get());
    unsigned code = ParseHexCode(fields.second, nullptr, nullptr);
    if (code <= g_AsciiQuoteLimit)
        code += g_AsciiQuoteOffset;
    CVariationGlyph* glyph = NewGlyph(r, format, code, font, fields.SequenceText());
    wchar_t* description = glyph ? fields.DescriptionText() : nullptr;
    CPageElem* label =
        description
            ? NewLabel(description, new (std::nothrow) CTextLabel(nullptr, description, r,
                                                                  FixedFont::NameLine, LineAlign::Baseline))
            : nullptr;
    return NewLine(glyph, label, format, r);
}

} // namespace

CVariationLine::CVariationLine(CPageElem* next, const RECT& r, CBookFormat* format, CVariationGlyph* glyph)
    : format(format), glyph(glyph) {
    SetNext(next);
    rect = r;
}

CVariationLine::~CVariationLine() {
    child = nullptr;
    delete glyph;
}

void CVariationLine::SetRect(const RECT& r) {
    rect = r;
    child = nullptr;
}

void CVariationLine::Offset(int dx, int dy) {
    OffsetRect(&rect, dx, dy);
    if (child)
        glyph->Offset(dx, dy);
}

void CVariationLine::EnsureLaidOut(CDrawContext& context) {
    if (child || !glyph)
        return;
    const int width = MulDiv(CVariationGlyph::kCellWidth, 3, 2);
    glyph->SetRect(RECT{rect.left, rect.top, rect.left + width, rect.bottom});
    const int labelBottom = glyph->PlaceFirstLabelBeside(context, rect.left + width + gap, rect.right);
    rect.bottom = std::max<int>(glyph->Rect().bottom, labelBottom);
    child = glyph;
}

void CVariationLine::GetBounds(CDrawContext& context, RECT& out) {
    EnsureLaidOut(context);
    out = rect;
}

void CVariationLine::Draw(CDrawContext& context, const RECT& clip) {
    EnsureLaidOut(context);
    CPageElem::Draw(context, clip);
}

CVariationLine* NewCharacterVariationLine(unsigned code, CItem* entries, CBookFormat* format, const RECT& r) {
    wchar_t digits[10];
    FormatCodePointHex(code, digits);
    const size_t length = wcslen(digits);
    wchar_t* hex = new (std::nothrow) wchar_t[length + 1];
    if (hex)
        wmemcpy(hex, digits, length + 1);
    CVariationGlyph* glyph = NewGlyph(r, format, code, FixedFont::ChartFont, hex);
    wchar_t* name = glyph ? EntryName(code, entries, format, r) : nullptr;
    CPageElem* label =
        name ? NewLabel(name, new (std::nothrow) CCharName(name, nullptr, r, FixedFont::NameLine,
                                                           LineAlign::Baseline, RGB(0, 0, 0)))
             : nullptr;
    return NewLine(glyph, label, format, r);
}

CVariationLine* NewSequenceVariationLine(const VariationLineFields& fields, CBookFormat* format,
                                         const RECT& r) {
    try {
        return NewSequenceLine(fields, format, r);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
