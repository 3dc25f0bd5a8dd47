/*
 * Reads a text file line by line and hands the scanner a copy of each line, since the scanner
 * writes NULs behind tokens while LineText must still show the line whole.
 */
#include "core/parse/TokParser.h"
#include "core/files/TextFile.h"

CTokParser::CTokParser(CTextFile* file, const wchar_t* sourceKind)
    : line(nullptr), lineNumber(0), lineLength(0), sourceKind(sourceKind), delimiters(L""), file(file) {}

bool CTokParser::NextLine() {
    line = file->ReadLine(&lineLength);
    if (!line) {
        ClearToken();
        state = ScanState::LineDone;
        return false;
    }
    ++lineNumber;
    classes.Build(delimiters);
    RestartLine();
    return true;
}

bool CTokParser::SetDelimiters(const wchar_t* text) {
    delimiters = text ? text : L"";
    bool ok = classes.Build(delimiters);
    // The new classes make tokens already cut obsolete, so the line is copied afresh without their
    // NULs.
    if (line)
        RestartLine();
    return ok;
}

void CTokParser::RestartLine() {
    StartLine(scanText.Assign(line, lineLength), lineLength);
}

const wchar_t* CTokParser::FileName() const {
    return file->GetFileName();
}
