#pragma once
#include "chardata/nameslist/CommentConversion.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/nameslist/NameRules.h"
#include "core/sets/Set.h"
#include <string>
#include <windows.h>

class CNamelist;
class CTextFile;
struct CItem;
struct CParseContext;
struct VariationState;

// The line loop of one names-list load and everything it keeps between lines. The parts of the
// grammar live in their own sources: NamesListParser.cpp (the loop, gaps and block ends),
// NamesListCodeLines.cpp, NamesListHeaders.cpp and NamesListSecondary.cpp.
class CNamesListParser {
public:
    // Everything is borrowed; the list's defined set, the check sets of the diagnostics flags and
    // the list's variation state exist.
    CNamesListParser(CNamelist& list, CParseContext& context, CItem* head, CTextFile& file);
    CNamesListParser(const CNamesListParser&) = delete;
    CNamesListParser& operator=(const CNamesListParser&) = delete;

    // Reads every line; true when the user stopped the reading.
    bool Run();

private:
    // No code line has been read yet.
    static constexpr unsigned kNoneYet = 0x110001;

    void LoadReferenceNames();
    void ParseLine(const wchar_t* line, int length);
    void FinishFile();

    // Code lines.
    void ParseCodeLine(const wchar_t* line, int length);
    void AppendReservedName(unsigned code);
    void AppendCrossRefEntry(const wchar_t* name, int length, unsigned code);
    void AppendCharacterName(const wchar_t* name, int length, unsigned code);

    // Header lines.
    void ParseHeaderLine(const wchar_t* line, int length);
    void ParseSkippedTitleHeader(int count, bool plus, bool tilde, const wchar_t* text, int length);
    void ParsePlusHeader(int count, const wchar_t* line, const wchar_t* text, int length);
    void ParseSummaryHeader(int count, const wchar_t* line, const wchar_t* text, int length);
    void ParsePlainHeader(int count, const wchar_t* line, const wchar_t* text, int length,
                          const wchar_t* lineEnd);
    void ParseBlockHeader(const wchar_t* fields, const wchar_t* lineEnd);
    void AppendBlockName(const wchar_t* name, int length);
    void ParseBlockEnd(const wchar_t* field, int length);
    // The end of the block before a block header or the end of the file.
    void EndBlock();
    bool PreviousBlockHasEntries() const;

    // Secondary lines.
    void ParseSecondaryLine(const wchar_t* line, int length);
    void ParseSemicolonLine(const wchar_t* text, const wchar_t* lineEnd);
    // Handles a secondary line of the block list by its first character; false when it was
    // dropped.
    bool ParseEntryLine(const wchar_t* text, int length);
    bool ParseDecomposition(const wchar_t* text, int length, int type, wchar_t sign);
    bool CheckDecomposition(const wchar_t* text, int length);
    void ParseFormalAlias(const wchar_t* text, int length);
    void CheckAlias(const wchar_t* text, int length);
    bool ParseCrossRefLine(const wchar_t* text, int length);
    bool ParseVariationLine(const wchar_t* text, int length);
    void ParseCommentLine(const wchar_t* text, int length, wchar_t sign);
    // The text in work rewritten from the old style "x (name - CODE)" to U+2192, CODE and name; any
    // other text only gets the arrow for its 'x'.
    void ConvertOldStyleCrossRef();
    // Checks the cross reference in work; false after a report, or silently outside the block list.
    bool CheckCrossRef();
    void ReportTextAfterTab(const wchar_t* tab, const wchar_t* lineEnd);

    // Items: each appended right behind the last one; false when the arena is exhausted, which is
    // reported once and ends the reading. Items for lines of the file count in the statistics.
    bool Append(int type, const wchar_t* text, int length, bool forLine = true);
    bool AppendConverted(int type, const wchar_t* text, int length);
    // The variation summaries append behind last themselves; their items count for the lines.
    void CountAppendedSince(CItem* before);
    void ReportArenaFull();

    // Gap entries and the unassigned code points of the Unassigned / Defined check.
    void FillGap(unsigned from, unsigned to);
    void AddUnassigned(unsigned first, unsigned last);
    bool Checks(DWORD flag) const { return (flags & flag) != 0; }
    // The code point of the current entry, for the reports.
    unsigned EntryCode() const { return noEntry ? kNoCodePoint : currentCode; }
    // work holds the first length units of text, then a NUL.
    void Copy(const wchar_t* text, int length);

    CNamelist& list;
    CParseContext& context;
    CTextFile& file;
    VariationState& variations;
    NameRules rules;
    CCommentConverter converter;
    DWORD flags;
    // The loose check of the list's names runs with its uniqueness check.
    CUniquenessChecks uniqueness;

    CItem* last;           // items go right behind it
    CItem* blockStartItem; // of the current block; null before the first
    unsigned prevNext = kNoneYet;
    unsigned blockStart = kLastCodePoint;
    unsigned blockEnd = kNoCodePoint;
    unsigned gapStart = 0;               // the first code point not yet accounted unassigned
    unsigned currentCode = kNoCodePoint; // of the last code line
    bool inBlockList = false;
    bool noEntry = true;
    bool skipTitle;
    bool blockHasEntries = false;    // a code line since the last block header
    bool previousWasHeader = false;  // the line before was a header line
    bool unsupportedSummary = false; // a refused variation summary header is open
    bool arenaFull = false;
    std::wstring work; // the line being rewritten
};
