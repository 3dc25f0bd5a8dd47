#include "chardata/ReferenceNames.h"
#include "chardata/NameIndexes.h"
#include "chardata/NameRules.h"
#include "core/Except.h"
#include "core/ParseReports.h"
#include "core/Path.h"
#include "core/TextFile.h"
#include <cwchar>
#include <functional>

namespace {

constexpr int kReferenceCodePage = 1252;
constexpr int kParsingCaptionId = 1125;
constexpr int kSameSequenceFilesId = 1201;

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

bool LoadNamedSequencesForCheck(CParseContext& context, const CReferenceNameFile& sequences,
                                const CReferenceNameFile& provisional) {
    auto readFrom = [](unsigned firstCode) {
        return [firstCode](CTextFile& file, CParseContext& fileContext) {
            return ReadNamedSequenceNames(file, firstCode, fileContext);
        };
    };
    if (!LoadReferenceFile(sequences, readFrom(kNamedSequencesBaseCode)))
        return false;
    if (CRefString(sequences.path).EqualsNoCase(provisional.path)) {
        ReportParseError(kSameSequenceFilesId, context, sequences.path, provisional.path);
        return false;
    }
    return LoadReferenceFile(provisional, readFrom(kProvisionalSequencesBaseCode));
}
