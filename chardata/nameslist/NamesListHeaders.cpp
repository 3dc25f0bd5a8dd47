/*
 * Turns a line that starts with '@' into items behind last and keeps the block bounds that the
 * rest of the load works with. ParseHeaderLine splits the line into its '@' count, an optional '+'
 * or '~' and its text, then passes these to the method for that form. A "@@" line with text
 * reaches ParseBlockHeader, which closes the block before it and then appends start, name and end
 * in that order. blockStart, blockEnd and blockStartItem must describe the old block until
 * EndBlock has run, because EndBlock fills the gap and finishes the variations from them.
 */
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "chardata/nameslist/KnownFiles.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListParser.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/nameslist/VariationState.h"
#include "core/sets/BitSet.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr wchar_t kBullet = 0x2022;
// The lines no longer than a lone "@@@" have no text and need none.
constexpr int kBareTagLength = 3;
// Blocks from the first code line on start above the controls that need no entries.
constexpr unsigned kFirstListedBlock = 32;

// Without a TAB the field runs to lineEnd, so a field that starts at lineEnd comes out empty;
// ParseBlockHeader relies on this for missing fields.
const wchar_t* FieldEnd(const wchar_t* field, const wchar_t* lineEnd) {
    const wchar_t* tab = wmemchr(field, L'\t', static_cast<size_t>(lineEnd - field));
    return tab ? tab : lineEnd;
}

const wchar_t* FindBracket(const wchar_t* text, const wchar_t* end) {
    for (; text < end; ++text)
        if (*text == L'(' || *text == L')')
            return text;
    return nullptr;
}

// The blocks the list gives only as bounds, whose names are made by rule.
bool HasGeneratedNames(unsigned blockFirst) {
    return IsCjkUnifiedIdeograph(blockFirst) || (blockFirst >= 0xAC00 && blockFirst <= 0xD7AF) ||
           (blockFirst >= 0x38000 && blockFirst <= 0x3AB5F) || IsTangutRange(blockFirst);
}

// Meant for counts 1 to 3; ParseSummaryHeader has turned away the others before it asks for a tag.
const wchar_t* SummaryTag(int count) {
    return count == 1 ? L"@~" : count == 2 ? L"@@~" : L"@@@~";
}

} // namespace

void CNamesListParser::ParseHeaderLine(const wchar_t* line, int length) {
    ++g_NamesListStats.headerLines;
    // A new header line closes a refused summary; ParseSummaryHeader sets the flag again if this
    // one is refused too.
    unsupportedSummary = false;
    const wchar_t* lineEnd = line + length;
    int count = 0;
    while (line[count] == L'@')
        ++count;
    const wchar_t* text = line + count;
    bool plus = *text == L'+';
    if (plus)
        ++text;
    bool tilde = *text == L'~';
    if (tilde)
        ++text;
    if (text < lineEnd) {
        if (*text == L'\t') {
            while (*text == L'\t')
                ++text;
            if (*text == L' ')
                ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, L' ', line, text + 1);
        } else if (*text == L' ') {
            ReportParseError(IDS_MISSING_TAB, context, L"", line);
            for (++text; *text == L'\t';)
                ++text;
        } else if (count == 2 && !plus && !tilde && IsUpperHexDigits(text, 4)) {
            // "@@0000": the code is taken to follow a TAB.
            ReportParseError(IDS_MISSING_TAB, context, L"", line);
        } else {
            ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
            return;
        }
    }
    // For "@@", TAB, "0080", TAB, "Latin-1", TAB, "00FF" the text is "0080" with length 4, and the
    // later fields are reached through lineEnd. The other forms have one field, so a second TAB is
    // reported below and what follows it is dropped.
    const wchar_t* textEnd = FieldEnd(text, lineEnd);
    int textLength = static_cast<int>(textEnd - text);
    if (textLength == 0 && length > kBareTagLength)
        ReportParseCodeError(line, context, IDS_TAB_EXPECTED, currentCode);
    if (count != 2 && textEnd < lineEnd)
        ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, L'\t', line, textEnd + 1);

    // A plain "@@" line with text opens a block and so ends the title section. A bare "@@",
    // otherwise a page break, is still skipped here.
    if (skipTitle) {
        if (count != 2 || plus || tilde || textLength == 0) {
            ParseSkippedTitleHeader(count, plus, tilde, text, textLength);
            return;
        }
        skipTitle = false;
    }
    if (plus)
        ParsePlusHeader(count, line, text, textLength);
    else if (tilde)
        ParseSummaryHeader(count, line, text, textLength);
    else
        ParsePlainHeader(count, line, text, textLength, lineEnd);
}

