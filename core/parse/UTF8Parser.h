#pragma once
#include "core/parse/TokParserBase.h"
#include <memory>

class CMappedFile;

// Scans the UTF-8 bytes of a whole mapped file in place: tokens are byte ranges of the mapping, which
// is never written, and a token's UTF-16 text is made only when it is asked for.
class CUTF8Parser : public CTokParserBase<const char> {
public:
    // mapping: borrowed; sourceKind: borrowed, names the input in error captions.
    CUTF8Parser(CMappedFile* mapping, const wchar_t* sourceKind);

    bool NextLine() override;
    bool NextToken() override;
    // The scan of the current line starts again.
    bool SetDelimiters(const wchar_t* newDelimiters) override;
    // The token as UTF-16, made on first use and kept while it is the current token.
    const wchar_t* TokenText() const override;
    int TokenLength() const override;
    // Null: the lines are not held as UTF-16 text.
    const wchar_t* LineText() const override { return nullptr; }
    int LineNumber() const override { return lineNumber; }
    const wchar_t* SourceKind() const override { return sourceKind; }
    const wchar_t* FileName() const override;
    // Reads the token's bytes; start counts bytes, which agrees with the UTF-16 units over the ASCII
    // text before a code.
    bool ParseCodePoint(unsigned& value, int start, int& count) override;
    // True for an empty line, else when the token (the line when no token was read) starts with one
    // of the characters.
    bool IsCommentLine(const wchar_t* characters) override;
    // Compares the token's bytes when name is null.
    bool ScanKeyword(int& value, const CKeywordList* list, const wchar_t* name) override;

    // The token's bytes are all of bytes.
    bool MatchNarrow(const char* bytes) const;

private:
    void DropText() { text.reset(); }

    mutable std::unique_ptr<wchar_t[]> text; // the current token as UTF-16, null until asked for
    mutable int textLength = 0;
    const char* dataStart; // borrowed; behind the UTF-8 byte-order mark when there is one
    const char* lineStart; // the current line, null when there is none
    int lineRemaining;     // bytes from lineStart to the end of the data
    int lineNumber;
    const wchar_t* sourceKind;
    const wchar_t* delimiters; // borrowed
    CMappedFile* mapping;      // borrowed
};
