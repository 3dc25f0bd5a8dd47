/*
 * Computes names and decompositions that follow from the code point alone. The range tests guard
 * the Make functions, which return null for a code outside their range and otherwise a duplicated
 * string. Most names are a prefix and the hexadecimal code; a Hangul syllable is split by
 * arithmetic into lead, vowel and trail, which index the name tables and give the jamo of its
 * decomposition.
 */
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "core/text/TextFunctions.h"
#include <string>

namespace {

struct CodeRange {
    unsigned first, last;
};

// Both bounds belong to a range, and the scan is linear, so the tables need no sorting.
template <size_t N> bool InRanges(const CodeRange (&ranges)[N], unsigned code) {
    for (const CodeRange& range : ranges)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

const CodeRange kCjkExtensionGOrH[] = {{0x30000, 0x3134F}, {0x31350, 0x323AF}};
const CodeRange kCjkUnified[] = {{0x4E00, 0x9FFF},   {0x3400, 0x4DBF},   {0x20000, 0x2A6DF},
                                 {0x2A700, 0x2B73F}, {0x2B740, 0x2B81F}, {0x2B820, 0x2CEAF},
                                 {0x2CEB0, 0x2EBEF}};
const CodeRange kCjkCompatibility[] = {{0xF900, 0xFAFF}, {0x2F800, 0x2FA1F}};
const CodeRange kTangutBlocks[] = {{0x17000, 0x187FF}, {0x18D00, 0x18D7F}};
// Narrower than kTangutBlocks: 0x187F8 to 0x187FF and 0x18D09 to 0x18D7F pass IsTangutRange but
// get no generated name.
const CodeRange kTangutNamed[] = {{0x17000, 0x187F7}, {0x18D00, 0x18D08}};

constexpr unsigned kHangulFirst = 0xAC00;
constexpr unsigned kHangulLast = 0xD7A3;
constexpr unsigned kVowelCount = 21;
constexpr unsigned kTrailCount = 28;

// The part numbers of SplitHangul index these tables, so their order and their lengths of 19, 21
// and 28 are fixed; the alternative tables run parallel to them.
const wchar_t* const kLeadShort[] = {L"G",  L"GG", L"N", L"D",  L"DD", L"R", L"M", L"B", L"BB", L"S",
                                     L"SS", L"",   L"J", L"JJ", L"C",  L"K", L"T", L"P", L"H"};
const wchar_t* const kVowelShort[] = {L"A",   L"AE", L"YA", L"YAE", L"EO", L"E",  L"YEO",
                                      L"YE",  L"O",  L"WA", L"WAE", L"OE", L"YO", L"U",
                                      L"WEO", L"WE", L"WI", L"YU",  L"EU", L"YI", L"I"};
const wchar_t* const kTrailShort[] = {L"",   L"G",  L"GG", L"GS", L"N",  L"NJ", L"NH", L"D", L"L",  L"LG",
                                      L"LM", L"LB", L"LS", L"LT", L"LP", L"LH", L"M",  L"B", L"BS", L"S",
                                      L"SS", L"NG", L"J",  L"C",  L"K",  L"T",  L"P",  L"H"};
const wchar_t* const kLeadAlternative[] = {L"k",  L"kk", L"n", L"t",  L"tt", L"r",  L"m",  L"p",  L"pp", L"s",
                                           L"ss", L"",   L"c", L"cc", L"ch", L"kh", L"th", L"ph", L"h"};
const wchar_t* const kVowelAlternative[] = {L"a",   L"ae", L"ya", L"yae", L"eo", L"e",  L"yeo",
                                            L"ye",  L"o",  L"wa", L"wae", L"oe", L"yo", L"u",
                                            L"weo", L"we", L"wi", L"yu",  L"eu", L"yi", L"i"};
const wchar_t* const kTrailAlternative[] = {
    L"",    L"k",  L"kk", L"ks", L"n",  L"nc", L"nh", L"t",  L"l", L"lk", L"lm", L"lp", L"ls", L"lth",
    L"lph", L"lh", L"m",  L"p",  L"ps", L"s",  L"ss", L"ng", L"c", L"ch", L"kh", L"th", L"ph", L"h"};

constexpr wchar_t kIdenticalTo = 0x2261;
constexpr wchar_t kNoBreakSpace = 0x00A0;

wchar_t* DupString(const std::wstring& text) {
    return DupTextN(text.c_str(), static_cast<int>(text.size()));
}

wchar_t* MakePrefixedName(bool inRange, const wchar_t* prefix, unsigned code) {
    if (!inRange)
        return nullptr;
    wchar_t hex[9];
    FormatCodePointHex(code, hex);
    return DupString(std::wstring(prefix) + hex);
}

struct HangulParts {
    unsigned lead, vowel, trail;
};

// The code must be a syllable: below kHangulFirst the unsigned subtraction wraps and the indexes
// run past the tables. For 0xD55C, s is 10588; 10588 / 588 gives lead 18, the remainder 4 / 28
// gives vowel 0, and 10588 % 28 gives trail 4.
HangulParts SplitHangul(unsigned code) {
    unsigned s = code - kHangulFirst;
    return {s / (kVowelCount * kTrailCount), s % (kVowelCount * kTrailCount) / kTrailCount, s % kTrailCount};
}

} // namespace

bool IsCjkExtensionGOrH(unsigned code) {
    return InRanges(kCjkExtensionGOrH, code);
}

bool IsCjkUnifiedIdeograph(unsigned code) {
    return InRanges(kCjkUnified, code) || IsCjkExtensionGOrH(code);
}

bool IsCjkCompatibilityIdeograph(unsigned code) {
    return InRanges(kCjkCompatibility, code);
}

bool IsTangutRange(unsigned code) {
    return InRanges(kTangutBlocks, code);
}

bool IsHangulSyllable(unsigned code) {
    return code >= kHangulFirst && code <= kHangulLast;
}

bool IsTangutIdeograph(unsigned code) {
    return InRanges(kTangutNamed, code);
}

bool IsKhitanCharacter(unsigned code) {
    return code >= 0x18B00 && code <= 0x18CD5;
}

bool IsNushuCharacter(unsigned code) {
    return code >= 0x1B170 && code <= 0x1B2FB;
}

bool IsSealIdeograph(unsigned code) {
    return code >= 0x38000 && code <= 0x3AB5F;
}

// The ranges do not overlap, so an accepted code belongs to exactly one of the name makers. A new
// kind of generated name needs its test here as well as its own maker.
bool HasGeneratedName(unsigned code) {
    return IsCjkUnifiedIdeograph(code) || IsHangulSyllable(code) || IsTangutIdeograph(code) ||
           IsKhitanCharacter(code) || IsNushuCharacter(code) || IsSealIdeograph(code);
}

bool IsNoncharacter(unsigned code) {
    // The mask drops the plane and the lowest bit, so the last two codes of each plane match:
    // 0x1FFFE and 0x1FFFF both give 0xFFFE.
    return (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
}

wchar_t* MakeCjkIdeographName(unsigned code) {
    return MakePrefixedName(IsCjkUnifiedIdeograph(code), L"CJK UNIFIED IDEOGRAPH-", code);
}

wchar_t* MakeTangutIdeographName(unsigned code) {
    return MakePrefixedName(IsTangutIdeograph(code), L"TANGUT IDEOGRAPH-", code);
}

wchar_t* MakeKhitanCharacterName(unsigned code) {
    return MakePrefixedName(IsKhitanCharacter(code), L"KHITAN SMALL SCRIPT CHARACTER-", code);
}

wchar_t* MakeNushuCharacterName(unsigned code) {
    return MakePrefixedName(IsNushuCharacter(code), L"NUSHU CHARACTER-", code);
}

wchar_t* MakeSealIdeographName(unsigned code) {
    return MakePrefixedName(IsSealIdeograph(code), L"SEAL IDEOGRAPH-", code);
}

wchar_t* MakeHangulSyllableName(unsigned code, bool alternative) {
    if (!IsHangulSyllable(code))
        return nullptr;
    HangulParts parts = SplitHangul(code);
    // For 0xD55C the parts 18, 0 and 4 pick H, A and N, giving HANGUL SYLLABLE HAN; with
    // alternative set, (han) follows.
    std::wstring name = std::wstring(L"HANGUL SYLLABLE ") + kLeadShort[parts.lead] +
                        kVowelShort[parts.vowel] + kTrailShort[parts.trail];
    if (alternative)
        name = name + L" (" + kLeadAlternative[parts.lead] + kVowelAlternative[parts.vowel] +
               kTrailAlternative[parts.trail] + L")";
    return DupString(name);
}

wchar_t* MakeHangulDecompositionLine(unsigned code) {
    if (!IsHangulSyllable(code))
        return nullptr;
    HangulParts parts = SplitHangul(code);
    // 0x11A7 lies one before the first trailing consonant because trail 0 means none: trail 4
    // gives 0x11AB, and the loop below leaves trail 0 out.
    unsigned jamo[3] = {0x1100 + parts.lead, 0x1161 + parts.vowel, 0x11A7 + parts.trail};
    // Braces make a string of these two characters; parentheses would choose the constructor that
    // takes a count and a character.
    std::wstring line{kIdenticalTo, L' '};
    for (int i = 0; i < (parts.trail ? 3 : 2); ++i) {
        if (i > 0)
            line += {kNoBreakSpace, L' '};
        wchar_t digits[5];
        FormatHexGlyphs4(digits, jamo[i]);
        line += digits;
        line += {kNoBreakSpace, static_cast<wchar_t>(jamo[i])};
    }
    return DupString(line);
}
