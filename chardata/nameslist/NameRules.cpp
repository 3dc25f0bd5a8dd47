#include "chardata/nameslist/NameRules.h"
#include "core/parse/ParseReports.h"
#include "core/text/Utf16Lanes.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <windows.h>

namespace {

constexpr LCID kFrenchLocale = 1036;

// Classes 0..14 allowed: digits, A-F, '-', space, G-Z (and for French the apostrophe and the
// upper-case Latin-1 letters).
const bool kEnglishRegular[kNameCharClassCount] = {false, true,  true,  true,  false, false, false, true,
                                                   false, false, false, false, true,  false, false};
const bool kEnglishSpecial[kNameCharClassCount] = {false, true,  false, true,  false, false, false, true,
                                                   false, false, false, false, false, true,  false};
const bool kFrenchRegular[kNameCharClassCount] = {false, true,  true, true,  true, false, false, true,
                                                  false, false, true, false, true, false, false};
const bool kFrenchSpecial[kNameCharClassCount] = {false, true,  false, true, true,  false, false, true,
                                                  false, false, false, true, false, true,  false};

constexpr unsigned char ClassifyNameChar(unsigned c) {
    if (c == 0)
        return 14;
    if (c >= L'0' && c <= L'9')
        return 1;
    if (c >= L'A' && c <= L'F')
        return 2;
    if (c >= L'G' && c <= L'Z')
        return 12;
    if (c >= L'a' && c <= L'z')
        return 13;
    switch (c) {
    case L'-':
        return 3;
    case L'\'':
        return 4;
    case L'"':
        return 5;
    case L'.':
    case L':':
        return 6;
    case L' ':
        return 7;
    case L'\\':
        return 8;
    case 0x152:
        return 10;
    case 0x153:
        return 11;
    case 0xD7:
    case 0xF7:
        return 0;
    }
    if (c >= 0x100)
        return c <= 0x151 || c >= 0x154 ? 9 : 0;
    if (c >= 0xC0)
        return c <= 0xDF ? 10 : 11;
    return 0;
}

constexpr NameCharClassTable MakeClassTable() {
    NameCharClassTable table = {};
    for (unsigned c = 0; c < kClassedNameChars; ++c)
        table.classes[c] = ClassifyNameChar(c);
    return table;
}

class CNameCheck {
public:
    CNameCheck(NameRules& rules, unsigned code, const wchar_t* text, int length)
        : rules(rules), code(code), text(text), length(length) {}

    int Run(int& pureLength);

private:
    // The end of the name: the position of the character that ended it.
    int ScanSpecial();
    int ScanRegular();
    // With the French question asked when only the French rules allow the character.
    // classes: the ones in force, updated when the user switches to the French rules.
    bool Allowed(const bool*& classes, wchar_t c, bool special);
    // A character only the French rules allow: asks once whether to switch to them.
    bool OfferFrench(int charClass, bool special);
    // After the name: ISO comment, annotation star or nothing. The consumed length, or -1.
    int ScanTail(int end);
    // Reports id with the excerpt around text[at]; answers -1.
    int Fail(int id, int at);