// While the title section is not shown, its headers count as ignored lines; only its title and
// subtitles are kept.
void CNamesListParser::ParseSkippedTitleHeader(int count, bool plus, bool tilde, const wchar_t* text,
                                               int length) {
    // ParseHeaderLine has already counted the line as a header, so that count is taken back first.
    --g_NamesListStats.headerLines;
    ++g_NamesListStats.specialLines;
    ++g_NamesListStats.ignoredLines;
    if (count != 3 || tilde || length == 0)
        return;
    if (plus) {
        // The copy ends at length, while text itself may go on with a TAB and more. last->Text()
        // must be read before the Append below makes the subtitle the last item.
        Copy(text, length);
        SuppressKnownFileMessages(last->Text(), work.c_str());
    }
    Append(ItemType::SkippedTitle, text, length);
}

void CNamesListParser::ParsePlusHeader(int count, const wchar_t* line, const wchar_t* text, int length) {
    switch (count) {
    case 1:
        ++g_NamesListStats.notices;
        if (length == 0) {
            ReportParseError(IDS_EMPTY_NOTICE, context, L"", L"");
            return;
        }
        Copy(text, length);
        // One unit replaces one unit, so length still fits work.
        if (work[0] == L'*')
            work[0] = kBullet;
        AppendConverted(ItemType::Notice, work.c_str(), length);
        return;
    case 2:
        ++g_NamesListStats.indexTabs;
        // An index tab must directly follow a header line in a block without code lines so far.
        // previousWasHeader still describes the line before, because ParseLine updates it after
        // the handler returns.
        if (!inBlockList || !previousWasHeader || blockHasEntries)
            ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
        else if (length > 0)
            ReportParseError(IDS_INDEX_TAB_TEXT_UNSUPPORTED, context, L"", L"");
        else
            Append(ItemType::IndexTab, L"", 0);
        return;
    case 3:
        ++g_NamesListStats.subtitles;
        if (inBlockList) {
            ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
            return;
        }
        Copy(text, length);
        SuppressKnownFileMessages(last->Text(), work.c_str());
        if (length == 0)
            ReportParseError(IDS_EMPTY_SUBTITLE, context, L"", L"");
        else
            Append(ItemType::Subtitle, text, length);
        return;
    default:
        ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
    }
}

void CNamesListParser::ParseSummaryHeader(int count, const wchar_t* line, const wchar_t* text, int length) {
    // 0 stands for a count without a summary kind, such as 4 in "@@@@~".
    int kind = count == 1   ? VariationSummaryKind::Sequences
               : count == 2 ? VariationSummaryKind::AlternateGlyphs
               : count == 3 ? VariationSummaryKind::Both
                            : 0;
    if (!kind) {
        ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
        return;
    }
    Copy(text, length);
    // A refused header adds no item and is left out of the three counters below.
    if (VariationSummaryCollides(variations, kind)) {
        ReportParseError(IDS_SUMMARY_HEADER_REFUSED, context, work.c_str(), SummaryTag(count));
        unsupportedSummary = true;
        return;
    }
    ++(count == 1   ? g_NamesListStats.variationHeaders
       : count == 2 ? g_NamesListStats.altGlyphHeaders
                    : g_NamesListStats.mixedSummaryHeaders);
    CItem* before = last;
    // "@~" also ends the alternate glyphs of the block, which come before the sequences.
    bool stored = kind != VariationSummaryKind::Sequences ||
                  GenerateVariationSummary(variations, VariationSummaryKind::AlternateGlyphs, blockStart,
                                           blockEnd, blockStartItem, last);
    // The && skips the request if the summary before it could not be stored. Items appended before
    // a failure are still counted.
    stored = stored &&
             RequestVariationSummary(variations, kind, work.c_str(), blockStart, blockEnd, last, context);
    CountAppendedSince(before);
    if (!stored)
        ReportArenaFull();
}

