#pragma once
#include "core/text/LineCopy.h"
#include "core/parse/TokParserBase.h"

class CTextFile;

// Scans the UTF-16 lines of a text file into classified tokens.
class CTokParser : public CTokParserBase<wchar_t> {
public:
    // file: borrowed; sourceKind: borrowed, names the input in error captions.
    CTokParser(CTextFile* file, const wchar_t* sourceKind);

    bool NextLine() override;
    // False when a delimiter lies above U+007F. The scan of the current line starts again.
    bool SetDelimiters(const wchar_t* text) override;
    const wchar_t* TokenText() const override { return tokenStart; }
    int TokenLength() const override { return tokenLength; }
    // The line as read, whole.
    const wchar_t* LineText() const override { return line; }
    int LineNumber() const override { return lineNumber; }
    const wchar_t* SourceKind() const override { return sourceKind; }
    const wchar_t* FileName() const override;

private:
    void RestartLine();

    const wchar_t* line; // the file's line buffer, borrowed; null when there is no line
    CLineCopy scanText;  // the copy the scanner cuts into tokens
    int lineNumber;
    int lineLength;
    const wchar_t* sourceKind;
    const wchar_t* delimiters; // borrowed
    CTextFile* file;           // borrowed
};
