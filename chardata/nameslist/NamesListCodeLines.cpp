#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListParser.h"
#include "chardata/names/NamesListStats.h"
#include "core/sets/BitSet.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "resources/ResourceIds.h"

namespace {

// Gaps of the first 256 code points are the controls and Latin-1, which lists leave out on purpose.
constexpr unsigned kFirstGapCode = 0x100;

} // namespace

// A code, a TAB and the name. A character other than the TAB after the code is dropped and the rest
// of the line still read as the name, so that "0041 LATIN CAPITAL LETTER A" loses only its blank.
void CNamesListParser::ParseCodeLine(const wchar_t* line, int length) {
    const wchar_t* lineEnd = line + length;
    const wchar_t* digitsEnd;
    unsigned code = ParseHexCode(line, &digitsEnd, nullptr);
    const wchar_t* name = digitsEnd;
    bool reservedEntry = false;
    if (digitsEnd == lineEnd) {
        ReportParseCodeError(line, context, IDS_TAB_EXPECTED, prevNext);
        reservedEntry = true;
    } else if (*digitsEnd != L'\t') {
        ReportParseCodeErrorAt(context, IDS_TAB_EXPECTED, prevNext, *digitsEnd, line, digitsEnd + 1);
        ++name;
    }
    while (*name == L'\t')
        ++name;
    if (unsupportedSummary)
        ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);

    bool beyondCodeSpace = code > kLastCodePoint;
    if (beyondCodeSpace || code < blockStart || code > blockEnd)
        ReportParseCodeError(line, context, IDS_OUTSIDE_BLOCK_ENDING, blockEnd);
    if (prevNext != kNoneYet && code < prevNext)
        ReportParseCodeError(line, context, IDS_NOT_SEQUENTIAL, prevNext - 1);
    // A code beyond the code space names no character: the line is dropped, and the lines after it
    // find no open entry.
    if (beyondCodeSpace) {
        ++g_NamesListStats.specialLines;
        ++g_NamesListStats.ignoredLines;
        noEntry = true;
        return;
    }

    if (code > kFirstGapCode && (!noEntry || list.iso))
        FillGap(prevNext > blockStart ? prevNext : blockStart, code - 1);
    prevNext = code + 1;
    if (Checks(DiagnosticFlag::UnassignedDefined)) {
        if (code > 0)
            AddUnassigned(gapStart, code - 1);
        gapStart = code + 1;
    }
    currentCode = code;
    if (!Append(ItemType::CharCode, line, static_cast<int>(digitsEnd - line)))
        return;

    int nameLength = static_cast<int>(lineEnd - name);
    if (reservedEntry || nameLength == 0 || (name[0] == L'<' && name[1] == L'r'))
        AppendReservedName(code);
    else if (name[0] == L'x')
        AppendCrossRefEntry(name, nameLength, code);
    else
        AppendCharacterName(name, nameLength, code);
    noEntry = false;
    blockHasEntries = true;
}

void CNamesListParser::AppendReservedName(unsigned code) {
    Append(ItemType::CharName, list.reservedText, list.reservedLength);
    AddUnassigned(code, code);
    ++g_NamesListStats.reserved;
    ++g_NamesListStats.nameLines;
}

// An entry whose name is a cross reference: it documents an unassigned position.
void CNamesListParser::AppendCrossRefEntry(const wchar_t* name, int length, unsigned code) {
    Copy(name, length);
    ConvertOldStyleCrossRef();
    if (CheckCrossRef()) {
        RecordCrossReference(work.c_str(), code);
        if (Checks(DiagnosticFlag::CrossReferences))
            CheckCrossRefName(work.c_str(), context, static_cast<int>(work.size()), list.iso,
                              list.noncharacterText);
        AppendConverted(ItemType::CrossRef, work.c_str(), static_cast<int>(work.size()));
        ++g_NamesListStats.bareCrossRefs;
    } else {
        AppendConverted(ItemType::Comment, work.c_str(), static_cast<int>(work.size()));
        ++g_NamesListStats.comments;
    }
    AddUnassigned(code, code);
}

void CNamesListParser::AppendCharacterName(const wchar_t* name, int length, unsigned code) {
    if (Checks(DiagnosticFlag::CrossReferences))
        PrefetchCodeName(code);
    int pureLength;
    int checkedLength = CheckCharacterName(rules, code, name, pureLength, length);
    if (checkedLength > pureLength) {
        // The name is followed by " (ISO comment)", " *", or both.
        if (name[pureLength + 1] == L'(')
            ++g_NamesListStats.isoComments;
        if (name[checkedLength - 1] == L'*')
            ++g_NamesListStats.annexPNotes;
    }
    const wchar_t* text = name;
    int textLength = list.iso ? length : pureLength;
    if (IsNoncharacter(code)) {
        --g_NamesListStats.totalCharacters;
        if (list.iso) {
            text = list.noncharacterText;
            textLength = static_cast<int>(wcslen(text));
        }
    }
    bool unique = Checks(DiagnosticFlag::UniqueNames);
    if (unique)
        uniqueness.Prepare(code, name, pureLength);
    Append(ItemType::CharName, text, textLength);
    if (unique)
        uniqueness.File(context);
    if (Checks(DiagnosticFlag::CrossReferences)) {
        // A name that ends the line is NUL-terminated as it stands.
        const wchar_t* pureName = name;
        if (pureLength < length) {
            Copy(name, pureLength);
            pureName = work.c_str();
        }
        CheckCodeName(context, code, pureName);
    }
    list.defined->Add(code);
    ++g_NamesListStats.characters;
    ++g_NamesListStats.nameLines;
}
