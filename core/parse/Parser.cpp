/*
 * Turns the current token into numbers, code points, switches and keyword values, and shows errors
 * about it. The token comes from the virtual TokenText and TokenLength; nothing here moves to
 * another one, so several parsers can be tried on the same token. Numeric parsers reach it through
 * TokenFrom, which turns a bad start into an empty rest. The switch parsers that take a value
 * first pass SwitchHead, then hand index 3, just behind the '=', to a numeric parser. A false
 * result shows no message; the caller decides whether to report, and the report methods all end in
 * ReportError with its mute flag.
 */
#include "core/parse/Parser.h"
#include "core/base/Except.h"
#include "core/text/HexCodes.h"
#include "core/containers/KeywordList.h"
#include "core/text/Modules.h"
#include "core/parse/ParseReports.h"
#include "core/text/RefString.h"
#include <climits>
#include <cwchar>

namespace {

int HexDigitValue(wchar_t unit) {
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'A' && unit <= 'F')
        return unit - 'A' + 10;
    if (unit >= 'a' && unit <= 'f')
        return unit - 'a' + 10;
    return -1;
}

// Takes ASCII digits alone, since the callers compute text[i] - '0', which gives no digit value
// for other Unicode digits.
bool IsDigit(wchar_t unit) {
    return unit >= '0' && unit <= '9';
}

} // namespace

const wchar_t* CParser::SourceKind() const {
    return L"file";
}

const wchar_t* CParser::TokenFrom(int start, int& left) const {
    const wchar_t* text = TokenText();
    int length = TokenLength();
    // A missing token, a negative start and a start at the end all give left 0 and a readable
    // empty text, so callers need to test left alone.
    if (!text || start < 0 || start >= length) {
        left = 0;
        return L"";
    }
    left = length - start;
    return text + start;
}

bool CParser::ParseCodePoint(unsigned& value, int start, int& count) {
    int left;
    const wchar_t* text = TokenFrom(start, left);
    return ParseHexCodePoint(left, text, value, count);
}

bool CParser::ParseHex0x(unsigned& value, int start) {
    int left, count;
    const wchar_t* text = TokenFrom(start, left);
    return left >= 3 && text[0] == '0' && text[1] == 'x' && ParseHexDigits(value, start + 2, count);
}

bool CParser::ParseHexDigits(unsigned& value, int start, int& count) {
    int left;
    const wchar_t* text = TokenFrom(start, left);
    if (left == 0)
        return false;
    unsigned read = 0;
    for (int i = 0; i < left; ++i) {
        int digit = HexDigitValue(text[i]);
        // read is tested before it is multiplied: above 0x0FFFFFFF one more digit would push bits
        // out of 32. Leading zeros do not count towards this limit.
        if (digit < 0 || read > (UINT_MAX >> 4))
            return false;
        read = read * 16 + static_cast<unsigned>(digit);
    }
    // The outputs are written only after the last unit has passed, so a failed call leaves them as
    // they were.
    value = read;
    count = left;
    return true;
}

bool CParser::ParseUPlusCode(unsigned& value, int& count) {
    const wchar_t* text = TokenText();
    return text && TokenLength() >= 6 && text[0] == 'U' && text[1] == '+' && ParseCodePoint(value, 2, count);
}

bool CParser::ParseCodeRange(unsigned& first, unsigned& last, int& lastCount) {
    int firstCount;
    // Ten units are the shortest range, 4 + 2 + 4. The test also keeps both dots inside the token,
    // as firstCount is at most 7.
    if (TokenLength() <= 9 || !ParseCodePoint(first, 0, firstCount))
        return false;
    const wchar_t* dots = TokenText() + firstCount;
    return dots[0] == '.' && dots[1] == '.' && ParseCodePoint(last, firstCount + 2, lastCount);
}

// "/x" of at least minLength and at most maxLength units; with '=' (minLength 4 and more) also the
// '=' after the letter.
bool CParser::SwitchHead(wchar_t& letter, int minLength, int maxLength) {
    letter = 0;
    const wchar_t* text = TokenText();
    int length = TokenLength();
    if (!text || length < minLength || length > maxLength || text[0] != '/')
        return false;
    if (minLength > 2 && text[2] != '=')
        return false;
    // The letter stays set when the head fits but the value behind it fails in the caller, so it
    // does not prove success.
    letter = text[1];
    return true;
}

bool CParser::ParseSwitch(wchar_t& letter) {
    return SwitchHead(letter, 2, INT_MAX);
}

bool CParser::ParseSwitchInt(wchar_t& letter, int& value) {
    // One to three units may follow the '=', sign included: /x=999 and /x=-99 fit, /x=-100 is too
    // long.
    return SwitchHead(letter, 4, 6) && ParseInt(value, 3);
}

bool CParser::ParseSwitchReal(wchar_t& letter, double& value) {
    return SwitchHead(letter, 5, INT_MAX) && ParseReal(value, 3);
}

bool CParser::ParseSwitchCode(wchar_t& letter, unsigned& code) {
    int count;
    return SwitchHead(letter, 7, INT_MAX) && ParseCodePoint(code, 3, count);
}

