/*
 * Holds the lines of one character entry, places them in the entry's rectangle and answers hits,
 * copies and code lookups from them. The chain is owned through lines; child points to the same
 * chain only while the layout is valid, so a null child means that the next Draw, GetBounds or
 * Measure must lay out again. Code digits come first, the name to their right, the annotations
 * below the name. The creation methods take the chain so far, put the new line before it and
 * return the new head, or the old one when nothing was made. Variation lines also pick a font here
 * and replace a glyph it lacks.
 */
#include "layout/entries/CharEntry.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/VariationLineFields.h"
#include "core/base/Except.h"
#include "core/base/GlyphSettings.h"
#include "core/text/HexCodes.h"
#include "core/text/TextFunctions.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/elements/LineFont.h"
#include "layout/elements/Locate.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharCode.h"
#include "layout/format/BookFormat.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

// Running totals over all entries: each layout adds to them, so an entry laid out twice with a
// line that overflows is counted twice.
int g_CodeLineOverflows = 0;
int g_NameLineOverflows = 0;
int g_OtherLineOverflows = 0;

namespace {

constexpr unsigned kArrow = 0x2192;
constexpr int kLineBuffer = 200;

// A hex digit as the names list writes it, also as a code-label glyph.
bool IsHexDigitUnit(wchar_t c) {
    // Label glyphs lie at a fixed distance above their ASCII digits: with a base of 0xE000, 0xE041
    // is read as 0x41, 'A'. A base of 0 turns the mapping off. Lowercase digits are not accepted.
    if (g_HexDigitGlyphBase && c > g_HexDigitGlyphBase)
        c = static_cast<wchar_t>(c - g_HexDigitGlyphBase);
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}

void DeleteChain(CPageElem* head) {
    while (head) {
        // The successor is unhooked first, since the line can't be asked for it once deleted.
        CPageElem* following = head->DetachNext();
        delete head;
        head = following;
    }
}

// The text of a line as it copies, in a buffer of kLineBuffer units.
int LineText(CPageElem* line, wchar_t* buffer) {
    return line->CopyText(buffer, kLineBuffer);
}

} // namespace

CCharEntry::CCharEntry(const RECT& r, CBookFormat* format)
    : format(format), code(kNoCodePoint), lines(nullptr), reserved(false), maskedCode(nullptr) {
    rect = r;
}

// The placed chain is the owned one: the base must not delete it a second time.
CCharEntry::~CCharEntry() {
    DeleteLines();
    delete[] maskedCode;
}

void CCharEntry::DeleteLines() {
    child = nullptr;
    DeleteChain(lines);
    lines = nullptr;
}

void CCharEntry::EnsureLaidOut(CDrawContext& context) {
    if (!child && lines)
        LayoutLines(context, false);
}

void CCharEntry::Draw(CDrawContext& context, const RECT& clip) {
    EnsureLaidOut(context);
    CPageElem::Draw(context, clip);
}

void CCharEntry::Measure(CDrawContext& context, RECT& out) {
    // Only a layout made here narrows the rectangle to its text. An entry that is already laid out
    // answers the rectangle it has, so call SetRect first to have it measured afresh.
    if (!child && lines)
        LayoutLines(context, true);
    out = rect;
}

void CCharEntry::GetBounds(CDrawContext& context, RECT& out) {
    EnsureLaidOut(context);
    out = rect;
}

void CCharEntry::SetRect(const RECT& r) {
    rect = r;
    // The lines still have their old places, so the layout is dropped; until the next one HitTest
    // and FindCodeRect find nothing.
    child = nullptr;
}

