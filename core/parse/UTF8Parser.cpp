#include "core/parse/UTF8Parser.h"
#include "core/text/HexCodes.h"
#include "core/containers/KeywordList.h"
#include "core/files/MappedFile.h"
#include "core/text/TextFunctions.h"
#include <cstring>
#include <cwchar>

namespace {

constexpr char kCtrlZ = 0x1A;

bool IsLineEnd(char byte) {
    return byte == 0 || byte == '\n' || byte == '\r' || byte == kCtrlZ;
}

} // namespace

CUTF8Parser::CUTF8Parser(CMappedFile* mapping, const wchar_t* sourceKind)
    : dataStart(reinterpret_cast<const char*>(mapping->Begin())), lineStart(nullptr), lineRemaining(0),
      lineNumber(0), sourceKind(sourceKind), delimiters(L""), mapping(mapping) {
    int size = static_cast<int>(mapping->Size());
    // A plain mapping still holds the byte-order mark that a text file would have skipped.
    if (size >= 3 && memcmp(dataStart, "\xEF\xBB\xBF", 3) == 0) {
        dataStart += 3;
        size -= 3;
    }
    pos = dataStart;
    remaining = size;
}

bool CUTF8Parser::NextLine() {
    DropText();
    classes.Build(delimiters);
    SkipLine();
    if (pos > dataStart && pos[-1] == '\r' && remaining > 0 && *pos == '\n') {
        ++pos;
        --remaining;
    }
    bool atCtrlZ = (pos > dataStart && pos[-1] == kCtrlZ) || (remaining > 0 && *pos == kCtrlZ);
    if (remaining == 0 || atCtrlZ) {
        ClearToken();
        lineStart = nullptr;
        state = ScanState::LineDone;
        return false;
    }
    lineStart = pos;
    lineRemaining = remaining;
    StartLine(pos, remaining);
    ++lineNumber;
    return true;
}

bool CUTF8Parser::NextToken() {
    DropText();
    return CTokParserBase::NextToken();
}

bool CUTF8Parser::SetDelimiters(const wchar_t* newDelimiters) {
    delimiters = newDelimiters ? newDelimiters : L"";
    bool ok = classes.Build(delimiters);
    if (lineStart) {
        DropText();
        StartLine(lineStart, lineRemaining);
    }
    return ok;
}

const wchar_t* CUTF8Parser::TokenText() const {
    if (!tokenStart)
        return nullptr;
    if (!text) {
        text.reset(DupUtf8Text(tokenLength, tokenStart));
        textLength = static_cast<int>(wcslen(text.get()));
    }
    return text.get();
}

int CUTF8Parser::TokenLength() const {
    return TokenText() ? textLength : 0;
}

const wchar_t* CUTF8Parser::FileName() const {
    return mapping->GetFileName();
}

bool CUTF8Parser::ParseCodePoint(unsigned& value, int start, int& count) {
    bool inside = tokenStart && start >= 0 && start < tokenLength;
    return ParseHexCodePointNarrow(inside ? tokenStart + start : "", inside ? tokenLength - start : 0, value,
                                   count);
}

bool CUTF8Parser::IsCommentLine(const wchar_t* characters) {
    if (!lineStart || IsLineEnd(*lineStart))
        return true;
    unsigned first = static_cast<unsigned char>(tokenLength > 0 ? *tokenStart : *lineStart);
    return characters && first < 0x80 && wcschr(characters, static_cast<wchar_t>(first));
}

bool CUTF8Parser::ScanKeyword(int& value, const CKeywordList* list, const wchar_t* name) {
    if (name)
        return CTokParserBase::ScanKeyword(value, list, name);
    return list && tokenStart && ScanKeywordListNarrow(tokenStart, *list, tokenLength, value);
}

bool CUTF8Parser::MatchNarrow(const char* bytes) const {
    return bytes && tokenStart && strlen(bytes) == static_cast<size_t>(tokenLength) &&
           memcmp(bytes, tokenStart, tokenLength) == 0;
}
