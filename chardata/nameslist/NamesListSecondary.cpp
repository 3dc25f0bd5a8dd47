/*
 * Turns the secondary lines of a names list, those indented under an entry, into items of the list
 * or into reports. ParseSecondaryLine deals with tabs, semicolons and the states that bar a line,
 * then ParseEntryLine picks a parser by the first character. Parsers that change the text copy it
 * into work, check it there and put a display sign over its first character, so a pointer into
 * work is good only until the next Copy. noEntry, currentCode and inBlockList carry the context
 * from line to line.
 */
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListParser.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/nameslist/VariationLine.h"
#include "chardata/nameslist/VariationState.h"
#include "core/sets/BitSet.h"
#include "core/parse/ParseReports.h"
#include "core/text/TextFunctions.h"
#include "core/text/Utf16Lanes.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <cwchar>

namespace {

// These signs replace the typed first character of a line: '*' becomes the bullet, 'x' the arrow,
// '#' almost-equal, ':' identical and '%' the reference mark.
constexpr wchar_t kBullet = 0x2022;
constexpr wchar_t kArrow = 0x2192;
constexpr wchar_t kAlmostEqual = 0x2248;
constexpr wchar_t kIdentical = 0x2261;
constexpr wchar_t kReferenceMark = 0x203B;
// "- 10FFFF)" and a little room: the tail of an old-style cross reference.
constexpr size_t kMaxOldStyleTail = 12;
constexpr int kMaxCodeDigits = 6;

// The first TAB in [text, end), or end. Every secondary line is searched for one, eight units at a
// time where SSE2 is there.
const wchar_t* FindTab(const wchar_t* text, const wchar_t* end) {
#ifdef __SSE2__
    for (; end - text >= 8; text += 8) {
        // Each 16-bit unit yields two mask bits, so the position of the lowest set bit is halved:
        // a tab in unit 3 sets bits 6 and 7, and 6 / 2 gives 3.
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(LanesEqual(LoadUtf16Lanes(text), L'\t')));
        if (mask)
            return text + __builtin_ctz(mask) / 2;
    }
#endif
    // Takes the last units, fewer than eight, or the whole text without SSE2; no vector load may
    // read past end.
    while (text < end && *text != L'\t')
        ++text;
    return text;
}

// The first character of a compatibility tag: a lower-case letter, also a Latin-1 one.
bool IsTagStart(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= 0xD0 && c <= 0xFF);
}

} // namespace

// The line must have a terminator at line + length, since the loops over tabs, blanks and
// semicolons stop on it and not on the length. Semicolon lines leave before the tab is demanded,
// so they may start in the first column.
void CNamesListParser::ParseSecondaryLine(const wchar_t* line, int length) {
    const wchar_t* lineEnd = line + length;
    const wchar_t* text = line;
    while (*text == L'\t')
        ++text;
    bool tab = text > line;
    if (*text == L';') {
        ParseSemicolonLine(text, lineEnd);
        return;
    }
    // A line without its tab is reported but still parsed, from its first nonblank character on.
    if (!tab && length > 0) {
        ReportParseError(IDS_MISSING_TAB, context, L"", line);
        while (*text == L' ')
            ++text;
    }
    const wchar_t* textEnd = FindTab(text, lineEnd);
    // A blank at *text means that at least one character lies before textEnd, so textEnd[-1] is
    // within the text. Leading blanks are dropped only if the text does not also end in one.
    if (tab && *text == L' ' && textEnd[-1] != L' ') {
        ReportParseCodeError(line, context, IDS_TAB_EXPECTED, currentCode);
        while (*text == L' ')
            ++text;
    }
    int textLength = static_cast<int>(textEnd - text);
    if (textLength == 0) {
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.emptyLines;
        return;
    }
    if (skipTitle) {
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.ignoredLines;
        return;
    }
    if (!inBlockList) {
        // The title section: its lines are comments, whatever they begin with.
        AppendConverted(ItemType::Comment, text, textLength);
        ++g_NamesListStats.secondaryLines;
        ++g_NamesListStats.comments;
    } else if (unsupportedSummary) {
        ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.ignoredLines;
        return;
    } else if (ParseEntryLine(text, textLength)) {
        ++g_NamesListStats.secondaryLines;
    } else {
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.ignoredLines;
    }
    // The first tab after the text ends it: of "note", tab, "more" the parser saw only "note", and
    // the rest is reported even if the parser refused the line.
    if (textEnd < lineEnd)
        ReportTextAfterTab(textEnd, lineEnd);
}

