#pragma once
#include "chardata/properties/UCDPropFile.h"
#include "chardata/unihan/UnihanTables.h"
#include <memory>

class CUTF8Parser;

// Reads a consolidated Unihan file, lines of "U+" and a code point, a TAB, a key, a TAB and the
// value: the value sets are the sets of code points of the keys, and the values of the keys of the
// groups go into tables in an arena of the reader's own. Whatever was loaded before stays
// untouched, so a failed read changes nothing.
class CUnihanProp : public CUCDPropFile {
public:
    // file: borrowed, UTF-8; its opener closes it.
    explicit CUnihanProp(CTextFile& file);
    ~CUnihanProp() override;

    // Reads the whole file with the bytes scanned as UTF-8; returns the number of lines read. The
    // error flag is set when no line carried a code point. Parse errors go through the parser's
    // report, whose Abort throws CUserAbortException; a value the arena cannot hold throws CExcept
    // IDS_UNIHAN_TOO_LARGE with the file's name.
    int Read() override;
    // A new arena and new tables, the "Unihan" key list, no previous code.
    void InitValueList() override;
    // The data read, with a copy of the key sets, for the caller; null before a read and after the
    // first call.
    std::unique_ptr<CUnihanData> TakeData();

private:
    // A plain line is taken apart at once; any other goes through the scanner's tokens.
    void ReadLine(CUTF8Parser& parser);
    void ReadTokens(CUTF8Parser& parser);
    // The code point of the line's first token, kNoCodePoint after a report.
    unsigned ReadCode(CUTF8Parser& parser);
    // ReadCode on the bytes of a code token ("U+" and hex digits), without a report: kNoCodePoint
    // when they are no code point.
    unsigned CodeOf(const char* token, int length);
    void AddToKeySet(int key, unsigned code);
    // Files a value of units UTF-16 units, which write(text) puts in place, under the code point in
    // the key's table; false when the table holds a value for it already. A full arena throws.
    template <class Write>
    bool FileValue(const CUTF8Parser& parser, int key, unsigned code, int units, Write write);
    // Reported for a missing, empty or second value of the key.
    static const wchar_t* GroupMessage(int key);

    std::unique_ptr<CUnihanData> data;
    int dataLines = 0;
    // The previous line's code token and its code point, reused by lines of the same code.
    char previousToken[16] = {};
    unsigned previousCode = kNoCodePoint;
};