void CCharEntry::LayoutLines(CDrawContext& context, bool measuring) {
    child = nullptr;
    if (!lines)
        return;
    RECT place = rect;
    CPageElem* codeLine = lines;
    RECT bounds;
    codeLine->SetRect(place);
    const int codeBaseline = codeLine->GetBaseline(context, bounds);
    // The top stays as it was, so the name starts on the code's row, and every later line is
    // placed from this left edge.
    place.left = bounds.right;
    if (codeLine->IsOverflowing())
        ++g_CodeLineOverflows;
    int widest = bounds.right;
    int bottom = bounds.bottom;
    std::optional<CLineFont> otherLines;
    for (CPageElem* line = codeLine->GetNext(); line; line = line->GetNext()) {
        line->SetRect(place);
        if (IsSecondLine(line)) {
            const int nameBaseline = line->GetBaseline(context, bounds);
            // Code and name may differ in font, so the code line is shifted until the baselines
            // meet: with the name's at 300 and the code's at 260 it moves down 40.
            if (nameBaseline != codeBaseline)
                codeLine->Offset(0, nameBaseline - codeBaseline);
            // Added after the name is placed and never taken back, so the name stays at the
            // column's edge and all lines below it are indented by the same amount.
            place.left += format->indents[0];
            if (line->IsOverflowing())
                ++g_NameLineOverflows;
        } else {
            // The lines under the name are mostly in "Other line": with it current their own
            // selections cost nothing, and a selection costs as much as a measurement.
            if (!otherLines)
                otherLines.emplace(context, FixedFont::OtherLine);
            line->GetBounds(context, bounds);
            if (line->IsOverflowing())
                ++g_OtherLineOverflows;
        }
        // The spacing follows the last line too: a line ending at 500 with a spacing of 20 puts
        // both the next top and the entry's bottom at 520.
        place.top = bounds.bottom + format->lineSpacing[1];
        bottom = place.top;
        widest = std::max<int>(widest, bounds.right);
    }
    rect.bottom = bottom;
    // Can narrow the entry but not widen it: with a right edge of 5000, a widest line of 3200
    // gives 3200 and one of 6000 leaves 5000.
    if (measuring)
        rect.right = std::min<int>(rect.right, widest);
    // Set last, so a layout broken off by an exception still counts as not done and is repeated
    // from the start.
    child = lines;
}

CLocate* CCharEntry::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    CLocate* inner = nullptr;
    for (CPageElem* line = child; line; line = line->GetNext()) {
        inner = line->HitTest(point);
        if (!inner)
            continue;
        if (IsSecondLine(line)) {
            // A hit on the name counts as a hit on the code: the name's result is discarded and
            // the code line is asked at its own top-left corner, which PtInRect counts as inside.
            // That answer goes back as it is, without the entry's wrapper.
            delete inner;
            const RECT& codeRect = child->Rect();
            return child->HitTest(POINT{codeRect.left, codeRect.top});
        }
        break;
    }
    // A point between the lines still hits the entry, with a null inner result. The new object
    // takes over inner; if it can't be allocated, inner is freed here.
    CLocate* hit = new (std::nothrow) CLocate(this, kNoCodePoint, rect, inner);
    if (!hit)
        delete inner;
    return hit;
}

bool CCharEntry::FindCodeRect(RECT& out, unsigned wanted) {
    for (CPageElem* line = child; line; line = line->GetNext()) {
        RECT found;
        if (line->FindCodeRect(found, wanted)) {
            // The caller gets the rectangle of the whole entry, not the part the line reported.
            out = rect;
            return true;
        }
    }
    return false;
}