    NameRules& rules;
    unsigned code;
    const wchar_t* text;
    int length;
};

int CNameCheck::Run(int& pureLength) {
    pureLength = length;
    if (length == 0) {
        ReportParseCodeError(L"", rules.context, IDS_EMPTY_NAME, code);
        return 0;
    }
    int leadingId = text[0] == L' '               ? IDS_NAME_LEADING_SPACE
                    : text[0] == L'-'             ? IDS_NAME_LEADING_HYPHEN
                    : NameCharClass(text[0]) == 1 ? IDS_NAME_LEADING_DIGIT
                                                  : 0;
    if (leadingId) {
        ReportParseCodeError(text, rules.context, leadingId, code);
        return length;
    }
    int end = text[0] == L'<' ? ScanSpecial() : ScanRegular();
    int consumed = end < 0 ? -1 : ScanTail(end);
    if (consumed < 0)
        return length;
    pureLength = end;
    return consumed;
}

int CNameCheck::ScanSpecial() {
    const bool* classes = rules.specialClasses;
    int i = 1;
    for (wchar_t c, previous = 0; (c = text[i]) != 0 && c != L'>'; ++i, previous = c) {
        // Small letters and digits are allowed by every rule and end nothing.
        if ((c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'))
            continue;
        if ((c == L' ' || c == L'-') && (i == 1 || previous == c))
            break;
        if (c == L'"' || !Allowed(classes, c, true))
            break;
    }
    if (text[i] != L'>')
        return Fail(IDS_INCOMPLETE_SPECIAL_NAME, i < length ? i : length - 1);
    if (text[i - 1] == L'-')
        return Fail(IDS_NAME_DISALLOWED_CHARACTER, i - 1);
    return i + 1;
}

int CNameCheck::ScanRegular() {
    const bool* classes = rules.regularClasses;
    int i = 0;
    for (wchar_t c, previous = 0; (c = text[i]) != 0; ++i, previous = c) {
        // Capitals and digits are allowed by every rule and end nothing.
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))
            continue;
        if (c == L' ' || c == L'-') {
            if (c == previous || (c == L' ' && (text[i + 1] == L'(' || text[i + 1] == L'*')))
                break;
        } else if (c == L'"') {
            break;
        }
        if (!Allowed(classes, c, false))
            break;
    }
    if (i == 0 || (text[i] == L'-' && text[i - 1] == L'-'))
        return Fail(IDS_NAME_DISALLOWED_CHARACTER, i);
    if (text[i - 1] == L' ')
        return Fail(IDS_NAME_DISALLOWED_CHARACTER, i - 1);
    return i;
}

bool CNameCheck::Allowed(const bool*& classes, wchar_t c, bool special) {
    int charClass = NameCharClass(c);
    if (classes[charClass])
        return true;
    if (!OfferFrench(charClass, special))
        return false;
    classes = special ? rules.specialClasses : rules.regularClasses;
    return true;
}

bool CNameCheck::OfferFrench(int charClass, bool special) {
    const bool* french = special ? kFrenchSpecial : kFrenchRegular;
    if (!french[charClass] || !rules.askFrench)
        return false;
    rules.askFrench = false;
    if (!AskFrenchNameRules(rules.context.filePath.Chars(), rules.context.sourceKind.Chars(),
                            rules.context.lineNumber))
        return false;
    rules.UseFrench();
    SetThreadLocale(kFrenchLocale);
    return true;
}

int CNameCheck::ScanTail(int end) {
    if (!text[end])
        return end;
    if (text[end] == L' ' && text[end + 1] == L'*')
        return end + 2;
    if (text[end] != L' ' || text[end + 1] != L'(')
        return Fail(IDS_NAME_DISALLOWED_CHARACTER, end);
    int close = end + 2;
    while (text[close] && text[close] != L')' && text[close] != L'(')
        ++close;
    if (text[close] != L')')
        return Fail(IDS_INCOMPLETE_ISO_COMMENT, close < length ? close : length - 1);
    int after = close + 1;
    if (!text[after])
        return after;
    if (text[after] == L' ' && text[after + 1] == L'*')
        return after + 2;
    return Fail(IDS_NAME_DISALLOWED_CHARACTER, after);
}

int CNameCheck::Fail(int id, int at) {
    ReportParseCodeErrorAt(rules.context, id, code, text[at], text, text + at + 1);
    return -1;
}

// Digits, capitals, '-' and blank: every rule allows them, and nearly every name holds nothing else.
constexpr unsigned kPlainClasses = 1u << 1 | 1u << 2 | 1u << 3 | 1u << 7 | 1u << 12;
constexpr unsigned kSeparatorClasses = 1u << 3 | 1u << 7;

// text[i] is plain and not a blank or hyphen that text[i + 1] repeats.
bool PlainAt(const wchar_t* text, int i) {
    unsigned bit = 1u << NameCharClass(text[i]);
    return (bit & kPlainClasses) && !((bit & kSeparatorClasses) && text[i + 1] == text[i]);
}

#ifdef __SSE2__
// PlainAt for text[0..7]; text[8] is read too.
bool PlainLanes(const wchar_t* text) {
    Utf16Lanes units = LoadUtf16Lanes(text);
    Utf16Lanes separator = _mm_or_si128(LanesEqual(units, L' '), LanesEqual(units, L'-'));
    Utf16Lanes plain = _mm_or_si128(
        _mm_or_si128(LanesInRange(units, L'A', L'Z'), LanesInRange(units, L'0', L'9')), separator);
    Utf16Lanes doubled = _mm_and_si128(separator, _mm_cmpeq_epi16(units, LoadUtf16Lanes(text + 1)));
    return AllLanes(_mm_andnot_si128(doubled, plain));
}
#endif

// Whether the name passes every check without a report and without an ISO comment or annotation:
// plain characters only, the first a capital, the last no blank. Proved with a fraction of the work
// of the full check, which then only sees the few other names.
bool IsPlainName(const wchar_t* text, int length) {
    if (length <= 0 || text[length] != 0 || text[0] < L'A' || text[0] > L'Z' || text[length - 1] == L' ')
        return false;
    int i = 1;
#ifdef __SSE2__
    // Eight at a time, the last eight overlapping those before them.
    if (length > 8) {
        for (; i + 8 < length; i += 8)
            if (!PlainLanes(text + i))
                return false;
        return PlainLanes(text + length - 8);
    }
#endif
    for (; i < length; ++i)
        if (!PlainAt(text, i))
            return false;
    return true;
}

} // namespace

const NameCharClassTable g_NameCharClasses = MakeClassTable();

NameRules::NameRules(CParseContext& context)
    : regularClasses(kEnglishRegular), specialClasses(kEnglishSpecial), context(context) {
    if (GetThreadLocale() == kFrenchLocale)
        UseFrench();
}

void NameRules::UseFrench() {
    regularClasses = kFrenchRegular;
    specialClasses = kFrenchSpecial;
}

int CheckCharacterName(NameRules& rules, unsigned code, const wchar_t* text, int& pureLength, int length) {
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    if (IsPlainName(text, length)) {
        pureLength = length;
        return length;
    }
    return CNameCheck(rules, code, text, length).Run(pureLength);
}
