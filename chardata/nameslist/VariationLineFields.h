#pragma once

// The parts of a variation line as the names list stores it: the tag, a blank, the base code, a
// blank, the selector code (or "ALT" and a digit), a no-break space, the base character's glyph, a
// separator and the description, which may end in a parenthesised part ("alternate form (isolate)").
// The pointers are borrowed from the line.
struct VariationLineFields {
    const wchar_t* line = nullptr;
    const wchar_t* second = nullptr; // the base code
    const wchar_t* third = nullptr;  // the selector code, or "ALT" and a digit
    const wchar_t* glyph = nullptr;
    const wchar_t* description = nullptr;
    const wchar_t* parenthesised = nullptr; // inside the parentheses; null when there are none
    int secondLength = 0;
    int sequenceLength = 0; // from the base code to the no-break space
    int thirdLength = 0;
    int descriptionLength = 0; // up to the blanks before "(", or to the end
    int parenthesisedLength = 0;
    int glyphWidth = 0; // 2 for a surrogate pair, 0 when the line ends at the no-break space

    bool IsAlternateGlyph() const;

    // Each text is a new[] array for the caller.

    // The name of the dynamic font that draws the variation glyph: the selector (hex-digit glyphs
    // shifted back) or "ALT" and the digit, and "_" and the parenthesised part when there is one.
    wchar_t* GlyphFontName() const;
    // The description, through the closing parenthesis when it has a parenthesised part.
    wchar_t* DescriptionText() const;
    // The base code alone for an alternate glyph, else the base code, a blank and the selector code,
    // in plain hex digits.
    wchar_t* SequenceText() const;
    // The whole line, the "ALT" tag of an alternate glyph left out; unless code is kNoCodePoint the
    // glyph is replaced by code, and code U+00A0 replaces the glyph together with the characters on
    // either side of it.
    wchar_t* DisplayText(unsigned code) const;
};

// Fills fields from line (borrowed: the fields point into it); false when the line does not hold
// the tag, the base code and a third field.
bool SplitVariationLine(const wchar_t* line, VariationLineFields& fields);