int CCharEntry::CopyText(wchar_t* buffer, int capacity) {
    // Both name the same chain, so text can be copied before any layout.
    CPageElem* first = child ? child : lines;
    if (capacity <= 0)
        return 0;
    buffer[0] = L'\0';
    if (!first)
        return 0;
    int written = 0;
    // The prefix is left out when it would leave no room for a digit and the NUL.
    if (capacity >= 4) {
        buffer[0] = L'U';
        buffer[1] = L'+';
        written = 2;
    }
    written += first->CopyText(buffer + written, capacity - written);
    CPageElem* name = first->GetNext();
    // Asks for room for the space, one unit of the name and the NUL.
    if (name && written < capacity - 2) {
        buffer[written++] = L' ';
        wchar_t* nameStart = buffer + written;
        written += name->CopyText(nameStart, capacity - written);
        CPageElem* third = name->GetNext();
        // A name in angle brackets is a label rather than a name, so an alias on the third line
        // takes its place: "<control>" followed by "= NULL" copies as "U+0000 NULL". The first two
        // units, the sign and the space, are skipped.
        if (nameStart[0] == L'<' && third) {
            wchar_t alias[kLineBuffer];
            const int length = LineText(third, alias);
            if (length > 2 && alias[0] == L'=') {
                // Clamped to leave a place for the NUL: with a capacity of 10 and the name
                // starting at 7, at most 2 units are kept.
                const int kept = std::min(length - 2, capacity - 1 - static_cast<int>(nameStart - buffer));
                std::copy(alias + 2, alias + 2 + kept, nameStart);
                written = static_cast<int>(nameStart - buffer) + kept;
            }
        }
    }
    buffer[written] = L'\0';
    return written;
}

// An arrow line without digits names no code: it leads nowhere, not to U+0000.
unsigned CCharEntry::GetCrossReference(int n) {
    int seen = 0;
    for (CPageElem* line = lines; line; line = line->GetNext()) {
        wchar_t text[kLineBuffer];
        const int length = LineText(line, text);
        if (length == 0 || text[0] != kArrow)
            continue;
        // n counts from 0 over the arrow lines alone. One without digits still uses up a number,
        // so asking for it gives no code instead of the next line's.
        if (seen++ != n)
            continue;
        if (length < 3 || !IsHexDigitUnit(text[2]))
            return kNoCodePoint;
        return ParseHexN(text + 2, 6);
    }
    return kNoCodePoint;
}

unsigned CCharEntry::GetEquivalent() {
    for (CPageElem* line = lines; line; line = line->GetNext()) {
        wchar_t text[kLineBuffer];
        const int length = LineText(line, text);
        // Only the first line that opens with the identical sign (canonical) or the almost-equal
        // sign (compatibility) is considered.
        if (length == 0 || (text[0] != 0x2261 && text[0] != 0x2248))
            continue;
        const wchar_t* start = text;
        if (wcschr(text, L'<')) {
            // Starting at the closing bracket lets the same step of 2 skip either the sign and its
            // space or the bracket and its space: in "≈ <super> 0032" the bracket is at 8 and the
            // code at 10.
            if (const wchar_t* tagEnd = wcschr(text, L'>'))
                start = tagEnd;
        }
        if (start + 2 > text + length)
            return kNoCodePoint;
        const wchar_t* codeEnd = start + 2;
        const unsigned found = ParseHexCode(start + 2, &codeEnd, nullptr);
        // A second code a few units on makes the decomposition a sequence.
        const int end = length;
        // Looks for four hex digits in a row starting 3 to 8 units after the first code, which
        // leaves room for a glyph and spaces between. With codeEnd at 6 in a text of 15 units,
        // starts 9 and 10 are tried; the end - 4 bound keeps the four reads inside the text.
        for (int at = static_cast<int>(codeEnd - text) + 3; at <= static_cast<int>(codeEnd - text) + 8;
             ++at) {
            if (at >= end - 4)
                break;
            if (IsHexDigitUnit(text[at]) && IsHexDigitUnit(text[at + 1]) && IsHexDigitUnit(text[at + 2]) &&
                IsHexDigitUnit(text[at + 3]))
                return kNoCodePoint;
        }
        return found;
    }
    return kNoCodePoint;
}

CPageElem* CCharEntry::AddLine(const wchar_t* text, int length, int lineType) {
    // These two lines have fixed places at the head of the chain and can't be added afterwards.
    if (lineType == ItemType::CharCode || lineType == ItemType::CharName)
        return nullptr;
    child = nullptr;
    if (!text)
        return nullptr;
    // With no chain passed in, null can only mean that no line was made: the type isn't shown in
    // this style or memory ran out. The existing lines are then left alone.
    CPageElem* line = CreateLine(nullptr, text, length, lineType, RECT(), kNoCodePoint);
    if (line)
        lines = PrependChain(lines, line);
    return line;
}