// ";;" and a text is a sidebar line; every other line starting with ';' is a comment of the file.
void CNamesListParser::ParseSemicolonLine(const wchar_t* text, const wchar_t* lineEnd) {
    const wchar_t* p = text;
    while (*p == L';')
        ++p;
    auto semicolons = p - text;
    bool sidebar = semicolons == 2;
    while (*p == L' ')
        ++p;
    // An unsupported variation summary lets only the file's own comments through.
    if (!skipTitle && inBlockList && unsupportedSummary && semicolons != 1) {
        ReportParseCodeError(text, context, IDS_UNSUPPORTED_COMMAND, currentCode);
    } else if (sidebar && p < lineEnd && !skipTitle) {
        if (!inBlockList || unsupportedSummary) {
            ReportParseCodeError(text, context, IDS_UNSUPPORTED_COMMAND, currentCode);
        } else {
            // A sidebar line ends the current entry. While noEntry is set, decompositions are
            // refused, cross references become bare ones, and aliases and comments are reported.
            noEntry = true;
            if (Append(ItemType::Sidebar, p, static_cast<int>(lineEnd - p))) {
                ++g_NamesListStats.specialLines;
                ++g_NamesListStats.sidebarLines;
            }
            return;
        }
    }
    // Comments of the file, a ";;" without a text and the lines reported above all end here; an
    // accepted sidebar line has returned already, even when Append failed.
    ++g_NamesListStats.specialLines;
    ++g_NamesListStats.ignoredLines;
}

// False makes the caller count the line as ignored. Alias and comment lines return true even after
// a report, because they are appended regardless; a tab-indented '@' adds no item but still counts
// as a secondary line.
bool CNamesListParser::ParseEntryLine(const wchar_t* text, int length) {
    switch (text[0]) {
    case L'#':
        return ParseDecomposition(text, length, ItemType::CompatDecomposition, kAlmostEqual);
    case L':':
        return ParseDecomposition(text, length, ItemType::CanonDecomposition, kIdentical);
    case L'%':
        ParseFormalAlias(text, length);
        return true;
    case L'=':
        CheckAlias(text, length);
        Append(ItemType::Alias, text, length);
        ++g_NamesListStats.aliases;
        return true;
    case L'x':
        return ParseCrossRefLine(text, length);
    case L'~':
        return ParseVariationLine(text, length);
    case L'@':
        Copy(text, length);
        ReportParseCodeError(work.c_str(), context, IDS_UNEXPECTED_TAB, currentCode);
        return true;
    case L'*':
        ParseCommentLine(text, length, kBullet);
        return true;
    default:
        // An unmarked line passes its own first character as the sign, so the overwrite in
        // ParseCommentLine leaves it unchanged.
        ParseCommentLine(text, length, text[0]);
        return true;
    }
}

bool CNamesListParser::ParseDecomposition(const wchar_t* text, int length, int type, wchar_t sign) {
    // The check leaves the text in work.
    if (!CheckDecomposition(text, length))
        return false;
    // One character replaces another, so length still holds for the text in work.
    work[0] = sign;
    AppendConverted(type, work.c_str(), length);
    ++(type == ItemType::CanonDecomposition ? g_NamesListStats.canonicalDecompositions
                                            : g_NamesListStats.compatibilityDecompositions);
    return true;
}

// ": CODE ...", "# CODE ..." or "# <tag> CODE ...".
bool CNamesListParser::CheckDecomposition(const wchar_t* text, int length) {
    Copy(text, length);
    const wchar_t* line = work.c_str();
    if (noEntry) {
        ReportParseError(IDS_MISSING_CHARACTER_ENTRY, context, line, L"");
        return false;
    }
    // From here on line[1] to line[3] are characters of the line.
    if (length < 4) {
        ReportParseCodeError(line, context, IDS_EMPTY_SECONDARY_LINE, currentCode);
        return false;
    }
    if (line[1] != L' ') {
        ReportParseCodeErrorAt(context, IDS_SPACE_EXPECTED, currentCode, line[1], line, line + 2);
        return false;
    }
    if (line[2] != L'<') {
        // Only the first four digits are checked, so ": 0041 0300" passes on 0041 alone.
        if (length >= 6 && IsUpperHexDigits(line + 2, 4))
            return true;
        ReportParseCodeError(line, context, IDS_BAD_DECOMPOSITION, currentCode);
        return false;
    }
    // In "# <super> 0032" the tag starts at index 3, close is at index 8 and the digits begin at
    // close + 2, index 10.
    const wchar_t* close = wcschr(line + 3, L'>');
    if (!IsTagStart(line[3]) || !close) {
        ReportParseCodeError(line, context, IDS_BAD_COMPATIBILITY_DECOMPOSITION, currentCode);
        return false;
    }
    if (close[1] != L' ') {
        // A '>' that ends the line is shown itself: the excerpt must not start past the line.
        const wchar_t* at = close[1] ? close + 1 : close;
        ReportParseCodeErrorAt(context, IDS_SPACE_EXPECTED, currentCode, *at, line, at + 1);
        return false;
    }
    if (!IsUpperHexDigits(close + 2, 4)) {
        ReportParseCodeError(line, context, IDS_BAD_COMPATIBILITY_DECOMPOSITION, currentCode);
        return false;
    }
    return true;
}

