/*
 * Turns description lines into font records. ReadFontList walks a list file, lets section
 * statements switch reading on and off, and hands font lines to ParseFontLine, which goes left to
 * right through face, size, optional parts and switches. The current token is shared state: a
 * reader that does not take it leaves it for the next one, so the order of the attempts is the
 * grammar. An error in a font line is reported, sets a result flag and drops that line alone.
 */
#include "fonts/fontlists/FontParser.h"
#include "fonts/fontlists/FontRec.h"
#include "fonts/fontlists/FontRecList.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/model/Charsets.h"
#include "fonts/model/SingleFont.h"
#include "resources/ResourceIds.h"
#include <climits>
#include <ctime>
#include <cwchar>
#include <cwctype>

int g_FontListLineCount = 0;
int g_FontListLoadTime = 0;

namespace {

constexpr const wchar_t* kSeparators = L", \t";
constexpr unsigned kLastCode = CFontRec::kLastCode;

// Hex digits of either case up to the first other unit; false without one. Values beyond 32 bits
// read as UINT_MAX, so that they count as out of range.
bool ReadHex(const wchar_t* text, unsigned& value, const wchar_t*& end) {
    // wcstoul by itself would skip blanks and accept a sign, so "-1" would read as a huge value;
    // the first unit must therefore be a digit.
    if (!iswxdigit(*text))
        return false;
    wchar_t* stop = nullptr;
    unsigned long read = wcstoul(text, &stop, 16);
    value = read > UINT_MAX ? UINT_MAX : static_cast<unsigned>(read);
    end = stop;
    return true;
}

// The value of a switch "/x=..." (after the '='), or null when the token is none.
const wchar_t* SwitchValue(const wchar_t* token, int length) {
    // Four units are the least that hold a value: "/C=4" gives "4", while "/C=" gives null.
    return token && length >= 4 && token[0] == '/' && token[2] == '=' ? token + 3 : nullptr;
}

// Accepts "12" and "-3"; a lone "-", an empty text and "+3" are no numbers here.
bool IsSignedNumber(const wchar_t* text) {
    if (*text == '-')
        ++text;
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

} // namespace

// The flags start as NoElements, so a parser asked for them before ReadFontList ran does not claim
// to have elements.
CFontParser::CFontParser(CTextFile* file, const wchar_t* section, bool sectionsOnly)
    : CStdParser(file), resultFlags(FontListFlag::NoElements), section(section), tableForm(false),
      sectionsOnly(sectionsOnly) {}

CFontParser::CFontParser(const CDynArray<wchar_t*>* lines, bool tableForm)
    : CStdParser(lines), resultFlags(FontListFlag::NoElements), section(nullptr), tableForm(tableForm),
      sectionsOnly(false) {}

bool CFontParser::NextLine() {
    if (!CStdParser::NextLine())
        return false;
    const wchar_t* line = LineText();
    // A line that starts with ';' becomes empty instead of being passed over, so callers have to
    // expect blank lines. The line number is handed on so that later reports still name the right
    // line.
    if (const wchar_t* comment = wcschr(line, ';'))
        SetLine(line, static_cast<int>(comment - line), LineNumber());
    return true;
}

// Returns false so that a reader can report and leave in one statement. The flag stays set when
// later lines parse well.
bool CFontParser::Fail(int messageId) {
    ReportErrorId(messageId, nullptr);
    resultFlags |= FontListFlag::ParseError;
    return false;
}

bool CFontParser::IsStyleToken() const {
    const wchar_t* token = TokenText();
    // A number here is the baseline shift and a keyword the charset of a regular font, as the
    // table's own descriptions write them ("Face, 12, ,3").
    return token && TokenLength() < 4 && token[0] != '/' && !IsSignedNumber(token) &&
           CharsetFromName(token) < 0;
}

// The weight tests run from light to bold and each overwrites the one before, so the heaviest
// letter wins: "LB" is bold. Letters count in upper case only, and unknown ones are passed over,
// which leaves the normal weight.
void CFontParser::ReadStyle(CFontRec& record) const {
    const wchar_t* token = TokenText();
    record.weight = FW_NORMAL;
    if (wcschr(token, 'L'))
        record.weight = FW_LIGHT;
    if (wcschr(token, 'M'))
        record.weight = FW_MEDIUM;
    // Semibold has a letter of its own, so that a chosen semibold font is stored as it is.
    if (wcschr(token, 'S'))
        record.weight = FW_SEMIBOLD;
    if (wcschr(token, 'B'))
        record.weight = FW_BOLD;
    record.italic = wcschr(token, 'I') != nullptr;
    record.underline = wcschr(token, 'U') != nullptr;
}

CFontRec* CFontParser::ParseFontLine() {
    // Only a comma ends the face, so that names with blanks, such as "Times New Roman", stay
    // whole. The wider separators must be back before the size is read.
    SetDelimiters(L",");
    const wchar_t* face = NextToken() ? TokenText() : nullptr;
    SetDelimiters(kSeparators);
    int size = 0;
    if (!face || !NextToken() || !ParseUnsigned(size, 0)) {
        Fail(IDS_FONT_INCOMPLETE_DESCRIPTION);
        return nullptr;
    }
    CReleaseReference<CFontRec> record(new CFontRec(face, size));
    record->lineNumber = LineNumber();
    // A new record holds zeros, and charset 0 would mean ANSI_CHARSET. A line that names neither
    // style nor charset gets these values instead.
    record->weight = FW_NORMAL;
    record->charset = DEFAULT_CHARSET;
    // From here on, more tells whether the current token is still unread. Each optional part moves
    // on only when it took the token, so a missing part costs nothing.
    bool more = NextToken();
    if (tableForm && more && IsStyleToken()) {
        ReadStyle(*record);
        more = NextToken();
    }
    int shift = 0;
    if (more && ParseInt(shift, 0)) {
        record->baselineShift = shift;
        more = NextToken();
    }
    int charset = more ? CharsetFromName(TokenText()) : -1;
    if (charset >= 0) {
        record->charset = charset;
        more = NextToken();
    }
    if (tableForm)
        return record.Detach();
    if (more && IsStyleToken()) {
        ReadStyle(*record);
        more = NextToken();
    }
    // A token that none of the readers above took has to be a switch; otherwise the line is
    // dropped, and the holder releases the record.
    if (more && !ReadSwitches(*record))
        return nullptr;
    return record.Detach();
}

bool CFontParser::ReadSwitchCode(unsigned& code) {
    const wchar_t* value = SwitchValue(TokenText(), TokenLength());
    const wchar_t* end = nullptr;
    // The digits must reach the end of the token: "/C=41" gives 0x41, while "/C=41-5A" is refused.
    if (!value || !ReadHex(value, code, end) || *end)
        return Fail(IDS_FONT_UNEXPECTED_SWITCH);
    if (code >= kLastCode)
        return Fail(IDS_FONT_VALUE_OUT_OF_RANGE);
    return true;
}

// Expects a current token and reads three groups in fixed order: M, A and C in any order among
// themselves, then at most one mapping, then ranges up to the end of the line. The first letter
// outside the first group ends the loop with its token unread, and ReadMapping goes on from there.
bool CFontParser::ReadSwitches(CFontRec& record) {
    bool more = true;
    wchar_t letter = 0;
    while (more) {
        if (!ParseSwitch(letter))
            return Fail(IDS_FONT_UNEXPECTED_SWITCH);
        if (letter != 'M' && letter != 'A' && letter != 'C')
            break;
        if (!ReadFirstGroupSwitch(letter, record))
            return false;
        more = NextToken();
    }
    if (more && !ReadMapping(letter, record, more))
        return false;
    return !more || ReadRanges(record);
}

bool CFontParser::ReadFirstGroupSwitch(wchar_t letter, CFontRec& record) {
    wchar_t read = 0;
    if (letter == 'M') {
        int points = 0;
        // Zero stands for a value not given yet, so a second switch of the same letter drops the
        // line once the first one has set something else. The A and C switches below follow the
        // same rule.
        if (record.minimumSize != 0 || !ParseSwitchInt(read, points) || points < 0)
            return Fail(IDS_FONT_UNEXPECTED_SWITCH);
        record.minimumSize = points;
        return true;
    }
    if (letter == 'A') {
        double points = 0;
        int whole = 0;
        if (record.combiningAdjust != 0)
            return Fail(IDS_FONT_UNEXPECTED_SWITCH);
        // The value may be whole or fractional; the real-number reader gets its turn only when the
        // integer reader refuses the token.
        if (ParseSwitchInt(read, whole))
            points = whole;
        else if (!ParseSwitchReal(read, points))
            return Fail(IDS_FONT_UNEXPECTED_SWITCH);
        record.combiningAdjust = points;
        return true;
    }
    unsigned code = 0;
    if (record.baseChar != 0)
        return Fail(IDS_FONT_UNEXPECTED_SWITCH);
    if (!ReadSwitchCode(code))
        return false;
    // The base character is one UTF-16 unit; a supplementary one would be cut to another character.
    if (code > 0xFFFF)
        return Fail(IDS_FONT_VALUE_OUT_OF_RANGE);
    record.baseChar = static_cast<unsigned short>(code);
    return true;
}

bool CFontParser::ReadMapping(wchar_t letter, CFontRec& record, bool& more) {
    // These letters belong to ReadRanges, which reads the same token again, so it must not be
    // consumed here.
    if (letter == 'X' || letter == 'I')
        return true;
    if (!wcschr(L"OSUQV", letter))
        return Fail(IDS_FONT_UNEXPECTED_SWITCH);
    unsigned first = 0;
    if (!ReadSwitchCode(first))
        return false;
    // The record is filled before the remaining checks are done. That does no harm, since any
    // failure makes ParseFontLine give up the whole record.
    record.hasOffset = true;
    record.firstCode = static_cast<int>(first);
    if (letter == 'O' || letter == 'S') {
        if (first + 127 > kLastCode)
            return Fail(IDS_FONT_VALUES_OUT_OF_RANGE);
        // Both letters map 128 code points. With F000 as the first, F000..F07F are mapped; O draws
        // F041 with glyph code 41, and S, whose offset is 128, draws it with C1.
        record.lastCode = static_cast<int>(first + 127);
        record.offset = letter == 'O' ? 0 : 128;
        if (letter == 'S')
            record.charset = SYMBOL_CHARSET;
        more = NextToken();
        return true;
    }
    wchar_t second = 0;
    // The second switch depends on the first: U needs E, while Q and V need R.
    if (!NextToken() || !ParseSwitch(second) || second != (letter == 'U' ? 'E' : 'R'))
        return Fail(IDS_FONT_R_SWITCH_EXPECTED);
    if (letter == 'U') {
        unsigned last = 0;
        if (!ReadSwitchCode(last))
            return false;
        if (last < first)
            return Fail(IDS_FONT_VALUES_OUT_OF_RANGE);
        record.lastCode = static_cast<int>(last);
        // An offset equal to the first code maps each code point to itself: U=400 with E=4FF draws
        // 400..4FF with the glyph codes 400..4FF.
        record.offset = static_cast<int>(first);
    } else {
        const wchar_t* value = SwitchValue(TokenText(), TokenLength());
        const wchar_t* dash = nullptr;
        const wchar_t* end = nullptr;
        unsigned low = 0, high = 0;
        if (!value || !ReadHex(value, low, dash) || *dash != '-' || !ReadHex(dash + 1, high, end) || *end)
            return Fail(IDS_FONT_UNEXPECTED_SWITCH);
        // Neither the glyph codes nor the code points drawn with them may leave the code space.
        if (high >= kLastCode || high < low || first + (high - low) > kLastCode)
            return Fail(IDS_FONT_VALUES_OUT_OF_RANGE);
        // R gives the glyph codes, and their count sets the end of the mapping. Q=E000 with
        // R=20-7F covers E000..E05F, where E000 draws glyph code 20 and E05F draws 7F.
        record.lastCode = static_cast<int>(first + (high - low));
        record.offset = static_cast<int>(low);
        if (letter == 'V')
            record.escapement = 2700;
    }
    more = NextToken();
    return true;
}

bool CFontParser::ReadRanges(CFontRec& record) {
    do {
        wchar_t letter = 0;
        unsigned first = 0, last = 0;
        if (!ParseSwitchRange(letter, first, last) || (letter != 'X' && letter != 'I'))
            return Fail(IDS_FONT_RANGE_SWITCH_EXPECTED);
        // SetRange takes the end as one past the last code point.
        long end = static_cast<long>(last) + 1;
        if (letter == 'X') {
            record.limits->SetRange(first, end, CFontRec::kExcluded);
            // In this loop continue still runs NextToken in the condition, so the next switch is
            // read.
            continue;
        }
        if (record.limits->GetRangeCount() == 0)
            record.limits->SetRange(0, kLastCode + 1, CFontRec::kExcluded);
        record.limits->SetRange(first, end, 0);
    } while (NextToken());
    return true;
}

bool CFontParser::ReadSectionStatement(bool& matches, bool& named) {
    const wchar_t* line = LineText();
    const wchar_t* name = line + 1;
    size_t length = wcscspn(name, kSeparators);
    // This also refuses an empty name and one that follows a blank.
    if (!(*name >= '0' || *name == '*' || *name == '$')) {
        // The whole line is the token the report shows.
        SetDelimiters(L"");
        NextToken();
        wchar_t bad[2] = {*name, 0};
        ReportErrorId(IDS_FONT_LIST_BAD_SECTION, bad);
        return false;
    }
    bool any = length == 1 && *name == '*';
    bool dollar = length == 1 && *name == '$';
    bool asked = section && *section;
    // The test for no section asked comes first and keeps a null section away from wcslen. Names
    // compare by case and full length: asked for "Greek", the statement "$Greek" matches and
    // "$Greek2" does not.
    matches = !asked || any || (dollar && !sectionsOnly) ||
              (wcslen(section) == length && wcsncmp(name, section, length) == 0);
    // Lines under "$*" are read for every section but do not prove that the section asked for
    // exists.
    named = !any;
    return true;
}

int CFontParser::ReadFontList(CFontRecList* list) {
    clock_t start = clock();
    resultFlags = 0;
    g_FontListLineCount = 0;
    bool asked = section && *section;
    bool found = !asked;
    // Unless sectionsOnly is set, font lines above the first section statement belong to whatever
    // section is asked for.
    bool reading = !sectionsOnly;
    int records = 0;
    while (NextLine()) {
        const wchar_t* line = LineText();
        if (IsBlankLine() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '$') {
            bool matches = false, named = false;
            // A refused statement leaves reading as it was, so the lines after it are treated like
            // those before it.
            if (ReadSectionStatement(matches, named)) {
                reading = matches;
                found = found || (matches && named);
            }
            continue;
        }
        if (!reading)
            continue;
        ++g_FontListLineCount;
        if (CFontRec* record = ParseFontLine()) {
            // Without a list the lines are still parsed, counted and checked for errors, and the
            // records are dropped.
            if (list)
                AddFontRec(record, *list);
            record->Release();
            ++records;
        }
    }
    g_FontListLoadTime = static_cast<int>(clock() - start);
    if (records == 0) {
        if (found)
            ReportErrorId(IDS_FONT_LIST_EMPTY, nullptr);
        else
            ReportErrorId(IDS_FONT_LIST_SECTION_MISSING, section);
        resultFlags |= FontListFlag::NoElements;
        // Tells a section whose lines all failed from an empty one: a found section with a single
        // bad line returns 1 + 4 + 8 = 13.
        if (resultFlags & FontListFlag::ParseError)
            resultFlags |= FontListFlag::NoElementsAfterError;
    }
    // This can be set although records were read, when they came from "$*" or from above the first
    // statement. In that case the flag is the only sign, as no message is shown.
    if (!found)
        resultFlags |= FontListFlag::SectionNotFound;
    return resultFlags;
}

CSingleFont* CreateFontFromDescription(const wchar_t* text) {
    CDynArray<wchar_t*> lines;
    lines.Add(const_cast<wchar_t*>(text ? text : L""));
    CFontParser parser(&lines, true);
    // ParseFontLine works on the current line, so the first one has to be fetched beforehand.
    if (!parser.NextLine())
        return nullptr;
    CFontRec* record = parser.ParseFontLine();
    if (!record)
        return nullptr;
    CSingleFont* font = record->CreateFont();
    record->Release();
    return font;
}