CPageElem* CCharEntry::CreateLine(CPageElem* previous, const wchar_t* text, int length, int lineType,
                                  const RECT& r, unsigned lineCode) {
    switch (lineType) {
    case ItemType::CharCode:
        return CreateCodeLine(previous, text, length, r, lineCode, reserved);
    case ItemType::CharName:
        // Sets the flag that the code line reads, so the name line has to be created before the
        // code line. This fits a chain built from its end, where each new line goes in front.
        reserved = length > 8 && IsReservedText(text);
        return CreateNameLine(previous, text, length, r, lineCode, reserved);
    default:
        // The ISO style shows just code and name, so annotations leave the chain unchanged.
        return format->IsIsoStyle() ? previous : CreateAnnotationLine(previous, text, length, lineType, r);
    }
}

CPageElem* CCharEntry::CreateAnnotationLine(CPageElem* previous, const wchar_t* text, int length,
                                            int lineType, const RECT& r) {
    // Stays 0 for notices and decompositions; the other types take theirs from the format.
    short secondIndent = 0;
    switch (lineType) {
    case ItemType::Alias:
    case ItemType::CrossRef:
    case ItemType::Variation:
        secondIndent = format->indents[2];
        break;
    case ItemType::Comment:
        secondIndent = format->indents[1];
        break;
    case ItemType::Notice:
    case ItemType::CompatDecomposition:
    case ItemType::CanonDecomposition:
        break;
    default:
        return previous;
    }
    if (lineType == ItemType::Variation)
        return CreateVariationLine(previous, text, length, r, secondIndent);
    return CreateTextLine(previous, text, length, r, secondIndent);
}

// The proposal style does not show where in the private-use area a character sits.
CPageElem* CCharEntry::CreateCodeLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      unsigned lineCode, bool reservedName) {
    CPageElem* line = nullptr;
    if (format->IsProposalStyle() && IsPrivateUse(lineCode)) {
        const int digits = text ? static_cast<int>(wcslen(text)) : 0;
        wchar_t* masked = new (std::nothrow) wchar_t[digits + 1];
        if (masked) {
            // All but the last two digits are hidden: "E001" becomes "xx01" and "F0123" becomes
            // "xxx23".
            for (int i = 0; i < digits; ++i)
                masked[i] = i < digits - 2 ? L'x' : text[i];
            masked[digits] = L'\0';
            // The line only borrows its digits, so the entry keeps the masked copy until it is
            // destroyed. There is one such buffer: masking again frees the digits of an earlier
            // code line, which must no longer be in use.
            delete[] maskedCode;
            maskedCode = masked;
            text = masked;
            length = digits;
        }
    }
    if (format->IsIsoStyle())
        line = new (std::nothrow)
            CIsoChar(previous, text, length, r, FixedFont::IsoNamelist, format->tabs[1], lineCode);
    else
        line = new (std::nothrow) CUniChar(previous, text, length, r, lineCode, reservedName, format);
    return line ? line : previous;
}

CPageElem* CCharEntry::CreateNameLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      unsigned, bool) {
    const FontId font = format->IsIsoStyle() ? FixedFont::IsoNamelist : FixedFont::NameLine;
    CPageElem* line = new (std::nothrow) CTextLine(previous, text, length, r, font, LineAlign::Baseline,
                                                   format->maxLineHeight, format->lineSpacing[2], 0, 0);
    return line ? line : previous;
}

CPageElem* CCharEntry::CreateTextLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                      short secondIndent) {
    CPageElem* line =
        new (std::nothrow) CTextLine(previous, text, length, r, FixedFont::OtherLine, LineAlign::Baseline,
                                     format->maxLineHeight, format->lineSpacing[2], 0, secondIndent);
    return line ? line : previous;
}

