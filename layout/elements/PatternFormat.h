#pragma once

// Patterns from the settings, from ".fmt" files and from the string tables are outside input: they
// are never given to a printf. FormatPattern substitutes only these conversions, each typed:
//   %d %i %u %x %X %c with an integer argument, %s with a text argument, and %% for a percent sign,
//   with an optional "-" or "0" flag and a width of at most two digits.
// Every other "%" sequence, a conversion whose argument is missing or of the other type, and a
// longer width stay in the text as they are.

// One argument of a pattern: an integer, or a text (borrowed; null reads as empty).
struct CFormatArg {
    CFormatArg(int value) : text(nullptr), value(value), isText(false) {}
    CFormatArg(const wchar_t* text) : text(text), value(0), isText(true) {}

    const wchar_t* text;
    int value;
    bool isText;
};

// The arguments in the order the conversions consume them (borrowed array).
struct CFormatArgs {
    const CFormatArg* items = nullptr;
    int count = 0;
};

template <int N> CFormatArgs FormatArgs(const CFormatArg (&items)[N]) {
    return {items, N};
}

// Writes the formatted text within capacity - 1 units and a NUL (nothing when capacity is below 1);
// answers the units of the whole result, so that a caller can size the buffer.
int FormatPattern(const wchar_t* pattern, const CFormatArgs& args, wchar_t* out, int capacity);
// The whole formatted text in a new array (the caller's, delete[]); null when memory runs out.
wchar_t* NewFormattedText(const wchar_t* pattern, const CFormatArgs& args);
