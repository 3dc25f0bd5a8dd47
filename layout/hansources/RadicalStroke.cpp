/*
 * Reads radical-stroke values and finds the radical character each one names. The script of the
 * code point decides how a value is read: as a hex code point for seal characters, as a radical
 * number for Tangut and the rest, and not at all for Nushu. Throughout the helpers 0 means that
 * there is no radical, and the public function turns that into an empty text. The other functions
 * fetch values, skip keys without data and shorten seal values for display.
 */
#include "layout/hansources/RadicalStroke.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/containers/HashTable.h"
#include "core/text/HexCodes.h"
#include "core/text/TextFunctions.h"
#include <cwchar>

namespace {

constexpr unsigned kKangxiRadicalBase = 0x2F00;
constexpr unsigned kKangxiRadicalCount = 214;
// One below the block's start, because radicals count from 1: radical 1 gives U+18800 and radical
// 768 gives U+18AFF.
constexpr unsigned kTangutComponentBase = 0x187FF;
constexpr unsigned kTangutComponentCount = 768; // the block U+18800..U+18AFF
constexpr unsigned kNushuFirst = 0x1B170;
constexpr unsigned kNushuLast = 0x1B2FF;
// Far beyond every radical number: a longer run of digits stays out of range instead of wrapping.
constexpr unsigned kNumberCeiling = 100000;

struct SimplifiedRadical {
    unsigned radical;
    unsigned glyph;
};

// The forms the CJK Radicals Supplement gives the radicals simplified in China, by the apostrophes
// that kRSUnicode writes after the radical number.
const SimplifiedRadical kFirstSimplified[] = {
    {90, 0x2EA6},  {120, 0x2EB0}, {147, 0x2EC5}, {149, 0x2EC8}, {154, 0x2EC9}, {159, 0x2ECB}, {162, 0x2ECC},
    {167, 0x2ED0}, {168, 0x2ED3}, {169, 0x2ED4}, {178, 0x2ED9}, {181, 0x2EDA}, {182, 0x2EDB}, {183, 0x2EDC},
    {184, 0x2EE0}, {187, 0x2EE2}, {195, 0x2EE5}, {196, 0x2EE6}, {197, 0x2EE7}, {199, 0x2EE8}, {201, 0x2EE9},
    {205, 0x2EEA}, {210, 0x2EEC}, {211, 0x2EEE}, {212, 0x2EF0}, {213, 0x2EF3},
};
// Not all of these are in the Radicals Supplement block: radicals 182 and 208 take theirs from
// ideograph blocks.
const SimplifiedRadical kSecondSimplified[] = {
    {182, 0x322C4}, {208, 0x9F21}, {210, 0x2EEB}, {211, 0x2EED}, {212, 0x2EEF}, {213, 0x2EF2},
};

template <int N> unsigned FindSimplified(const SimplifiedRadical (&forms)[N], unsigned radical) {
    for (const SimplifiedRadical& form : forms) {
        if (form.radical == radical)
            return form.glyph;
    }
    return 0;
}

// The decimal number at the start of text (0 when there is none); end = the unit after its digits.
unsigned LeadingNumber(const wchar_t* text, const wchar_t** end) {
    unsigned n = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        // Digits past the ceiling are still stepped over, so end is right for a number of any
        // length; n itself never exceeds 999999.
        if (n < kNumberCeiling)
            n = n * 10 + static_cast<unsigned>(*text - L'0');
    }
    *end = text;
    return n;
}

unsigned SealRadical(const wchar_t* value) {
    const wchar_t* rest;
    LeadingNumber(value, &rest);
    // In "5.38010" the hex digits start after the dot. In "38010" the leading digits belong to the
    // code point itself, so reading starts again at the beginning.
    const wchar_t* hex = *rest == L'.' ? rest + 1 : value;
    bool valid = false;
    unsigned code = ParseHexCode(hex, nullptr, &valid);
    return valid ? code : 0;
}

unsigned KangxiRadical(unsigned radical, const wchar_t* marks) {
    if (radical == 0 || radical > kKangxiRadicalCount)
        return 0;
    unsigned simplified = 0;
    // The second mark is read only when the first is there, so reading never passes the
    // terminator. Radical 120 with one mark gives U+2EB0.
    if (marks[0] == L'\'')
        simplified = marks[1] == L'\'' ? FindSimplified(kSecondSimplified, radical)
                                       : FindSimplified(kFirstSimplified, radical);
    // A radical without the form asked for falls back to its full form: 90 with two marks has no
    // second form and gives 0x2F00 + 89, U+2F59.
    return simplified ? simplified : kKangxiRadicalBase + radical - 1;
}

// The radical's code point; 0 when the value gives none that can be drawn.
unsigned RadicalGlyph(const wchar_t* value, unsigned code) {
    // Tested first, since a seal value may hold only hex digits, which must not be taken for a
    // radical number.
    if (IsSealIdeograph(code))
        return SealRadical(value);
    if (code >= kNushuFirst && code <= kNushuLast)
        return 0;
    const wchar_t* rest;
    unsigned radical = LeadingNumber(value, &rest);
    if (IsTangutRange(code))
        return radical > 0 && radical <= kTangutComponentCount ? kTangutComponentBase + radical : 0;
    return KangxiRadical(radical, rest);
}

bool IsScalarValue(unsigned code) {
    // Zero is left out as the sign for no radical, and surrogates because they are not characters
    // on their own.
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

std::unique_ptr<CRSList> CreateDefaultRSList() {
    return std::make_unique<CRSList>(RSTYPE::DefaultList());
}

bool RSKeyHasData(RSTYPE::Value value) {
    const CHashTable* table = GetUnihanTable(UnihanKeyOfDisplayValue(value));
    return table && table->GetCount() > 0;
}

COwnedString GetRSValue(RSTYPE::Value value, unsigned code) {
    return COwnedString(FindUnihanValue(UnihanKeyOfDisplayValue(value), code));
}

bool CRSKeyIterator::Next(RSTYPE::Value& value) {
    while (index < list.GetCount()) {
        // The index moves on before the test, so the next call resumes after this key whether or
        // not it had data. When no key is left, value keeps what it held.
        RSTYPE::Value key = list.At(index++);
        if (RSKeyHasData(key)) {
            value = key;
            return true;
        }
    }
    return false;
}

COwnedString GetRadicalGlyphText(const wchar_t* value, unsigned code) {
    COwnedString text;
    unsigned glyph = value ? RadicalGlyph(value, code) : 0;
    if (IsScalarValue(glyph)) {
        text.AppendCodePoint(glyph);
        text.AppendText(L" ");
    }
    return text;
}

COwnedString MarkSelfRadical(const wchar_t* value, const wchar_t* radicalGlyph, unsigned code) {
    COwnedString text(value);
    const wchar_t* chars = text.Chars();
    // The search starts at the second unit, so a leading dot is kept; the test for an empty text
    // keeps it from starting past the terminator. "5.38010" is cut to "5".
    if (const wchar_t* dot = chars[0] ? wcschr(chars + 1, L'.') : nullptr)
        text.ReplaceRange(static_cast<int>(dot - chars), -1, L"");
    unsigned glyph = 0;
    // Only the first code point is compared, so the blank after the glyph does not matter. For
    // U+38010 itself the "5" becomes "5*".
    if (radicalGlyph && ReadCodePoint(glyph, radicalGlyph) > 0 && glyph == code)
        text.AppendText(L"*");
    return text;
}
