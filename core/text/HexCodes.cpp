/*
 * Converts between hex digits and code-point numbers. The strict parsers share one template for
 * 8-bit and 16-bit text and report failure; the lenient ones shift glyph digits down first and
 * stop at the first other unit. Both kinds read through UpperHexValue, so lower-case a-f ends a
 * number. Formatting goes to FormatShiftedHex with a minimum digit count and an offset.
 */
#include "core/text/HexCodes.h"
#include "core/text/AsciiClass.h"
#include "core/text/TextFunctions.h"

namespace {

constexpr int kMinCodeDigits = 4;
constexpr int kMaxCodeDigits = 7;
constexpr int kMaxLabelDigits = 6;
constexpr unsigned kLastCodePoint = 0x10FFFF;

unsigned UnitValue(wchar_t unit) {
    return unit;
}

// Where char is signed, a byte such as 0xE9 would otherwise widen to 0xFFFFFFE9.
unsigned UnitValue(char byte) {
    return static_cast<unsigned char>(byte);
}

struct HexValueTable {
    signed char values[128];
};

constexpr HexValueTable MakeHexValues() {
    HexValueTable table = {};
    for (int unit = 0; unit < 128; ++unit)
        table.values[unit] = static_cast<signed char>(unit >= '0' && unit <= '9'   ? unit - '0'
                                                      : unit >= 'A' && unit <= 'F' ? unit - 'A' + 10
                                                                                   : -1);
    return table;
}

// Every code line of a names list and every field of the data files goes through here digit by
// digit; a table spares the branches between digits and letters.
constexpr HexValueTable kHexValues = MakeHexValues();

// 0-9 and A-F give their value, anything else -1.
int UpperHexValue(unsigned unit) {
    return unit < 128 ? kHexValues.values[unit] : -1;
}

// The base itself is not shifted, only units above it: base + '0' becomes '0'.
unsigned Unshifted(wchar_t unit) {
    return unit > g_HexDigitGlyphBase ? unit - g_HexDigitGlyphBase : unit;
}

template <typename Unit> bool ParseCodePointUnits(int length, const Unit* text, unsigned& value, int& count) {
    if (length < kMinCodeDigits) {
        count = length;
        return false;
    }
    int limit = length < kMaxCodeDigits ? length : kMaxCodeDigits;
    unsigned read = 0;
    int digits = 0;
    for (int digit; digits < limit && (digit = UpperHexValue(UnitValue(text[digits]))) >= 0; ++digits)
        read = read * 16 + static_cast<unsigned>(digit);
    count = digits;
    // The second test catches an eighth hex digit just past the limit; a shorter run has already
    // ended at a non-digit or at length.
    if (digits < kMinCodeDigits || (digits < length && UpperHexValue(UnitValue(text[digits])) >= 0))
        return false;
    // Seven digits reach far beyond the code space; such a value is a bad code, not a code point.
    if (read > kLastCodePoint)
        return false;
    // value is written only on success, whereas count is set on every path.
    value = read;
    return true;
}

} // namespace

bool ParseHexCodePoint(int length, const wchar_t* text, unsigned& value, int& count) {
    return ParseCodePointUnits(length, text, value, count);
}

bool ParseHexCodePointNarrow(const char* bytes, int length, unsigned& value, int& count) {
    return ParseCodePointUnits(length, bytes, value, count);
}

unsigned ParseHexCode(const wchar_t* text, const wchar_t** end, bool* valid) {
    unsigned value = 0;
    int digits = 0;
    // A NUL is no digit, so it ends the loop and text needs no length.
    for (int digit; digits < kMaxLabelDigits && (digit = UpperHexValue(Unshifted(text[digits]))) >= 0;
         ++digits)
        value = value * 16 + static_cast<unsigned>(digit);
    if (end)
        *end = text + digits;
    if (valid) {
        // The following unit is shifted too, so a longer run of glyph digits is also refused:
        // "1234567" returns 0x123456 with valid false. In "00e9" only two digits are read, which
        // is too few.
        unsigned after = Unshifted(text[digits]);
        *valid = digits >= kMinCodeDigits &&
                 !TestAsciiClass(after, AsciiClass::Digit | AsciiClass::Upper | AsciiClass::Lower);
    }
    return value;
}

unsigned ParseHexN(const wchar_t* text, int n) {
    unsigned value = 0;
    for (int i = 0, digit; i < n && (digit = UpperHexValue(Unshifted(text[i]))) >= 0; ++i)
        value = value * 16 + static_cast<unsigned>(digit);
    return value;
}

wchar_t* FormatHexGlyphs4(wchar_t* out, unsigned value) {
    return FormatShiftedHex(value & 0xFFFF, 4, g_HexDigitGlyphBase, out);
}

wchar_t* FormatCodePointHex(unsigned code, wchar_t* out) {
    return FormatShiftedHex(code, code < 0x10000 ? 4 : code < 0x100000 ? 5 : 6, 0, out);
}