// "% NAME": a formal alias, a name of the entry like its character name.
void CNamesListParser::ParseFormalAlias(const wchar_t* text, int length) {
    if (length > 2 && text[1] == L' ') {
        Copy(text + 2, length - 2);
        const wchar_t* alias = work.c_str();
        int aliasLength = length - 2;
        int pureLength;
        CheckCharacterName(rules, currentCode, alias, pureLength, aliasLength);
        // A formal alias must be nothing but a name, so the first character behind the pure name
        // is reported. With a pure length of 5 out of 9, that is alias[5], and the excerpt goes on
        // at index 6.
        if (pureLength < aliasLength)
            ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, alias[pureLength], alias,
                               alias + pureLength + 1);
        if (Checks(DiagnosticFlag::UniqueNames)) {
            uniqueness.Prepare(currentCode, alias, pureLength);
            uniqueness.File(context);
        }
    }
    CheckAlias(text, length);
    // By now work holds the bare name or what CheckAlias copied, so the full line is fetched again
    // before the sign goes on.
    Copy(text, length);
    work[0] = kReferenceMark;
    Append(ItemType::Alias, work.c_str(), length);
    ++g_NamesListStats.formalAliases;
}

// Only reports; the callers append the line anyway. The chain gives at most one report, and the
// length is tested first so that text[1] is a character of the line.
void CNamesListParser::CheckAlias(const wchar_t* text, int length) {
    if (length < 2) {
        Copy(text, length);
        ReportParseCodeError(work.c_str(), context, IDS_EMPTY_SECONDARY_LINE, currentCode);
    } else if (text[1] != L' ') {
        ReportParseCodeErrorAt(context, IDS_SPACE_EXPECTED, currentCode, text[1], text, text + 2);
    } else if (noEntry) {
        Copy(text, length);
        ReportParseError(IDS_MISSING_CHARACTER_ENTRY, context, work.c_str(), L"");
    }
}

bool CNamesListParser::ParseCrossRefLine(const wchar_t* text, int length) {
    Copy(text, length);
    ConvertOldStyleCrossRef();
    if (!CheckCrossRef())
        return false;
    const wchar_t* crossRef = work.c_str();
    // Conversion shortens an old-style reference, so the length comes from work and not from the
    // parameter.
    int crossRefLength = static_cast<int>(work.size());
    // Without an entry there is no code for the reference to start from, so it becomes a bare item
    // and is not recorded.
    if (!noEntry)
        RecordCrossReference(crossRef, currentCode);
    if (Checks(DiagnosticFlag::CrossReferences))
        CheckCrossRefName(crossRef, context, crossRefLength, list.iso, list.noncharacterText);
    AppendConverted(noEntry ? ItemType::BareCrossRef : ItemType::CrossRef, crossRef, crossRefLength);
    ++(noEntry ? g_NamesListStats.bareCrossRefs : g_NamesListStats.crossRefs);
    return true;
}

