#pragma once
#include "core/containers/DynArray.h"

class CTextFile;

// A source of lines for CStdParser.
class CParseInput {
public:
    CParseInput() = default;
    CParseInput(const CParseInput&) = delete;
    CParseInput& operator=(const CParseInput&) = delete;
    virtual ~CParseInput() = default;

    // The next line (borrowed, valid until the next read) and its length; false at the end.
    virtual bool ReadLine(const wchar_t*& line, int& length) = 0;
    // The number of the line last read, from 1.
    virtual int LineNumber() const = 0;
    // The name shown in error reports; empty here.
    virtual const wchar_t* SourceName() const;
};

// The lines of a text file.
class CParseInputFile : public CParseInput {
public:
    // Borrowed.
    explicit CParseInputFile(CTextFile* file) : file(file), lineNumber(0) {}

    bool ReadLine(const wchar_t*& line, int& length) override;
    int LineNumber() const override { return lineNumber; }
    // The file's name.
    const wchar_t* SourceName() const override;

private:
    CTextFile* file; // borrowed
    int lineNumber;
};

// The lines of an array of texts.
class CParseInputLineBuffer : public CParseInput {
public:
    // Borrowed, as are the texts in it.
    explicit CParseInputLineBuffer(const CDynArray<wchar_t*>* lines) : lines(lines), next(0) {}

    bool ReadLine(const wchar_t*& line, int& length) override;
    int LineNumber() const override { return next; }

private:
    const CDynArray<wchar_t*>* lines; // borrowed
    int next;                         // the index of the next line, also the number of the last one read
};