void CNamesListParser::ParsePlainHeader(int count, const wchar_t* line, const wchar_t* text, int length,
                                        const wchar_t* lineEnd) {
    // With noEntry set, EntryCode gives kNoCodePoint, so reports that use it no longer name the
    // last code line. The '+' and '~' headers leave it as it was.
    noEntry = true;
    switch (count) {
    case 1:
        ++g_NamesListStats.subheaders;
        if (length == 0)
            ReportParseError(IDS_EMPTY_SUBHEAD, context, L"", L"");
        else
            Append(ItemType::Subhead, text, length);
        return;
    case 2:
        // A page break stays inside the current block: EndBlock is not called and the bounds are
        // kept.
        if (length == 0) {
            ++g_NamesListStats.pageBreaks;
            Append(ItemType::PageBreak, L"", 0);
        } else {
            ++g_NamesListStats.blocks;
            ParseBlockHeader(text, lineEnd);
        }
        return;
    case 3:
        ++g_NamesListStats.titleLines;
        if (inBlockList)
            ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
        else if (length == 0)
            ReportParseError(IDS_EMPTY_TITLE, context, L"", L"");
        else
            Append(ItemType::Title, text, length);
        return;
    default:
        ReportParseCodeError(line, context, IDS_UNSUPPORTED_COMMAND, currentCode);
    }
}

// The start code, the block name and the end code, separated by TABs.
void CNamesListParser::ParseBlockHeader(const wchar_t* fields, const wchar_t* lineEnd) {
    // Has to come first, since the old block's tail runs from prevNext to blockEnd and the code
    // below overwrites the bounds.
    EndBlock();
    bool hadBlock = inBlockList;
    unsigned previousEnd = blockEnd;
    inBlockList = true;
    blockHasEntries = false;

    // A missing field collapses to lineEnd: with "0080", TAB, "Latin-1" the end field has length
    // 0, which ParseBlockEnd reports.
    const wchar_t* startEnd = FieldEnd(fields, lineEnd);
    const wchar_t* name = startEnd < lineEnd ? startEnd + 1 : lineEnd;
    const wchar_t* nameEnd = FieldEnd(name, lineEnd);
    const wchar_t* endField = nameEnd < lineEnd ? nameEnd + 1 : lineEnd;
    const wchar_t* endFieldEnd = FieldEnd(endField, lineEnd);
    int startLength = static_cast<int>(startEnd - fields);

    blockStart = ParseHexCode(fields, nullptr, nullptr);
    // Until a code line has been read, everything below this block counts as unassigned. A start
    // of 0x80 gives 0 to 0x7F; outside ISO style the controls are taken out again, leaving 0x20 to
    // 0x7E, because AddPredefinedRanges defines them later. CLoadScope creates g_UnassignedCodes
    // under the same flag, so it needs no null test here.
    if (prevNext == kNoneYet) {
        if (Checks(DiagnosticFlag::UnassignedDefined) && blockStart > kFirstListedBlock) {
            AddUnassigned(0, blockStart - 1);
            if (!list.iso) {
                g_UnassignedCodes->RemoveRange(0x00, 0x1F);
                g_UnassignedCodes->Remove(0x7F);
                g_UnassignedCodes->RemoveRange(0x80, 0x9F);
            }
        }
    } else if (blockStart < prevNext) {
        // prevNext is one past the last code: if it is 0x86 and the block starts at 0x80, code
        // 0x85 is reported.
        CRefString lastCode;
        lastCode.AppendCodePointHex(prevNext - 1);
        ReportParseCodeError(lastCode.Chars(), context, IDS_OUTSIDE_BLOCK_STARTING, blockStart);
    }
    // Both bounds are inclusive, so after a block ending at 007F a start of 007F overlaps and 0080
    // does not.
    if (hadBlock && blockStart <= previousEnd) {
        Copy(fields, startLength);
        ReportParseCodeError(work.c_str(), context, IDS_BLOCKS_OVERLAP, previousEnd);
    }
    // If the arena is full, blockStartItem keeps its old value; EndBlock then leaves it alone
    // because arenaFull is set.
    if (!Append(ItemType::BlockStart, fields, startLength))
        return;
    blockStartItem = last;
    // Adjacent blocks give an empty range, such as 0x80 to 0x7F, which AddUnassigned drops. At a
    // start of 0, blockStart - 1 would wrap to a huge value and be clipped to the last code point,
    // marking everything after the old block as unassigned.
    if (hadBlock && blockStart > 0)
        AddUnassigned(previousEnd + 1, blockStart - 1);
    gapStart = blockStart;
    AppendBlockName(name, static_cast<int>(nameEnd - name));
    ParseBlockEnd(endField, static_cast<int>(endFieldEnd - endField));
}

