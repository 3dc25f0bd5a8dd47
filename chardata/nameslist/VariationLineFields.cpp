/*
 * Cuts one variation line into fields and builds new strings from them. SplitVariationLine works
 * through the line from left to right, and the pointers and lengths it leaves are what the
 * VariationLineFields methods read. A split that returned true therefore has to come before the
 * methods that build text, and the line must outlive the fields. Code fields may hold shifted
 * hex-digit glyphs, which are turned back where font names and sequences are built.
 */
#include "chardata/nameslist/VariationLineFields.h"
#include "core/sets/Set.h"
#include "core/text/TextFunctions.h"
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kNoBreakSpace = 0x00A0;

bool IsFieldEnd(wchar_t c) {
    return c == 0 || c == L' ' || c == kNoBreakSpace;
}

const wchar_t* FieldEnd(const wchar_t* text) {
    while (!IsFieldEnd(*text))
        ++text;
    return text;
}

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// n units of text with the hex-digit glyphs of code labels turned back into digits.
std::wstring Unshifted(const wchar_t* text, int n) {
    std::wstring plain(text, n);
    for (wchar_t& c : plain)
        if (c > g_HexDigitGlyphBase)
            c = static_cast<wchar_t>(c - g_HexDigitGlyphBase);
    return plain;
}

wchar_t* NewText(const std::wstring& text) {
    return DupTextN(text.c_str(), static_cast<int>(text.size()));
}

} // namespace

bool SplitVariationLine(const wchar_t* line, VariationLineFields& fields) {
    // Leftovers of an earlier line are cleared first. After a false return the fields found so far
    // stay set and the others are null or 0.
    fields = VariationLineFields();
    fields.line = line;
    const wchar_t* end = FieldEnd(line);
    if (*end != L' ')
        return false;
    fields.second = end + 1;
    end = FieldEnd(fields.second);
    fields.secondLength = static_cast<int>(end - fields.second);
    if (*end != L' ' || fields.secondLength == 0)
        return false;
    fields.third = end + 1;
    end = FieldEnd(fields.third);
    fields.thirdLength = static_cast<int>(end - fields.third);
    if (fields.thirdLength == 0)
        return false;

    // A line may stop behind the selector. Its terminator then stands in for the separator, which
    // gives glyphWidth 0 and an empty description.
    const wchar_t* noBreak = wcschr(fields.third, kNoBreakSpace);
    if (!noBreak)
        noBreak = fields.third + wcslen(fields.third);
    fields.sequenceLength = static_cast<int>(noBreak - fields.second);
    fields.glyph = *noBreak ? noBreak + 1 : noBreak;
    fields.glyphWidth = !*fields.glyph ? 0 : IsHighSurrogate(*fields.glyph) ? 2 : 1;

    // The glyph may be drawn on a placeholder base, so the description starts behind the separator
    // that follows the glyph, whatever stands between the two.
    const wchar_t* text = FieldEnd(fields.glyph + fields.glyphWidth);
    while (*text == L' ' || *text == kNoBreakSpace)
        ++text;
    fields.description = text;
    const wchar_t* open = wcschr(text, L'(');
    const wchar_t* descriptionEnd = open ? open : text + wcslen(text);
    // For "alternate form (isolate)" this drops the blank before the parenthesis, so
    // descriptionLength is 14; parenthesisedLength becomes 7.
    while (descriptionEnd > text && descriptionEnd[-1] == L' ')
        --descriptionEnd;
    fields.descriptionLength = static_cast<int>(descriptionEnd - text);
    if (open) {
        const wchar_t* close = wcschr(open, L')');
        fields.parenthesised = open + 1;
        fields.parenthesisedLength =
            static_cast<int>((close ? close : open + wcslen(open)) - fields.parenthesised);
    }
    return true;
}

bool VariationLineFields::IsAlternateGlyph() const {
    return third && wcsncmp(third, L"ALT", 3) == 0;
}

wchar_t* VariationLineFields::GlyphFontName() const {
    std::wstring name = Unshifted(third, thirdLength);
    if (parenthesised)
        name += L"_" + std::wstring(parenthesised, parenthesisedLength);
    return NewText(name);
}

wchar_t* VariationLineFields::DescriptionText() const {
    if (!parenthesised)
        return DupTextN(description, descriptionLength);
    // This is the closing parenthesis, or the terminator when the line lacks one, so the copy
    // cannot run past the line.
    const wchar_t* end = parenthesised + parenthesisedLength;
    if (*end == L')')
        ++end;
    return DupTextN(description, static_cast<int>(end - description));
}

wchar_t* VariationLineFields::SequenceText() const {
    if (IsAlternateGlyph())
        return NewText(Unshifted(second, secondLength));
    return NewText(Unshifted(second, static_cast<int>(third + thirdLength - second)));
}

wchar_t* VariationLineFields::DisplayText(unsigned code) const {
    std::wstring text = line;
    // In "~ 2205 ALT1", a no-break space and the glyph, third is at 7 and the glyph at 12. Erasing
    // the 5 units from 6 on moves the glyph to 7, so the offset must shrink along with the text.
    size_t glyphAt = static_cast<size_t>(glyph - line);
    if (IsAlternateGlyph()) {
        // The tag goes together with the blank in front of it; the blank behind it stays.
        size_t from = static_cast<size_t>(third - line) - 1;
        size_t count = 4 + 1;
        text.erase(from, count);
        glyphAt -= count;
    }
    if (code == kNoCodePoint || glyphWidth == 0)
        return NewText(text);
    wchar_t units[2];
    int n = EncodeUtf16(code, units);
    // With a one-unit glyph, three units become a single no-break space. When the glyph ends the
    // line, replace stops at the end of the string.
    if (code == kNoBreakSpace)
        text.replace(glyphAt - 1, static_cast<size_t>(glyphWidth) + 2, units, n);
    else
        text.replace(glyphAt, static_cast<size_t>(glyphWidth), units, n);
    return NewText(text);
}
