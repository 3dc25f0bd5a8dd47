#include "chardata/nameslist/CommentConversion.h"
#include "chardata/nameslist/CheckSets.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/NameRules.h"
#include "chardata/names/NamesListStats.h"
#include "core/sets/BitSet.h"
#include "core/base/GlyphSettings.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/sets/SetSlots.h"
#include "core/text/TextFunctions.h"
#include "core/text/Utf16Lanes.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <cwchar>

namespace {

constexpr wchar_t kNoBreakSpace = 0x00A0;
constexpr wchar_t kEnDash = 0x2013;
constexpr wchar_t kVariationTag = 0x2053;
constexpr int kMinReferenceDigits = 4;
constexpr int kStartState = 5;
constexpr int kEndClass = 14;

// A cell of the conversion machine: the next state, the action, and whether the action first ends
// a run of hex digits.
struct Cell {
    unsigned char next;
    unsigned char action;
    bool endsRun;
};

constexpr Cell C(int next, int action) {
    return {static_cast<unsigned char>(next), static_cast<unsigned char>(action), false};
}
constexpr Cell R(int next, int action) {
    return {static_cast<unsigned char>(next), static_cast<unsigned char>(action), true};
}

// By state (0 in a word, 1 after a blank behind a word, 2 after a blank, 3 in a run of hex digits,
// 4 after a hyphen behind a run, 5 at a start, 6 after an apostrophe in a word, 7 after an
// apostrophe at a start, 8 after a backslash, 9 after other characters) and by the class of the
// character (NameCharClass).
constexpr int kStates = 10;
constexpr Cell kMachine[kStates][kNameCharClassCount] = {
    {C(5, 6), C(0, 0), C(0, 0), C(9, 6), C(6, 0), C(5, 2), C(9, 6), C(1, 6), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
    {C(5, 0), C(3, 13), C(3, 13), C(9, 0), C(7, 0), C(5, 2), C(9, 0), C(2, 0), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
    {C(5, 0), C(3, 1), C(3, 1), C(9, 0), C(7, 0), C(5, 2), C(9, 0), C(2, 0), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
    {R(5, 0), C(3, 1), C(3, 1), R(4, 0), R(6, 0), R(5, 2), R(9, 0), R(2, 0), R(8, 4), R(0, 0), R(0, 0),
     R(0, 0), R(0, 0), R(0, 0), R(5, 0)},
    {C(5, 0), C(3, 12), C(3, 12), C(9, 0), C(7, 0), C(5, 2), C(9, 0), C(2, 0), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
    {C(5, 0), C(3, 1), C(3, 1), C(9, 0), C(7, 0), C(5, 2), C(9, 0), C(2, 0), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
    {C(5, 9), C(0, 5), C(0, 5), C(9, 9), C(7, 9), C(5, 10), C(9, 9), C(1, 9), C(8, 4), C(0, 5), C(0, 5),
     C(0, 5), C(0, 5), C(0, 5), C(5, 9)},
    {C(5, 3), C(3, 7), C(3, 7), C(9, 3), C(7, 3), C(5, 11), C(9, 3), C(2, 3), C(8, 4), C(0, 8), C(0, 8),
     C(0, 8), C(0, 8), C(0, 8), C(5, 3)},
    {C(9, 0), C(9, 0), C(9, 0), C(5, 0), C(9, 0), C(9, 0), C(5, 0), C(9, 0), C(9, 4), C(9, 0), C(9, 0),
     C(9, 0), C(9, 0), C(9, 0), C(5, 0)},
    {C(5, 0), C(9, 0), C(9, 0), C(9, 0), C(7, 0), C(5, 2), C(9, 0), C(2, 0), C(8, 4), C(0, 0), C(0, 0),
     C(0, 0), C(0, 0), C(0, 0), C(5, 0)},
};

// By state, the classes (one bit each) whose cells keep the state and ask for one action: runs of
// them (the letters of a word, the blanks after one, the digits of a run) are taken without a step of
// the machine each.
struct ClassMasks {
    unsigned masks[kStates];
};

constexpr ClassMasks MakeClassMasks(int action) {
    ClassMasks classes = {};
    for (int state = 0; state < kStates; ++state)
        for (int charClass = 0; charClass < kEndClass; ++charClass) {
            const Cell& cell = kMachine[state][charClass];
            if (cell.next == state && cell.action == action && !cell.endsRun)
                classes.masks[state] |= 1u << charClass;
        }
    return classes;
}

constexpr ClassMasks kPlainClasses = MakeClassMasks(0);
constexpr ClassMasks kCountingClasses = MakeClassMasks(1);

// The endings of the names of standards whose numbers look like code references ("ISO 8859",
// "JIS X 0208", "GB 2312"): the three characters before the blank in front of the number.
const wchar_t* const kStandardEndings[] = {L"DIN", L"S X", L"S C", L"ISO", L"IEC", L"JIS",
                                           L"CEI", L"CNS", L"CII", L"C X", L" GB"};

bool IsStandardEnding(const wchar_t* three) {
    for (const wchar_t* ending : kStandardEndings)
        if (three[0] == ending[0] && three[1] == ending[1] && three[2] == ending[2])
            return true;
    return false;
}

bool IsSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// The two-part vowel signs that draw in front of their base, which a second blank keeps clear of
// the digits.
bool IsSplitVowelSign(unsigned code) {
    return (code >= 0x09C7 && code <= 0x09CC) || (code >= 0x0B47 && code <= 0x0B4C) ||
           (code >= 0x0BC6 && code <= 0x0BCC);
}

wchar_t ClosingForm(wchar_t quote) {
    switch (quote) {
    case L'\'':
    case kOpeningSingleQuote:
        return kClosingSingleQuote;
    case L'"':
    case kOpeningDoubleQuote:
        return kClosingDoubleQuote;
    default:
        return quote;
    }
}

wchar_t* AppendHexGlyphs(wchar_t* out, const wchar_t* digits, int count) {
    for (int i = 0; i < count; ++i)
        *out++ = static_cast<wchar_t>(digits[i] + g_HexDigitGlyphBase);
    return out;
}

#ifdef __SSE2__
// Comment texts run to dozens of units, mostly letters and blanks, so they are searched eight units
// at a time. Returns -1 at a quote or at four hex digits in a row (also across two blocks);
// otherwise the position where the whole blocks end, with run = the hex digits in a row there
// (at most three).
int FindConversionInBlocks(const wchar_t* text, int length, int& run) {
    unsigned carry = 0; // bit n: unit 5 + n of the previous block is a hex digit
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        Utf16Lanes units = LoadUtf16Lanes(text + i);
        Utf16Lanes quotes = _mm_or_si128(LanesEqual(units, L'"'), LanesEqual(units, L'\''));
        Utf16Lanes digits = LanesInRange(units, L'0', L'9');
        Utf16Lanes letters = LanesInRange(units, L'A', L'F');
        unsigned mask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_or_si128(digits, letters), quotes)));
        if (mask >> 8)
            return -1;
        unsigned hex = carry | (mask & 0xFF) << 3;
        if (hex & hex >> 1 & hex >> 2 & hex >> 3)
            return -1;
        carry = (mask & 0xFF) >> 5;
    }
    run = carry == 7 ? 3 : carry >= 6 ? 2 : carry >= 4 ? 1 : 0;
    return i;
}
#endif

// Whether the text needs the machine at all: a quote or four hex digits in a row.
bool NeedsConversion(const wchar_t* text, int length) {
    int run = 0;
    int i = 0;
#ifdef __SSE2__
    i = FindConversionInBlocks(text, length, run);
    if (i < 0)
        return true;
#endif
    for (; i < length; ++i) {
        wchar_t c = text[i];
        if (c == L'"' || c == L'\'')
            return true;
        run = IsUpperHexDigit(c) ? run + 1 : 0;
        if (run == kMinReferenceDigits)
            return true;
    }
    return false;
}

// One pass of the machine over one text. Characters are copied to the output as they come; the
// actions rewrite the current or the previous one in place, and a code reference replaces the run
// of its digits.
class CConversion {
public:
    // out: borrowed, with room for OutputBound(length) units.
    CConversion(NameRules& rules, wchar_t* out, const wchar_t* text, int length, unsigned code,
                bool recordReferences)
        : rules(rules), out(out), text(text), length(length), code(code), recordReferences(recordReferences) {
    }

    // The units the output can take: a code reference has at least four digits and grows by at most
    // six units (two or three blanks and the character, a surrogate pair behind a base).
    static size_t OutputBound(int length) { return static_cast<size_t>(length) * 5 / 2 + 1; }

    // Returns the length of the output.
    int Run();

private:
    // One step of the machine for the character at i, or for the end of the text at length.
    void Step(int i, int charClass);
    // Ends the run of hex digits before position i; true when it was a code reference, which then
    // stands in the output in place of the digits.
    bool EndRun(int i);
    void WriteReference(unsigned referenced, int digits, bool quoted);
    void Act(int action, int i);
    void CountDigit(int i);
    void ToggleDouble();
    void ToggleSingle();
    void MakePending(int i);
    void ClosePrevious(int i);
    void OpenPending();
    void ReportUnpaired();

    NameRules& rules;
    wchar_t* out;
    const wchar_t* text;
    int length;
    unsigned code; // the entry's, for the reports
    bool recordReferences;

    int used = 0; // units of the output
    int state = kStartState;
    int copyPosition = 0; // the first character of the text not yet copied unchanged
    int previousOut = -1; // where the previous character stands in the output; -1: gone
    int currentOut = -1;
    int hexDigits = 0; // in the current run
    unsigned runValue = 0;
    int runStart = 0;
    int runOut = 0;
    int pendingOut = -1; // a quote that may yet open a quoted code reference
    bool hadPending = false;
    bool singleOpen = false;
    bool doubleOpen = false;
};

int CConversion::Run() {
    for (int i = 0; i < length;) {
        int charClass = NameCharClass(text[i]);
        unsigned plain = kPlainClasses.masks[state];
        unsigned counting = kCountingClasses.masks[state];
        if (plain >> charClass & 1) {
            // Most characters of a word or a row of blanks change nothing: they are only copied.
            do
                out[used++] = text[i++];
            while (i < length && plain >> NameCharClass(text[i]) & 1);
            previousOut = used - 1;
        } else if (counting >> charClass & 1) {
            // The digits of a run are copied and counted.
            do {
                currentOut = used;
                out[used++] = text[i];
                CountDigit(i++);
            } while (i < length && counting >> NameCharClass(text[i]) & 1);
            previousOut = used - 1;
        } else {
            Step(i++, charClass);
        }
    }
    Step(length, kEndClass);
    if (singleOpen)
        ReportUnpaired();
    if (doubleOpen)
        ReportUnpaired();
    return used;
}

inline void CConversion::Step(int i, int charClass) {
    Cell cell = kMachine[state][charClass];
    bool reference = false;
    if (cell.endsRun) {
        reference = EndRun(i);
        // What followed a run that is no reference counts as if no run had been there.
        if (!reference)
            cell = kMachine[0][charClass];
    }
    state = reference && cell.next == 6 && !hadPending ? 7 : cell.next;
    currentOut = -1;
    if (i < length) {
        currentOut = used;
        out[used++] = text[i];
    }
    if (cell.action)
        Act(cell.action, i);
    previousOut = currentOut;
}

bool CConversion::EndRun(int i) {
    int digits = hexDigits;
    unsigned referenced = runValue;
    hexDigits = 0;
    runValue = 0;
    if (digits < kMinReferenceDigits || referenced > kLastCodePoint)
        return false;
    hadPending = pendingOut >= 0;
    OpenPending();
    bool quoted = doubleOpen || hadPending || singleOpen;
    used = runOut;
    WriteReference(referenced, digits, quoted);
    copyPosition = i;
    previousOut = -1;
    ++g_NamesListStats.codeReferences;
    if (recordReferences && g_ReferencedCodes)
        g_ReferencedCodes->Add(referenced);
    return true;
}

void CConversion::WriteReference(unsigned referenced, int digits, bool quoted) {
    wchar_t* end = out + used;
    // A lone surrogate cannot stand in the stored text: the digits stay, glyphs like any others.
    if (IsSurrogate(referenced)) {
        end = AppendHexGlyphs(end, text + runStart, digits);
    } else if (quoted) {
        end = AppendReferencedCharacter(end, referenced);
    } else {
        end = AppendHexGlyphs(end, text + runStart, digits);
        *end++ = kNoBreakSpace;
        if (IsSplitVowelSign(referenced))
            *end++ = kNoBreakSpace;
        end = AppendReferencedCharacter(end, referenced);
        *end++ = kNoBreakSpace;
    }
    used = static_cast<int>(end - out);
}

void CConversion::Act(int action, int i) {
    switch (action) {
    case 1:
        CountDigit(i);
        break;
    case 2:
        ToggleDouble();
        copyPosition = i + 1;
        break;
    case 3:
        ToggleSingle();
        copyPosition = i;
        break;
    case 4: // a backslash: dropped, and the next character stands as it is
        if (currentOut >= 0)
            --used;
        currentOut = -1;
        copyPosition = i + 1;
        break;
    case 5:
        if (singleOpen)
            ReportUnpaired();
        ClosePrevious(i);
        break;
    case 6:
        pendingOut = -1;
        break;
    case 7:
        MakePending(i);
        CountDigit(i);
        break;
    case 8:
        MakePending(i);
        break;
    case 9:
        ClosePrevious(i);
        break;
    case 10:
        ClosePrevious(i);
        ToggleDouble();
        copyPosition = i + 1;
        break;
    case 11:
        ToggleSingle();
        ToggleDouble();
        copyPosition = i + 1;
        break;
    case 12: // a hyphen between two codes is a range
        if (previousOut >= 0)
            out[previousOut] = kEnDash;
        copyPosition = i;
        CountDigit(i);
        break;
    case 13: // a number after the name of a standard is no code
        if (i - copyPosition >= 4 && IsStandardEnding(text + i - 4))
            state = 9;
        else
            CountDigit(i);
        break;
    default:
        break;
    }
}

inline void CConversion::CountDigit(int i) {
    if (hexDigits == 0) {
        runStart = i;
        runOut = currentOut;
    }
    ++hexDigits;
    wchar_t c = text[i];
    unsigned digit = c <= L'9' ? c - L'0' : c - L'A' + 10;
    // Beyond the code space the value only needs to stay there.
    if (runValue <= kLastCodePoint)
        runValue = runValue * 16 + digit;
}

void CConversion::ToggleDouble() {
    if (currentOut < 0)
        return;
    out[currentOut] = doubleOpen ? kClosingDoubleQuote : kOpeningDoubleQuote;
    doubleOpen = !doubleOpen;
}

void CConversion::ToggleSingle() {
    if (previousOut >= 0)
        out[previousOut] = singleOpen ? kClosingSingleQuote : kOpeningSingleQuote;
    singleOpen = !singleOpen;
}

void CConversion::MakePending(int i) {
    pendingOut = previousOut;
    if (previousOut >= 0)
        out[previousOut] = kClosingSingleQuote;
    copyPosition = i;
}

void CConversion::ClosePrevious(int i) {
    OpenPending();
    singleOpen = false;
    if (previousOut >= 0)
        out[previousOut] = ClosingForm(out[previousOut]);
    copyPosition = i;
}

void CConversion::OpenPending() {
    if (pendingOut >= 0)
        out[pendingOut] = kOpeningSingleQuote;
    pendingOut = -1;
}

void CConversion::ReportUnpaired() {
    CRefString excerpt;
    excerpt.InitFromTextN(text, length);
    ReportParseCodeError(excerpt.Chars(), rules.context, IDS_UNPAIRED_QUOTE, code);
}

} // namespace

wchar_t* AppendReferencedCharacter(wchar_t* out, unsigned code) {
    if (IsSurrogate(code) || code > kLastCodePoint)
        return out;
    if (IsNoncharacter(code)) {
        *out++ = static_cast<wchar_t>(g_NotACharGlyph);
        return out;
    }
    if (code <= g_AsciiQuoteLimit) {
        *out++ = static_cast<wchar_t>(code + g_AsciiQuoteOffset);
        return out;
    }
    if (g_SetSlots.ContainsAt(SetSlot::CombiningMarks, code))
        *out++ = static_cast<wchar_t>(g_MarkBaseChar);
    return out + EncodeUtf16(code, out);
}

wchar_t* CCommentConverter::Reserve(size_t units) {
    if (buffer.size() < units)
        buffer.resize(units);
    return buffer.data();
}

CItem* CCommentConverter::AppendConverted(int length, const wchar_t* text, CItem* after, int type,
                                          unsigned code) {
    if (!NeedsConversion(text, length))
        return after->InsertAfterN(type, text, length, &rules.context, code);
    wchar_t* out = Reserve(CConversion::OutputBound(length));
    // Notices point the reader elsewhere ("See the Armenian block starting at 0530"); only the lines
    // of entries refer to characters the list must define.
    int converted = CConversion(rules, out, text, length, code, type != ItemType::Notice).Run();
    return after->InsertAfterN(type, out, converted, &rules.context, code);
}

CItem* CCommentConverter::AppendVariationLine(int length, CItem* after, const wchar_t* text, unsigned code) {
    const wchar_t* end = text + length;
    // Every unit of the line is copied or replaced by one glyph; the base character adds at most
    // three units and its two blanks.
    wchar_t* const start = Reserve(static_cast<size_t>(length) + 5);
    wchar_t* out = start;
    *out++ = kVariationTag;
    *out++ = text[1];
    const wchar_t* digitsEnd;
    unsigned base = ParseHexCode(text + 2, &digitsEnd, nullptr);
    out = AppendHexGlyphs(out, text + 2, static_cast<int>(digitsEnd - text - 2));
    const wchar_t* rest = digitsEnd;
    if (rest < end)
        *out++ = *rest++;
    bool valid;
    const wchar_t* selectorEnd;
    ParseHexCode(rest, &selectorEnd, &valid);
    const wchar_t* copied = valid ? selectorEnd : (end - rest > 5 ? rest + 5 : end);
    if (valid)
        out = AppendHexGlyphs(out, rest, static_cast<int>(selectorEnd - rest));
    else
        out = std::copy(rest, copied, out);
    *out++ = kNoBreakSpace;
    out = AppendReferencedCharacter(out, base);
    *out++ = kNoBreakSpace;
    out = std::copy(copied, end, out);
    return after->InsertAfterN(ItemType::Variation, start, static_cast<int>(out - start), &rules.context,
                               code);
}
