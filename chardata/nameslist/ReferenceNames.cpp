#include "chardata/nameslist/ReferenceNames.h"
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/nameslist/NameRules.h"
#include "chardata/project/ProjState.h"
#include "core/sets/BitSet.h"
#include "core/parse/ParseReports.h"
#include "core/files/TextFile.h"
#include "core/text/TextFunctions.h"
#include "core/text/HexCodes.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <string>

namespace {

constexpr int kReferenceCodePage = 1252;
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
    if (CRefString(firstPath).EqualsNoCase(secondPath)) {
        ReportParseErrorComposed(sameFileId, context, firstPath, secondPath);
        return false;
    }
    return second.Load(nullptr);
}

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// A field of a ';'-separated line, its blanks around it left out.
struct CField {
    const wchar_t* text;
    int length;
    const wchar_t* next; // the ';' after it, or the end of the line
};

CField NextField(const wchar_t* from, const wchar_t* end) {
    while (from < end && IsBlank(*from))
        ++from;
    const wchar_t* next = from;
    while (next < end && *next != L';')
        ++next;
    const wchar_t* last = next;
    while (last > from && IsBlank(last[-1]))
        --last;
    return {from, static_cast<int>(last - from), next};
}

bool IsBlankLine(const wchar_t* line) {
    for (; *line; ++line)
        if (*line != L' ' && *line != L'\t')
            return false;
    return true;
}

} // namespace

bool ReadNamedSequenceNames(CTextFile& file, unsigned firstCode, CParseContext& context) {
    NameRules rules(context);
    CUniquenessChecks checks(false, true);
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
        name.InitFromTextN(line, semicolon ? static_cast<int>(semicolon - line) : length);
        // The loose key stops at an annotation, so the whole text gives the key the checked name
        // would.
        checks.Prepare(code, name.Chars(), name.Length());
        int pureLength;
        CheckCharacterName(rules, code, name.Chars(), pureLength);
        checks.File(context);
        ++code;
    }
    return true;
}

// The fields of these files are read from the line itself: only the first two of the fifteen of a
// UnicodeData line are wanted, and a scanner would classify every character of the others.
bool ReadNameDataNames(CParseContext& context, CTextFile& file) {
    NameRules rules(context);
    CUniquenessChecks checks(false, true);
    unsigned rangeFirst = kNoCodePoint;
    std::wstring name;
    int length = 0;
    while (!context.stopped) {
        const wchar_t* line = file.ReadLine(&length);
        if (!line)
            break;
        ++context.lineNumber;
        const wchar_t* end = line + length;
        CField codeField = NextField(line, end);
        unsigned code;
        int digits;
        if (codeField.length == 0 || codeField.text[0] == L'#' ||
            !ParseHexCodePoint(codeField.length, codeField.text, code, digits) || codeField.next == end)
            continue;
        CField nameField = NextField(codeField.next + 1, end);
        name.assign(nameField.text, static_cast<size_t>(nameField.length));
        // Only a name in angle brackets can mark a range.
        bool special = name[0] == L'<';
        if (!special) {
            // The slot of the key is fetched while the name is checked; the loose key stops at an
            // annotation, so the whole field gives the key the checked name would.
            checks.Prepare(code, name.c_str(), nameField.length);
            int pureLength;
            CheckCharacterName(rules, code, name.c_str(), pureLength, nameField.length);
            checks.File(context);
        }
        if (special && EndsWith(L", First>", name.c_str())) {
            rangeFirst = code;
        } else if (g_ReferenceNamedCodes) {
            bool rangeEnd = special && EndsWith(L", Last>", name.c_str()) && rangeFirst <= code;
            g_ReferenceNamedCodes->AddRange(rangeEnd ? rangeFirst : code, code);
        }
    }
    return true;
}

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

bool LoadNamedSequencesForCheck(CParseContext& context) {
    CNamedSeqLoader sequences(ProjectFileSlot::NamedSequencesFile);
    if (!sequences.Load(nullptr))
        return false;
    CNamedSeqLoader provisional(ProjectFileSlot::NamedSequencesProvFile);
    return LoadSecondOfPair(context, IDS_SAME_NAMED_SEQUENCES_FILES, sequences, provisional);
}

bool LoadNameDataForCheck(CParseContext& context) {
    CNameDataLoader unicodeData(ProjectFileSlot::UnicodeDataFile);
    if (!unicodeData.Load(nullptr))
        return false;
    CNameDataLoader aliases(ProjectFileSlot::NameAliasesFile);
    return LoadSecondOfPair(context, IDS_SAME_UNICODE_DATA_AND_ALIASES_FILES, unicodeData, aliases);
}
