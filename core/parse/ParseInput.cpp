/*
 * Serves lines one at a time from a text file or an array, keeping the line number that reports
 * show.
 */
#include "core/parse/ParseInput.h"
#include "core/files/TextFile.h"
#include <cwchar>

const wchar_t* CParseInput::SourceName() const {
    return L"";
}

bool CParseInputFile::ReadLine(const wchar_t*& line, int& length) {
    line = file->ReadLine(&length);
    if (!line)
        return false;
    ++lineNumber;
    return true;
}

const wchar_t* CParseInputFile::SourceName() const {
    return file->GetFileName();
}

bool CParseInputLineBuffer::ReadLine(const wchar_t*& line, int& length) {
    if (next >= lines->GetCount())
        return false;
    const wchar_t* text = lines->At(next++);
    // A null entry reads as an empty line, since false would end the input.
    line = text ? text : L"";
    length = static_cast<int>(wcslen(line));
    return true;
}
