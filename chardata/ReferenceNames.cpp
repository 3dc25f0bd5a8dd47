#include "chardata/ReferenceNames.h"
#include "chardata/CheckSets.h"
#include "chardata/NameIndexes.h"
#include "chardata/NameRules.h"
#include "core/BitSet.h"
#include "core/Except.h"
#include "core/ParseReports.h"
#include "core/Path.h"
#include "core/TextFile.h"
#include "core/TextFunctions.h"
#include "core/TokParser.h"
#include <cwchar>
#include <functional>

namespace {

constexpr int kReferenceCodePage = 1252;
constexpr int kParsingCaptionId = 1125;
constexpr int kSameSequenceFilesId = 1201;
constexpr int kSameNameDataFilesId = 1202;

using CReferenceReader = std::function<bool(CTextFile& file, CParseContext& context)>;

// Opens the file and reads it with its own parse context, as the project's data-file loaders do:
// true when the reader succeeded and was not stopped. A file that is not there gives false; one that
// cannot be opened or read is reported.
bool LoadReferenceFile(const CReferenceNameFile& reference, const CReferenceReader& read) {
    if (!FileExists(reference.path))
        return false;
    try {
        CTextFile file(reference.path, false, kReferenceCodePage);
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(reference.kindName);
        context.captionId = kParsingCaptionId;
        return read(file, context) && !context.stopped;
    } catch (const CExcept& e) {
        e.Report(nullptr);
        return false;
    }
}

// Both files are read unless they are one; the second is not read after a failure of the first.
bool LoadReferencePair(CParseContext& context, int sameFileId, const CReferenceNameFile& first,
                       const CReferenceReader& readFirst, const CReferenceNameFile& second,
                       const CReferenceReader& readSecond) {
    if (!LoadReferenceFile(first, readFirst))
        return false;
    if (CRefString(first.path).EqualsNoCase(second.path)) {
        ReportParseError(sameFileId, context, first.path, second.path);
        return false;
    }
    return LoadReferenceFile(second, readSecond);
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
        int pureLength;
        int nameLength = CheckCharacterName(rules, code, name.Chars(), pureLength);
        CheckLooseName(context, code, name.Chars(), nameLength);
        ++code;
    }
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
        if (name[0] != L'<') {
            int pureLength;
            int nameLength = CheckCharacterName(rules, code, name, pureLength);
            CheckLooseName(context, code, name, nameLength);
        }
        if (EndsWith(L", First>", name)) {
            rangeFirst = code;
        } else if (g_ReferenceNamedCodes) {
            bool rangeEnd = EndsWith(L", Last>", name) && rangeFirst <= code;
            g_ReferenceNamedCodes->AddRange(rangeEnd ? rangeFirst : code, code);
        }
    }
    return true;
}

bool LoadNamedSequencesForCheck(CParseContext& context, const CReferenceNameFile& sequences,
                                const CReferenceNameFile& provisional) {
    auto readFrom = [](unsigned firstCode) {
        return [firstCode](CTextFile& file, CParseContext& fileContext) {
            return ReadNamedSequenceNames(file, firstCode, fileContext);
        };
    };
    return LoadReferencePair(context, kSameSequenceFilesId, sequences, readFrom(kNamedSequencesBaseCode),
                             provisional, readFrom(kProvisionalSequencesBaseCode));
}

bool LoadNameDataForCheck(CParseContext& context, const CReferenceNameFile& unicodeData,
                          const CReferenceNameFile& aliases) {
    auto read = [](CTextFile& file, CParseContext& fileContext) {
        return ReadNameDataNames(fileContext, file);
    };
    return LoadReferencePair(context, kSameNameDataFilesId, unicodeData, read, aliases, read);
}
