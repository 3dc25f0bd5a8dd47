/*
 * Splits lines into fields at delimiter characters; the derived parsers differ in where their
 * lines come from. ReadFrom or a constructor hands a line to SetLine, which keeps the text for
 * whole-line tests and sets scan, the position that NextToken moves from field to field. A new
 * line drops the current field and a pending push-back.
 */
#include "core/parse/StdParser.h"
#include "core/text/AsciiClass.h"
#include "core/text/FieldSplit.h"
#include <cwchar>

CStdParserBase::CStdParserBase(const wchar_t* sourceKind)
    : line(nullptr), fieldStart(nullptr), scan(nullptr), pushedBack(false), delimiters(L"\t"), gap(0),
      lineNumber(0), lineLength(0), fieldLength(0), atLineStart(false), sourceKind(sourceKind) {}

void CStdParserBase::SetLine(const wchar_t* text, int length, int number) {
    line = text;
    lineLength = length;
    lineNumber = number;
    scan = fields.Assign(text, length);
    fieldStart = nullptr;
    fieldLength = 0;
    pushedBack = false;
    atLineStart = true;
}

bool CStdParserBase::ReadFrom(CParseInput& input) {
    const wchar_t* text;
    int length;
    if (!input.ReadLine(text, length)) {
        line = fieldStart = scan = nullptr;
        fieldLength = 0;
        atLineStart = false;
        return false;
    }
    SetLine(text, length, input.LineNumber());
    return true;
}

bool CStdParserBase::IsBlankLine() {
    for (int i = 0; i < lineLength; ++i)
        if (!TestAsciiClass(line[i], AsciiClass::Space | AsciiClass::Tab))
            return false;
    return true;
}

bool CStdParserBase::NextToken() {
    // The field is still in fieldStart and fieldLength, so nothing moves and gap stays. Repeated
    // UngetToken calls count as one.
    if (pushedBack) {
        pushedBack = false;
        return fieldStart != nullptr;
    }
    // Taken before the field changes, as gap runs from the old field's end to the new start: A,
    // tab, tab, B gives 2.
    const wchar_t* previousEnd = fieldStart ? fieldStart + fieldLength : scan;
    if (!scan || (!atLineStart && !*scan)) {
        fieldStart = nullptr;
        fieldLength = 0;
        return false;
    }
    atLineStart = false;
    wchar_t* start = scan + (SkipCharsInSet(scan, delimiters) - scan);
    gap = static_cast<int>(start - previousEnd);
    scan = SplitField(start, delimiters, fieldLength);
    fieldStart = fieldLength > 0 ? start : nullptr;
    return fieldStart != nullptr;
}

bool CStdParserBase::SetDelimiters(const wchar_t* text) {
    // Null keeps the current delimiters. A new text applies from the next split on, even in the
    // middle of a line.
    if (text)
        delimiters = text;
    return true;
}

bool CStdParserBase::UngetToken() {
    pushedBack = true;
    return true;
}

CStdParser::CStdParser(CTextFile* file)
    : CStdParserBase(L"Font Description File"), input(new CParseInputFile(file)) {}

CStdParser::CStdParser(const CDynArray<wchar_t*>* lines)
    : CStdParserBase(L"Font Description Buffer"), input(new CParseInputLineBuffer(lines)) {}

bool CStdParser::NextLine() {
    return ReadFrom(*input);
}

CStdFileParser::CStdFileParser(CTextFile* file, const wchar_t* sourceKind)
    : CStdParserBase(sourceKind), input(file) {}

bool CStdFileParser::NextLine() {
    return ReadFrom(input);
}

CStdLineParser::CStdLineParser(const wchar_t* text) : CStdParserBase(L"Font Range") {
    // The only line is loaded here as number 1, so tokens are read without a NextLine call. Null
    // becomes an empty line.
    SetLine(text ? text : L"", text ? static_cast<int>(wcslen(text)) : 0, 1);
}

bool CStdLineParser::NextLine() {
    return false;
}
