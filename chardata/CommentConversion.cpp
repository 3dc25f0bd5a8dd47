#include "chardata/CommentConversion.h"
#include "chardata/CheckSets.h"
#include "chardata/GeneratedNames.h"
#include "chardata/Item.h"
#include "chardata/NameRules.h"
#include "chardata/NamesListStats.h"
#include "core/BitSet.h"
#include "core/GlyphSettings.h"
#include "core/HexCodes.h"
#include "core/ParseReports.h"
#include "core/SetSlots.h"
#include "core/TextFunctions.h"
#include <cwchar>

namespace {

constexpr int kUnpairedQuoteId = 1143;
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
const Cell kMachine[10][kNameCharClassCount] = {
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

void AppendHexGlyphs(std::wstring& out, const wchar_t* digits, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<wchar_t>(digits[i] + g_HexDigitGlyphBase));
}

// Whether the text needs the machine at all: a quote or four hex digits in a row.
bool NeedsConversion(const wchar_t* text, int length) {
    int run = 0;
    for (int i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c == L'"' || c == L'\'')
            return true;
        bool hex = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
        run = hex ? run + 1 : 0;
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
    CConversion(NameRules& rules, std::wstring& out, const wchar_t* text, int length, unsigned code,
                bool recordReferences)
        : rules(rules), out(out), text(text), length(length), code(code), recordReferences(recordReferences) {
    }

    void Run();

private:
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
    std::wstring& out;
    const wchar_t* text;
    int length;
    unsigned code; // the entry's, for the reports
    bool recordReferences;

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

void CConversion::Run() {
    out.clear();
    for (int i = 0; i <= length; ++i) {
        wchar_t c = i < length ? text[i] : 0;
        int charClass = i < length ? NameCharClass(c) : kEndClass;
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
            currentOut = static_cast<int>(out.size());
            out.push_back(c);
        }
        Act(cell.action, i);
        previousOut = currentOut;
    }
    if (singleOpen)
        ReportUnpaired();
    if (doubleOpen)
        ReportUnpaired();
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
    out.resize(runOut);
    WriteReference(referenced, digits, quoted);
    copyPosition = i;
    previousOut = -1;
    ++g_NamesListStats.codeReferences;
    if (recordReferences && g_ReferencedCodes)
        g_ReferencedCodes->Add(referenced);
    return true;
}

void CConversion::WriteReference(unsigned referenced, int digits, bool quoted) {
    // A lone surrogate cannot stand in the stored text: the digits stay, glyphs like any others.
    if (IsSurrogate(referenced)) {
        AppendHexGlyphs(out, text + runStart, digits);
        return;
    }
    if (quoted) {
        AppendReferencedCharacter(out, referenced);
        return;
    }
    AppendHexGlyphs(out, text + runStart, digits);
    out.push_back(kNoBreakSpace);
    if (IsSplitVowelSign(referenced))
        out.push_back(kNoBreakSpace);
    AppendReferencedCharacter(out, referenced);
    out.push_back(kNoBreakSpace);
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
            out.pop_back();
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

void CConversion::CountDigit(int i) {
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
    ReportParseCodeError(excerpt.Chars(), rules.context, kUnpairedQuoteId, code);
}

} // namespace

void AppendReferencedCharacter(std::wstring& out, unsigned code) {
    if (IsSurrogate(code) || code > kLastCodePoint)
        return;
    if (IsNoncharacter(code)) {
        out.push_back(static_cast<wchar_t>(g_NotACharGlyph));
        return;
    }
    if (code <= g_AsciiQuoteLimit) {
        out.push_back(static_cast<wchar_t>(code + g_AsciiQuoteOffset));
        return;
    }
    if (g_SetSlots.ContainsAt(SetSlot::CombiningMarks, code))
        out.push_back(static_cast<wchar_t>(g_MarkBaseChar));
    wchar_t units[2];
    out.append(units, EncodeUtf16(code, units));
}

CItem* CCommentConverter::AppendConverted(int length, const wchar_t* text, CItem* after, int type,
                                          unsigned code) {
    if (!NeedsConversion(text, length))
        return after->InsertAfterN(type, text, length, &rules.context, code);
    // Notices point the reader elsewhere ("See the Armenian block starting at 0530"); only the lines
    // of entries refer to characters the list must define.
    CConversion(rules, out, text, length, code, type != ItemType::Notice).Run();
    return after->InsertAfterN(type, out.data(), static_cast<int>(out.size()), &rules.context, code);
}

CItem* CCommentConverter::AppendVariationLine(int length, CItem* after, const wchar_t* text, unsigned code) {
    const wchar_t* end = text + length;
    out.assign(1, kVariationTag);
    out.push_back(text[1]);
    const wchar_t* digitsEnd;
    unsigned base = ParseHexCode(text + 2, &digitsEnd, nullptr);
    AppendHexGlyphs(out, text + 2, static_cast<int>(digitsEnd - text - 2));
    const wchar_t* rest = digitsEnd;
    if (rest < end)
        out.push_back(*rest++);
    bool valid;
    const wchar_t* selectorEnd;
    ParseHexCode(rest, &selectorEnd, &valid);
    const wchar_t* copied = valid ? selectorEnd : (end - rest > 5 ? rest + 5 : end);
    if (valid)
        AppendHexGlyphs(out, rest, static_cast<int>(selectorEnd - rest));
    else
        out.append(rest, copied);
    out.push_back(kNoBreakSpace);
    AppendReferencedCharacter(out, base);
    out.push_back(kNoBreakSpace);
    out.append(copied, end);
    return after->InsertAfterN(ItemType::Variation, out.data(), static_cast<int>(out.size()), &rules.context,
                               code);
}