bool CParser::ParseSwitchRange(wchar_t& letter, unsigned& first, unsigned& last) {
    int firstCount, lastCount;
    // Twelve units are the head, four digits, '-' and four digits. Even after a first code of 7
    // digits dash is 10, still inside the token.
    if (!SwitchHead(letter, 12, INT_MAX) || !ParseCodePoint(first, 3, firstCount))
        return false;
    // The '-' follows the digits as written: "/X=00041-00FF" has five of them.
    int dash = 3 + firstCount;
    if (TokenText()[dash] != '-' || !ParseCodePoint(last, dash + 1, lastCount))
        return false;
    // Unless the user aborts, this still succeeds: /x=0050-0041 is reported and goes on as the
    // single code 0041.
    if (last < first) {
        ReportError(L"One or more values out of range: %t", nullptr);
        first = last;
    }
    return true;
}

template <class T> bool CParser::ParseSigned(T& value, int start, bool (CParser::*parseMagnitude)(T&, int)) {
    int left;
    const wchar_t* text = TokenFrom(start, left);
    if (left == 0)
        return false;
    bool negative = text[0] == '-';
    // Adding the bool steps over the '-'. A lone '-' then leaves nothing to read and fails, and
    // --5 fails at its second '-'.
    if (!(this->*parseMagnitude)(value, start + negative))
        return false;
    if (negative)
        value = -value;
    return true;
}

bool CParser::ParseInt(int& value, int start) {
    return ParseSigned(value, start, &CParser::ParseUnsigned);
}

bool CParser::ParseUnsigned(int& value, int start) {
    int left;
    const wchar_t* text = TokenFrom(start, left);
    if (left == 0)
        return false;
    int read = 0;
    for (int i = 0; i < left; ++i) {
        if (!IsDigit(text[i]))
            return false;
        int digit = text[i] - '0';
        // Tests read * 10 + digit against INT_MAX without computing it. With read 214748364 a 7
        // passes, as (INT_MAX - 7) / 10 is the same number, but an 8 lowers the limit to 214748363
        // and fails.
        if (read > (INT_MAX - digit) / 10)
            return false;
        read = read * 10 + digit;
    }
    value = read;
    return true;
}

bool CParser::ParseUnsignedReal(double& value, int start) {
    int left;
    const wchar_t* text = TokenFrom(start, left);
    if (left == 0)
        return false;
    double read = 0;
    double divisor = 0; // 0 before the '.', then the place value of the next fraction digit
    for (int i = 0; i < left; ++i) {
        // Only the first '.' is taken here; a second one finds divisor set and fails the digit
        // test below.
        if (text[i] == '.' && divisor == 0) {
            divisor = 10;
        } else if (!IsDigit(text[i])) {
            return false;
        } else if (divisor == 0) {
            read = read * 10 + (text[i] - '0');
        } else {
            // For 12.5 read is 12 and gains 5 / 10; a further digit would be divided by 100.
            read += (text[i] - '0') / divisor;
            divisor *= 10;
        }
    }
    value = read;
    return true;
}

bool CParser::ParseReal(double& value, int start) {
    return ParseSigned(value, start, &CParser::ParseUnsignedReal);
}

bool CParser::GetText(const wchar_t*& text) {
    text = TokenText();
    return text && *text;
}

bool CParser::MatchLoose(const wchar_t* text) {
    const wchar_t* token = TokenText();
    return token && text && CompareLoose(text, token, true, false) == 0;
}

bool CParser::MatchPrefix(const wchar_t* text, int n) {
    const wchar_t* token = TokenText();
    return token && text && wcsncmp(token, text, n) == 0;
}

bool CParser::MatchExact(const wchar_t* text) {
    const wchar_t* token = TokenText();
    return token && text && wcscmp(token, text) == 0;
}

bool CParser::IsCommentLine(const wchar_t* characters) {
    const wchar_t* line = LineText();
    if (!line || !*line)
        return true;
    // An empty token (a field cut off by ';', an indented comment) has no first unit of its own.
    wchar_t first = TokenLength() > 0 ? TokenText()[0] : line[0];
    return characters && wcschr(characters, first);
}

bool CParser::LookupKeywordPrefix(int& value, const CKeywordList* list) {
    const wchar_t* token = TokenText();
    return list && token && list->FindPrefix(token, value);
}

bool CParser::LookupKeyword(int& value, const CKeywordList* list, const wchar_t* text) {
    const wchar_t* name = text ? text : TokenText();
    return list && name && list->Find(name, value);
}

bool CParser::ScanKeyword(int& value, const CKeywordList* list, const wchar_t* text) {
    const wchar_t* name = text ? text : TokenText();
    return list && name && ScanKeywordList(name, *list, value);
}

bool CParser::ReportErrorIds(int messageId, int argumentId) {
    CRefString argument;
    argument.LoadFromResource(g_ResourceModule, argumentId);
    return ReportErrorId(messageId, argument.Chars());
}

bool CParser::ReportErrorId(int messageId, const wchar_t* argument) {
    CRefString message;
    message.LoadFromResource(g_ResourceModule, messageId);
    return ReportError(message.Chars(), argument);
}

bool CParser::ReportError(const wchar_t* message, const wchar_t* argument) {
    // Tested first, so a muted parser neither cuts the token nor opens a box.
    if (errorsMuted)
        return true;
    // The cut text is a temporary that lives to the end of this statement, which covers the whole
    // call.
    int button = ShowParseError(message, argument, CutReportText(TokenText()).Chars(), SourceKind(),
                                FileName(), LineNumber());
    if (button == IDABORT)
        throw CUserAbortException(FileName());
    if (button == IDIGNORE)
        errorsMuted = true;
    return true;
}

void CParser::SetErrorsMuted(bool muted) {
    errorsMuted = muted;
}

bool CParser::ErrorsMuted() const {
    return errorsMuted;
}