void CNamesListParser::ConvertOldStyleCrossRef() {
    work[0] = kArrow;
    if (work.compare(0, 3, L"\u2192 (") != 0)
        return;
    // The last hyphen is the separator, because the name may have its own, as in "x (hyphen-minus
    // - 002D)".
    size_t dash = work.rfind(L'-');
    size_t size = work.size();
    // Both lengths computed below are unsigned: dash > 3 keeps nameLength from wrapping, and the
    // blank after the hyphen with the final ')' does the same for codeLength.
    bool valid = dash != std::wstring::npos && dash > 3 && work[dash - 1] == L' ' && dash + 1 < size &&
                 work[dash + 1] == L' ' && work.back() == L')' && size - dash <= kMaxOldStyleTail;
    if (!valid) {
        // The '(' stays at index 2, where CheckCrossRef then finds no digit and refuses the line.
        ReportParseCodeError(work.c_str(), context, IDS_EXPECTED_OLD_STYLE_XREF, currentCode);
        return;
    }
    // "x (name - CODE)" becomes "-> CODE name": the code moves to the front, the '(' in front of
    // the name becomes the blank after the code, and " - )" goes.
    wchar_t* text = &work[0];
    // For "x (name - 0041)" size is 15 and dash is 8, so both lengths are 4. The rotation turns
    // "(name - 0041" into "0041(name - ", index 6 becomes a blank, and the resize to 11 leaves the
    // arrow, a blank and "0041 name".
    size_t nameLength = dash - 4, codeLength = size - dash - 3;
    std::rotate(text + 2, text + dash + 2, text + size - 1);
    text[2 + codeLength] = L' ';
    work.resize(3 + codeLength + nameLength);
}

// "-> CODE" and, after a blank, the target's name, which is in lower case up to its first hyphen.
bool CNamesListParser::CheckCrossRef() {
    if (!inBlockList)
        return false;
    const wchar_t* text = work.c_str();
    size_t length = work.size();
    if (length < 2) {
        ReportParseCodeError(text, context, IDS_EMPTY_SECONDARY_LINE, currentCode);
        return false;
    }
    if (text[1] != L' ') {
        ReportParseCodeErrorAt(context, IDS_SPACE_EXPECTED, currentCode, text[1], text, text + 2);
        return false;
    }
    int digits = 0;
    while (IsUpperHexDigit(text[2 + digits]))
        ++digits;
    const wchar_t* after = text + 2 + digits;
    // The code needs four to six digits, followed by a blank or the end: 200B passes, 41 and
    // 0000041 fail.
    bool valid = length >= 6 && digits >= 4 && digits <= kMaxCodeDigits && (*after == 0 || *after == L' ');
    if (valid && *after == L' ') {
        for (const wchar_t* name = after + 1; *name && *name != L'-'; ++name)
            if (*name >= L'A' && *name <= L'Z')
                valid = false;
    }
    if (!valid)
        ReportParseCodeError(text, context, IDS_BAD_XREF, currentCode);
    return valid;
}

bool CNamesListParser::ParseVariationLine(const wchar_t* text, int length) {
    Copy(text, length);
    // No flags are needed, since ParseSecondaryLine has already dealt with title lines and lines
    // under an unsupported summary.
    int kind = ValidateVariationLine(0, work.c_str(), context, EntryCode());
    if (kind == VariationLineKind::Invalid)
        return false;
    // Once the arena is full no item is made, but the base still joins its set and the line is
    // counted. The line on which the arena runs out returns before both.
    if (!arenaFull) {
        CItem* item = converter.AppendVariationLine(length, last, work.c_str(), currentCode);
        if (!item) {
            ReportArenaFull();
            return false;
        }
        last = item;
        ++g_NamesListStats.items;
    }
    (kind == VariationLineKind::Sequence ? variations.sequenceBases : variations.alternateBases)
        ->Add(currentCode);
    ++g_NamesListStats.variationLines;
    return true;
}

// A comment without an entry is reported but still appended. The text must not be empty, as its
// first character is overwritten; ParseSecondaryLine returns early on an empty one.
void CNamesListParser::ParseCommentLine(const wchar_t* text, int length, wchar_t sign) {
    Copy(text, length);
    if (noEntry)
        ReportParseError(IDS_MISSING_CHARACTER_ENTRY, context, work.c_str(), L"");
    work[0] = sign;
    AppendConverted(ItemType::Comment, work.c_str(), length);
    ++g_NamesListStats.comments;
}

void CNamesListParser::ReportTextAfterTab(const wchar_t* tab, const wchar_t* lineEnd) {
    CRefString excerpt;
    excerpt.InitFromTextN(tab, static_cast<int>(lineEnd - tab));
    // While prevNext is still kNoneYet, the report goes out without a code.
    if (prevNext == kNoneYet)
        ReportParseError(IDS_LINE_TRUNCATED, context, L"", excerpt.Chars());
    else
        ReportParseCodeError(excerpt.Chars(), context, IDS_LINE_TRUNCATED_NEAR_CODE, currentCode);
}