CPageElem* CCharEntry::CreateVariationLine(CPageElem* previous, const wchar_t* text, int length,
                                           const RECT& r, short secondIndent) {
    VariationLineFields fields;
    // Text that doesn't split into variation fields is still shown, as an ordinary annotation.
    if (!SplitVariationLine(text, fields))
        return CreateTextLine(previous, text, length, r, secondIndent);
    FontId font = kDefaultFontId;
    unsigned substitute = kNoCodePoint;
    wchar_t* display = nullptr;
    try {
        std::unique_ptr<wchar_t[]> name(fields.GlyphFontName());
        font = GetVariationFontId(name.get());
        unsigned base = ParseHexCode(fields.second, nullptr, nullptr);
        // Low codes are moved before the coverage test, so the font is asked for the shifted
        // position. With a limit of 0x7F and an offset of 0xF000, 0x30 would be looked up as
        // 0xF030.
        if (base <= g_AsciiQuoteLimit)
            base += g_AsciiQuoteOffset;
        // May also switch font to the ordinary annotation font, so it must run before the label is
        // built. kNoCodePoint means that the font has the glyph.
        substitute = SubstituteMissingGlyph(font, *this, base);
        display = fields.DisplayText(substitute);
    } catch (const std::bad_alloc&) {
        return previous;
    }
    CTextLabel* line = new (std::nothrow) CTextLabel(previous, display, r, font, LineAlign::Baseline);
    if (!line) {
        // The display text belongs to this method until a label exists to take it.
        delete[] display;
        return previous;
    }
    // The label's constructor takes no height limit, spacing or indents. They are set now, before
    // the first layout, because SetStyle doesn't drop segments already made.
    line->SetStyle(font, LineAlign::Baseline, format->maxLineHeight, format->lineSpacing[2], 0, secondIndent);
    return line;
}

FontId GetVariationFontId(const wchar_t* glyphFontName) {
    CFontTable* table = CFontTable::GetInstance();
    if (!glyphFontName || !*glyphFontName)
        return kDefaultFontId;
    // For "Foo" the fonts are tried in the order "Foo_other", "Foo", then a newly added "Foo" with
    // its "_other" companion. An undefined key moves on to the next step; any other CExcept
    // settles for the default font. This string is built outside the try blocks, so a failed
    // allocation passes to the caller, and CreateVariationLine catches it.
    std::wstring other(glyphFontName);
    other += L"_other";
    try {
        return table->GetFontId(other.c_str());
    } catch (const CKeyUndefinedException&) {
    } catch (const CExcept&) {
        return kDefaultFontId;
    }
    try {
        return table->GetFontId(glyphFontName);
    } catch (const CKeyUndefinedException&) {
    } catch (const CExcept&) {
        return kDefaultFontId;
    }
    try {
        table->FindOrAddDynamicFont(glyphFontName);
        try {
            table->AddDynamicOtherFont(glyphFontName);
        } catch (const CKeyDuplicateException&) {
            // Another thread filed it between the lookups.
        }
        // Looks the companion up by name, which works whether this call added it or found it
        // there.
        return table->GetFontId(other.c_str());
    } catch (const CExcept&) {
        return kDefaultFontId;
    } catch (const std::bad_alloc&) {
        return kDefaultFontId;
    }
}

unsigned SubstituteMissingGlyph(FontId& fontId, CCharEntry& entry, unsigned code) {
    CFont* font = CFontTable::GetInstance()->GetFont(fontId);
    // A font that can't be found is treated like one without the glyph.
    if (font && font->Covers(code))
        return kNoCodePoint;
    fontId = FixedFont::OtherLine;
    const CBookFormat* format = entry.GetFormat();
    // Gives a no-break space where the format blanks missing glyphs, otherwise a light shade
    // block, also when the entry has no format.
    return format && format->BlanksMissingGlyphs() ? 0x00A0 : 0x2591;
}
