/*
 * Drives one load: it reads the file line by line, picks a handler by the first characters and
 * closes the last block at the end. The handlers grow a single chain of items behind last; when an
 * append finds no room, arenaFull is set and the loop in Run ends. prevNext, blockStart and
 * blockEnd carry the position between lines, and EndBlock derives from them which codes at the end
 * of a block had no entry. An object serves one Run, since this state is not reset.
 */
#include "chardata/nameslist/NamesListParser.h"
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/nameslist/ReferenceNames.h"
#include "chardata/nameslist/VariationState.h"
#include "core/sets/BitSet.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/files/TextFile.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"

namespace {

// Longer gaps are ranges the list leaves out on purpose, not positions it forgot.
constexpr unsigned kMaxGap = 513;

// With a frequency of 10,000,000, a difference of 25,000 ticks gives 2.5, which Run cuts to 2.
double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

} // namespace

// The members are initialised in the order of their declaration, so flags is set before Checks
// reads it for uniqueness, and rules exists before converter takes it. flags is a copy: later
// changes to g_DiagnosticFlags do not reach Checks.
CNamesListParser::CNamesListParser(CNamelist& list, CParseContext& context, CItem* head, CTextFile& file)
    : list(list), context(context), file(file), variations(*list.variationState), rules(context),
      converter(rules), flags(g_DiagnosticFlags),
      uniqueness(Checks(DiagnosticFlag::UniqueNames), Checks(DiagnosticFlag::LooseNames)), last(head),
      blockStartItem(nullptr), skipTitle(!list.showTitleSection) {}

bool CNamesListParser::Run() {
    // Runs before the clock starts, so parseTime leaves out the reading of the reference names.
    LoadReferenceNames();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    int length = 0;
    while (!context.stopped && !arenaFull) {
        const wchar_t* line = file.ReadLine(&length);
        if (!line)
            break;
        ++context.lineNumber;
        ParseLine(line, length);
    }
    // Runs after a stop or a full arena as well, so the line count and totals cover what was read.
    FinishFile();
    LARGE_INTEGER end;
    QueryPerformanceCounter(&end);
    g_NamesListStats.parseTime = static_cast<int>(Milliseconds(start, end));
    return context.stopped;
}

void CNamesListParser::LoadReferenceNames() {
    // Both reference sources serve the loose check alone; if one cannot be read, that is reported
    // and the load goes on without it.
    if (!Checks(DiagnosticFlag::LooseNames))
        return;
    if (Checks(DiagnosticFlag::UseNamedSequences) && !LoadNamedSequencesForCheck(context))
        ReportParseError(IDS_NAMED_SEQUENCES_NOT_READ, context, L"0000", L"");
    if (Checks(DiagnosticFlag::UseUnicodeData) && !LoadNameDataForCheck(context))
        ReportParseError(IDS_UNICODE_DATA_NAMES_NOT_READ, context, L"", L"");
}

void CNamesListParser::ParseLine(const wchar_t* line, int length) {
    bool header = line[0] == L'@';
    if (IsUpperHexDigits(line, 4))
        ParseCodeLine(line, length);
    else if (header)
        ParseHeaderLine(line, length);
    else
        ParseSecondaryLine(line, length);
    // Set last, because ParsePlusHeader needs the value for the line before.
    previousWasHeader = header;
}

void CNamesListParser::FinishFile() {
    EndBlock();
    if (inBlockList && blockEnd < kLastCodePoint)
        AddUnassigned(blockEnd + 1, kLastCodePoint);
    g_NamesListStats.linesInFile = context.lineNumber;
    g_NamesListStats.totalCharacters += g_NamesListStats.characters;
}

bool CNamesListParser::PreviousBlockHasEntries() const {
    // Before the first block header there is no previous block, whatever the starting values say.
    return inBlockList && prevNext != kNoneYet && blockStart < prevNext;
}

// If the last code was 0x377 and the block ends at 0x37F, the codes 0x378 to 0x37F are handled
// here. This comes before the variations so that reserved entries stand ahead of the items these
// append.
void CNamesListParser::EndBlock() {
    if (PreviousBlockHasEntries()) {
        if (list.iso)
            FillGap(prevNext, blockEnd);
        else
            AddUnassigned(prevNext, blockEnd);
    }
    if (!inBlockList || arenaFull)
        return;
    CItem* before = last;
    bool stored = FinishBlockVariations(blockStart, blockEnd, blockStartItem, last, variations);
    CountAppendedSince(before);
    if (!stored)
        ReportArenaFull();
}

void CNamesListParser::FillGap(unsigned from, unsigned to) {
    // Testing to < from first keeps the unsigned subtraction from wrapping. A gap of 513 codes is
    // still filled; one of 514 gets neither entries nor a mark as unassigned.
    if (to < from || to > kLastCodePoint || to - from + 1 > kMaxGap)
        return;
    if (!list.suppressReservedLines) {
        for (unsigned code = from; code <= to; ++code) {
            wchar_t hex[9];
            int digits = static_cast<int>(FormatCodePointHex(code, hex) - hex);
            if (!Append(ItemType::CharCode, hex, digits, false) ||
                !Append(ItemType::CharName, list.reservedText, list.reservedLength, false))
                return;
            ++g_NamesListStats.generatedLines;
            ++g_NamesListStats.nameLines;
        }
    }
    AddUnassigned(from, to);
}

// Callers may pass an empty range or call without the check switched on; both do nothing.
void CNamesListParser::AddUnassigned(unsigned first, unsigned last) {
    if (last > kLastCodePoint)
        last = kLastCodePoint;
    if (g_UnassignedCodes && first <= last)
        g_UnassignedCodes->AddRange(first, last);
}

bool CNamesListParser::Append(int type, const wchar_t* text, int length, bool forLine) {
    if (arenaFull)
        return false;
    CItem* item = last->InsertAfterN(type, text, length, &context, currentCode);
    if (!item) {
        ReportArenaFull();
        return false;
    }
    last = item;
    if (forLine)
        ++g_NamesListStats.items;
    return true;
}

bool CNamesListParser::AppendConverted(int type, const wchar_t* text, int length) {
    if (arenaFull)
        return false;
    CItem* item = converter.AppendConverted(length, text, last, type, currentCode);
    if (!item) {
        ReportArenaFull();
        return false;
    }
    last = item;
    ++g_NamesListStats.items;
    return true;
}

void CNamesListParser::CountAppendedSince(CItem* before) {
    // Starts at the old end and looks at item->next, so before itself is not counted.
    for (CItem* item = before; item != last; item = item->next) {
        ++g_NamesListStats.items;
        if (item->next->type == ItemType::Generated)
            ++g_NamesListStats.generatedHeaders;
    }
}

void CNamesListParser::ReportArenaFull() {
    if (arenaFull)
        return;
    // Set before the report so that later failures return early and the message appears once.
    arenaFull = true;
    ReportParseCodeError(L"", context, IDS_NAMES_LIST_TOO_LARGE, prevNext);
}

void CNamesListParser::Copy(const wchar_t* text, int length) {
    // Replaces the earlier content, so a pointer taken from work.c_str() must not be kept across a
    // call.
    work.assign(text, length);
}
