#pragma once
#include <cstddef>
#include <vector>

struct CItem;
struct NameRules;

// The quotes of comment text as the names list stores them: the positions of the curly quotes in
// code page 1252, which the page drawing turns into the quotes themselves.
constexpr wchar_t kOpeningSingleQuote = 0x91;
constexpr wchar_t kClosingSingleQuote = 0x92; // also the apostrophe
constexpr wchar_t kOpeningDoubleQuote = 0x93;
constexpr wchar_t kClosingDoubleQuote = 0x94;

// Rewrites comment text on its way into the names list: straight quotes become curly ones, a
// backslash keeps the next character as it stands, and a code reference (four to six hex digits)
// gets the referenced character drawn after it, or, inside quotes, is replaced by that character.
// Keeps one working buffer for all the lines of a load.
class CCommentConverter {
public:
    // rules: borrowed, for the reports of the load.
    explicit CCommentConverter(NameRules& rules) : rules(rules) {}
    CCommentConverter(const CCommentConverter&) = delete;
    CCommentConverter& operator=(const CCommentConverter&) = delete;

    // Inserts after `after` an item of the type holding the conversion of the first length units of
    // text, or the text itself when it holds no quote and no run of four hex digits. The codes the
    // text refers to join g_ReferencedCodes, except in a Notice. Unpaired quotes are reported with
    // IDS_UNPAIRED_QUOTE and code as %a, an over-long text with IDS_LINE_TOO_LONG. Null when the arena is
    // exhausted.
    CItem* AppendConverted(int length, const wchar_t* text, CItem* after, int type, unsigned code);
    // Inserts after `after` a Variation item for a checked "~" line (length units from the '~' on):
    // U+2053 for the tag, the codes as hex-digit glyphs, then the base character between two
    // no-break spaces, then the rest of the line.
    CItem* AppendVariationLine(int length, CItem* after, const wchar_t* text, unsigned code);

private:
    // The working buffer with room for at least units; it only grows.
    wchar_t* Reserve(size_t units);

    NameRules& rules;
    std::vector<wchar_t> buffer;
};

// Writes the character of a code reference as the names list draws it: the noncharacter glyph, a
// quoted ASCII glyph, or the character itself, a combining mark behind its placeholder base; at
// most three units. A surrogate code point adds nothing. Returns the end of what was written.
wchar_t* AppendReferencedCharacter(wchar_t* out, unsigned code);
