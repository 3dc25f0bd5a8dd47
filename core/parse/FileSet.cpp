#include "core/parse/FileSet.h"
#include "core/base/Except.h"
#include "core/sets/SetSlots.h"
#include "core/parse/StdParser.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"

namespace {

// What may follow a code or range in its field: nothing, or blanks and then nothing or a comment.
bool EndsCleanly(const wchar_t* rest) {
    if (*rest && *rest != L' ')
        return false;
    while (*rest == L' ')
        ++rest;
    return !*rest || *rest == L';' || *rest == L'#';
}

} // namespace

CFileSet::CFileSet(CTextFile& file, bool stopAtAsterisk) {
    CStdFileParser parser(&file, L"file");
    while (parser.NextLine()) {
        if (parser.IsBlankLine() || parser.IsCommentLine(L";#"))
            continue;
        if (stopAtAsterisk && parser.LineText()[0] == '*')
            break;
        parser.NextToken();
        unsigned first, last;
        int count;
        if (!parser.ParseCodePoint(first, 0, count)) {
            parser.ReportErrorId(IDS_UNEXPECTED_INPUT, nullptr);
            continue;
        }
        // A code followed by ".." is meant as a range, also when what follows is no second code.
        const wchar_t* after = parser.TokenText() + count;
        last = first;
        if (after[0] == '.' && after[1] == '.') {
            int lastCount;
            if (!parser.ParseCodeRange(first, last, lastCount) || first > last) {
                parser.ReportErrorId(IDS_INVALID_RANGE, nullptr);
                continue;
            }
            after += 2 + lastCount;
        }
        // Files have been read with anything after the code, so the code is still taken when the user
        // goes on.
        if (!EndsCleanly(after))
            parser.ReportErrorId(IDS_UNEXPECTED_INPUT, nullptr);
        AddRange(first, last);
    }
}

bool LoadSetFile(const wchar_t* path, int slot) {
    try {
        CTextFile file(path, false, static_cast<int>(GetACP()));
        return ReadSetFileIntoSlot(file, slot);
    } catch (const CExcept& e) {
        e.Report(nullptr);
        StoreInSetSlot(nullptr, slot);
        return false;
    }
}

bool ReadSetFileIntoSlot(CTextFile& file, int slot) {
    CBitSet* set = nullptr;
    try {
        set = new CFileSet(file, false);
    } catch (const CExcept& e) {
        e.Report(nullptr);
    }
    StoreInSetSlot(set, slot);
    return set != nullptr;
}
