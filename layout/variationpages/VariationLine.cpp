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

// Takes the glyph and the text.
CVariationLine* NewLine(CVariationGlyph* glyph, CPageElem* text, const RECT& r) {
    if (!glyph) {
        delete text;
        return nullptr;
    }
    CVariationLine* line = new (std::nothrow) CVariationLine(nullptr, r, glyph, text);
    if (!line) {
        delete glyph;
        delete text;
    }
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
    return NewLine(glyph, label, r);
}

} // namespace

CVariationLine::CVariationLine(CPageElem* next, const RECT& r, CVariationGlyph* glyph, CPageElem* text) {
    SetNext(next);
    rect = r;
    if (glyph)
        glyph->SetNext(text);
    else
        delete text;
    child = glyph;
}

CVariationGlyph* CVariationLine::Glyph() const {
    return static_cast<CVariationGlyph*>(child);
}

void CVariationLine::SetRect(const RECT& r) {
    rect = r;
    laidOut = false;
}

// The text is vertically a quarter of its shortfall below the cell's top: it reads beside the glyph
// rather than along its top edge.
void CVariationLine::EnsureLaidOut(CDrawContext& context) {
    if (laidOut || !child)
        return;
    laidOut = true;
    const int width = MulDiv(CVariationGlyph::kCellWidth, 3, 2);
    child->SetRect(RECT{rect.left, rect.top, rect.left + width, rect.bottom});
    RECT bounds;
    child->GetBounds(context, bounds);
    int bottom = bounds.bottom;
    if (CPageElem* text = Text()) {
        text->SetRect(RECT{rect.left + width + gap, rect.top, rect.right, rect.bottom});
        text->GetBounds(context, bounds);
        const int height = bounds.bottom - bounds.top;
        if (height < CVariationGlyph::kCellHeight) {
            text->Offset(0, (CVariationGlyph::kCellHeight - height) / 4);
            text->GetBounds(context, bounds);
        }
        bottom = std::max<int>(bottom, bounds.bottom);
    }
    rect.bottom = bottom;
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
    return NewLine(glyph, label, r);
}

CVariationLine* NewSequenceVariationLine(const VariationLineFields& fields, CBookFormat* format,
                                         const RECT& r) {
    try {
        return NewSequenceLine(fields, format, r);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
