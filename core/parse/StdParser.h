#pragma once
#include "core/text/LineCopy.h"
#include "core/parse/ParseInput.h"
#include "core/parse/Parser.h"
#include <memory>

// Cuts each line into fields at delimiter characters (a TAB unless set otherwise); runs of delimiters
// give no empty fields. Lines are lent by their source and stay unchanged: the fields are cut in the
// parser's own copy.
class CStdParserBase : public CParser {
public:
    bool IsBlankLine() override;
    bool NextToken() override;
    bool SetDelimiters(const wchar_t* text) override;
    bool UngetToken() override;
    const wchar_t* TokenText() const override { return fieldStart; }
    int TokenLength() const override { return fieldLength; }
    const wchar_t* LineText() const override { return line; }
    int LineNumber() const override { return lineNumber; }
    const wchar_t* SourceKind() const override { return sourceKind; }

    // The delimiter characters passed over before the current field.
    int Gap() const { return gap; }

protected:
    // sourceKind: borrowed.
    explicit CStdParserBase(const wchar_t* sourceKind);

    // text (borrowed, length units) becomes the current line, numbered number.
    void SetLine(const wchar_t* text, int length, int number);
    // Takes the next line from input; false at its end, which leaves no current line.
    bool ReadFrom(CParseInput& input);

private:
    const wchar_t* line; // borrowed; null when there is none
    CLineCopy fields;    // the copy of the line the fields are cut in
    wchar_t* fieldStart; // in fields; null when there is no field
    wchar_t* scan;       // where the next field search starts
    bool pushedBack;
    const wchar_t* delimiters; // borrowed
    int gap;
    int lineNumber;
    int lineLength;
    int fieldLength;
    bool atLineStart;
    const wchar_t* sourceKind;
};

// Font descriptions from a text file ("Font Description File") or from a buffer of lines ("Font
// Description Buffer").
class CStdParser : public CStdParserBase {
public:
    // Borrowed.
    explicit CStdParser(CTextFile* file);
    // Borrowed, as are the lines.
    explicit CStdParser(const CDynArray<wchar_t*>* lines);

    bool NextLine() override;
    // The file's name; empty for a buffer.
    const wchar_t* FileName() const override { return input->SourceName(); }

private:
    std::unique_ptr<CParseInput> input;
};

// The lines of a text file.
class CStdFileParser : public CStdParserBase {
public:
    // file: borrowed; sourceKind: borrowed.
    CStdFileParser(CTextFile* file, const wchar_t* sourceKind);

    bool NextLine() override;
    const wchar_t* FileName() const override { return input.SourceName(); }

private:
    CParseInputFile input;
};

// One given text as line 1, its fields ready at once ("Font Range").
class CStdLineParser : public CStdParserBase {
public:
    // Borrowed.
    explicit CStdLineParser(const wchar_t* text);

    // There is no further line.
    bool NextLine() override;
    const wchar_t* FileName() const override { return L""; }
};
