#pragma once
#include "chardata/UnihanTables.h"
#include <memory>

class CTextFile;
class CUTF8Parser;

// Reads a consolidated Unihan file, lines of "U+" and a code point, a TAB, a key, a TAB and the
// value, into new data of its own: the set of code points of each key and the values of the keys of
// the groups. Whatever was loaded before stays untouched, so a failed read changes nothing.
class CUnihanProp {
public:
    // file: borrowed, UTF-8; its opener closes it.
    explicit CUnihanProp(CTextFile& file);
    CUnihanProp(const CUnihanProp&) = delete;
    CUnihanProp& operator=(const CUnihanProp&) = delete;
    ~CUnihanProp();

    // Reads the whole file; returns the number of lines read. Parse errors go through the parser's
    // report, whose Abort throws CUserAbortException; a value the arena cannot hold throws
    // COutOfStorageException with the file's name.
    int Read();
    // No line carried a code point: the data are not worth keeping.
    bool HasError() const { return error; }
    // The data read, for the caller; null after the first call.
    std::unique_ptr<CUnihanData> TakeData() { return std::move(data); }

private:
    void ReadLine(CUTF8Parser& parser);
    // The code point of the line's first token, kNoCodePoint after a report.
    unsigned ReadCode(CUTF8Parser& parser);
    void StoreValue(CUTF8Parser& parser, int key, unsigned code);

    CTextFile* file; // borrowed
    std::unique_ptr<CUnihanData> data;
    bool error = false;
    int dataLines = 0;
    // The previous line's code token and its code point, reused by lines of the same code.
    char previousToken[16] = {};
    unsigned previousCode = 0x110000;
};