// The name outside ISO style is what stands before a parenthesised part ("C0 Controls and Basic
// Latin (Basic Latin)"), in ISO style the part inside the parentheses.
void CNamesListParser::AppendBlockName(const wchar_t* name, int length) {
    // The empty item keeps the sequence of start, name and end intact.
    if (length == 0) {
        ReportParseCodeError(L"", context, IDS_EMPTY_BLOCK_HEADER, blockStart);
        Append(ItemType::BlockName, L"", 0);
        return;
    }
    const wchar_t* end = name + length;
    if (name[0] == L' ' || name[0] == L'(')
        ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, name[0], name, name + 1);
    const wchar_t* stored = name;
    int storedLength = length;
    // In "C0 Controls and Basic Latin (Basic Latin)" the bracket is at index 28, so 28 units are
    // passed on outside ISO style, with the space before it; ISO style passes the 11 units of
    // "Basic Latin".
    if (const wchar_t* bracket = FindBracket(name, end)) {
        if (bracket > name && bracket[-1] != L' ')
            ReportParseCodeErrorAt(context, IDS_SPACE_EXPECTED, blockStart, *bracket, name, bracket + 1);
        if (end[-1] != L')')
            ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, end[-1], name, end);
        if (list.iso) {
            stored = bracket + 1;
            // Without a second parenthesis the name runs to the end of the field.
            const wchar_t* next = FindBracket(stored, end);
            storedLength = static_cast<int>((next ? next : end) - stored);
        } else {
            storedLength = static_cast<int>(bracket - name);
        }
    } else if (end[-1] == L' ') {
        ReportParseErrorAt(context, IDS_UNEXPECTED_CHARACTER, L' ', name, end);
    }
    Append(ItemType::BlockName, stored, storedLength);
}

void CNamesListParser::ParseBlockEnd(const wchar_t* field, int length) {
    if (length == 0) {
        ReportParseCodeError(L"", context, IDS_INCOMPLETE_BLOCK_HEADER, blockStart);
        return;
    }
    if (!Append(ItemType::BlockEnd, field, length))
        return;
    blockEnd = ParseHexCode(field, nullptr, nullptr);
    // Equal bounds are reported too, but the range test below still lets such a block through.
    if (blockEnd <= blockStart) {
        Copy(field, length);
        ReportParseCodeError(work.c_str(), context, IDS_BLOCK_ENDS_BEFORE_START, blockStart);
    }
    if (!HasGeneratedNames(blockStart) || blockEnd < blockStart || blockEnd > kLastCodePoint)
        return;
    // The range may have been added as a gap earlier, and ReportUnaccountedCodes reports codes
    // found in both sets.
    if (g_UnassignedCodes)
        g_UnassignedCodes->RemoveRange(blockStart, blockEnd);
    // AC00 to D7AF adds 11184 characters. If even one code of the range is already defined, set
    // and total stay unchanged, which avoids counting it twice.
    if (!list.defined->ContainsAny(blockStart, blockEnd)) {
        list.defined->AddRange(blockStart, blockEnd);
        g_NamesListStats.totalCharacters += static_cast<int>(blockEnd - blockStart + 1);
    }
}
