/*
 * Reads names from reference data files and runs them through CheckCharacterName and
 * CheckLooseName, so they meet in one loose index with the names filed before them. The two
 * loading functions at the end each take a pair of files, the second only after the first has
 * loaded, and the loaders' Parse hands the open file to the matching reading function. Loose
 * clashes are found only if ResetNameIndexes has sized that index beforehand. Codes from the name
 * data are also collected in g_ReferenceNamedCodes when that set exists.
 */
#include "chardata/ReferenceNames.h"
#include "chardata/CheckSets.h"
#include "chardata/NameIndexes.h"
#include "chardata/NameRules.h"
#include "chardata/ProjState.h"
#include "core/BitSet.h"
#include "core/ParseReports.h"
#include "core/TextFile.h"
#include "core/TextFunctions.h"
#include "core/TokParser.h"
#include <cwchar>

namespace {

constexpr int kReferenceCodePage = 1252;
constexpr int kSameSequenceFilesId = 1201;
constexpr int kSameNameDataFilesId = 1202;
const wchar_t kNameDataKind[] = L"Unicode Data file (parsing for names)";

CRefString SlotKindName(int slot) {
    return g_ProjStateInstance ? g_ProjStateInstance->GetSlotKindName(slot) : CRefString();
}

// The first loader has loaded its file; the second is read too unless the project names the same
// file for both, which is reported.
bool LoadSecondOfPair(CParseContext& context, int sameFileId, CProjFileLoader& first,
                      CProjFileLoader& second) {
    if (!second.Locate(nullptr))
        return false;
    const wchar_t* firstPath = g_ProjStateInstance->GetSlotPath(first.GetSlotIndex());
    const wchar_t* secondPath = g_ProjStateInstance->GetSlotPath(second.GetSlotIndex());
    // One sequence file read through both loaders would file its names under codes from two bases
    // and report them as clashing with themselves.
    if (CRefString(firstPath).EqualsNoCase(secondPath)) {
        ReportParseError(sameFileId, context, firstPath, secondPath);
        return false;
    }
    return second.Load(nullptr);
}

bool IsBlankLine(const wchar_t* line) {
    for (; *line; ++line)
        if (*line != L' ' && *line != L'\t')
            return false;
    return true;
}

} // namespace

// Sequences have no single code, so each name takes the next number from firstCode: the third name
// line gets firstCode + 2, while comment and blank lines use none. The numbers of two files must
// not overlap, because the loose check takes an equal code to mean the same entry.
bool ReadNamedSequenceNames(CTextFile& file, unsigned firstCode, CParseContext& context) {
    NameRules rules(context);
    unsigned code = firstCode;
    int length = 0;
    while (!context.stopped) {
        const wchar_t* line = file.ReadLine(&length);
        if (!line)
            break;
        ++context.lineNumber;
        if (line[0] == L'#' || IsBlankLine(line))
            continue;
        CRefString name;
        const wchar_t* semicolon = wcschr(line, L';');
        // Without a semicolon the whole line is the name.
        name.InitFromTextN(line, semicolon ? static_cast<int>(semicolon - line) : length);
        int pureLength;
        int nameLength = CheckCharacterName(rules, code, name.Chars(), pureLength);
        CheckLooseName(context, code, name.Chars(), nameLength);
        ++code;
    }
    // True also when the context was stopped midway.
    return true;
}

bool ReadNameDataNames(CParseContext& context, CTextFile& file) {
    NameRules rules(context);
    CTokParser parser(&file, L"generic data file");
    parser.SetDelimiters(L";");
    unsigned rangeFirst = kNoCodePoint;
    while (!context.stopped && parser.NextLine()) {
        context.lineNumber = parser.LineNumber();
        unsigned code;
        int digits;
        if (!parser.NextToken() || parser.TokenText()[0] == L'#' || !parser.ParseCodePoint(code, 0, digits) ||
            !parser.NextToken())
            continue;
        const wchar_t* name = parser.TokenText();
        // Bracketed entries such as <control> are not checked as names, yet their codes still
        // count below.
        if (name[0] != L'<') {
            int pureLength;
            int nameLength = CheckCharacterName(rules, code, name, pureLength);
            CheckLooseName(context, code, name, nameLength);
        }
        // A range takes two lines: at 4E00 with First only the start is remembered, and at 9FFF
        // with Last the set gets 4E00 to 9FFF. A Last below the remembered start adds just its own
        // code, as a plain line does.
        if (EndsWith(L", First>", name)) {
            rangeFirst = code;
        } else if (g_ReferenceNamedCodes) {
            bool rangeEnd = EndsWith(L", Last>", name) && rangeFirst <= code;
            g_ReferenceNamedCodes->AddRange(rangeEnd ? rangeFirst : code, code);
        }
    }
    return true;
}

// A slot other than the provisional one gets the main base here; Parse is what turns away slots
// that hold no sequences.
CNamedSeqLoader::CNamedSeqLoader(int slot)
    : CProjFileLoader(slot, nullptr), kind(SlotKindName(slot)),
      baseCode(slot == ProjectFileSlot::NamedSequencesProvFile ? kProvisionalSequencesBaseCode
                                                               : kNamedSequencesBaseCode) {}

int CNamedSeqLoader::GetCodePage() const {
    return kReferenceCodePage;
}

bool CNamedSeqLoader::Parse(CTextFile& file, CParseContext& context, void*) {
    if (slot != ProjectFileSlot::NamedSequencesFile && slot != ProjectFileSlot::NamedSequencesProvFile)
        return false;
    return ReadNamedSequenceNames(file, GetBaseCode(), context);
}

CNameDataLoader::CNameDataLoader(int slot)
    : CProjFileLoader(slot, nullptr),
      kind(slot == ProjectFileSlot::UnicodeDataFile ? CRefString(kNameDataKind) : SlotKindName(slot)) {}

int CNameDataLoader::GetCodePage() const {
    return kReferenceCodePage;
}

bool CNameDataLoader::Parse(CTextFile& file, CParseContext& context, void*) {
    if (slot != ProjectFileSlot::UnicodeDataFile && slot != ProjectFileSlot::NameAliasesFile)
        return false;
    return ReadNameDataNames(context, file);
}

// True only when both files were read. On false the first file's names may already be in the loose
// index, for instance when both slots name one file.
bool LoadNamedSequencesForCheck(CParseContext& context) {
    CNamedSeqLoader sequences(ProjectFileSlot::NamedSequencesFile);
    if (!sequences.Load(nullptr))
        return false;
    CNamedSeqLoader provisional(ProjectFileSlot::NamedSequencesProvFile);
    return LoadSecondOfPair(context, kSameSequenceFilesId, sequences, provisional);
}

// The Unicode data goes first, so a clashing alias is reported as the newer code against the one
// filed from that data.
bool LoadNameDataForCheck(CParseContext& context) {
    CNameDataLoader unicodeData(ProjectFileSlot::UnicodeDataFile);
    if (!unicodeData.Load(nullptr))
        return false;
    CNameDataLoader aliases(ProjectFileSlot::NameAliasesFile);
    return LoadSecondOfPair(context, kSameNameDataFilesId, unicodeData, aliases);
}
