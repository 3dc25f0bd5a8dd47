#pragma once
#include "core/files/MappedFile.h"
#include <memory>

// Lines of text in the encoding found at the start of the file (a UTF-16LE or UTF-8 byte-order
// mark) or else given by the opener: 1200 for UTF-16LE, 65001 for UTF-8, or an 8-bit or double-byte
// code page, as a rule 1252 or the ANSI code page. A line ends at NUL, LF, CR or CR LF.
class CTextFile : public CMappedFile {
public:
    // Opening failures throw CExcept IDS_CANNOT_OPEN_FILE with the name.
    CTextFile(const wchar_t* name, bool writable, int defaultCodePage);
    // A written file keeps its byte-order mark and everything written.
    ~CTextFile() override;

    // The next line without its line end, NUL-terminated in a buffer the file reuses (borrowed, valid
    // until the next read); null at the end of the data. *length (optional) = its length.
    const wchar_t* ReadLine(int* length = nullptr);
    // As ReadLine, in a new array the caller frees with delete[].
    wchar_t* ReadLineAlloc(int* length = nullptr);
    // The next line in the file's code page, in a new array the caller frees with delete[]; null at
    // the end of the data.
    char* ReadLineNarrow();
    // Steps back to the start of the line last read, so that the next read returns it again.
    void RereadLastLine() { position = last; }
    // The lines from here on are read as UTF-8: a file without a mark can declare its encoding in
    // its text.
    void SwitchToUtf8() {
        utf8 = true;
        codePage = 65001;
    }

    // Append count units (converted into the file's encoding) or count bytes (taken as they are, or
    // converted from the file's code page into UTF-16). False for a file opened for reading.
    bool WriteWide(int count, const wchar_t* text);
    bool WriteNarrow(int count, const char* text);
    // Ends the text written so far with a line end when it has none, then appends the text of the
    // named file behind its byte-order mark, converted into this file's encoding when the two differ
    // (the other file is read in this file's code page unless it has a mark). False for a file opened
    // for reading or a text that does not convert.
    bool AppendFile(const wchar_t* name);

    // Whether the file began with a byte-order mark; a written file keeps it.
    bool HasByteOrderMark() const { return begin != ViewStart(); }
    bool IsUtf16() const { return utf16; }
    bool IsUtf8() const { return utf8; }
    int GetCodePage() const { return codePage; }

private:
    void DetectBOM();
    const BYTE* NextLine8(int& length);
    const wchar_t* NextLine16(int& length);
    // As NextLine8, with the bytes of the line also widened into the line buffer unit for unit; high
    // becomes nonzero when one of them is 0x80 or above.
    const BYTE* WidenLine8(int& length, unsigned& high);
    // These convert a line with a byte 0x80 or above whose bytes WidenLine8 left in the buffer.
    void ReadLine1252(const BYTE* line, int length);
    int ReadLineUtf8(const BYTE* line, int length);
    // The line buffer with room for at least units, keeping its first kept units; it grows by doubling
    // and never shrinks.
    wchar_t* LineBuffer(int units, int kept) {
        if (lineCapacity < units)
            GrowLineBuffer(units, kept);
        return lineBuffer.get();
    }
    void GrowLineBuffer(int units, int kept);
    UINT NarrowCodePage() const;
    void Reserve(unsigned bytes);
    void Put(const void* bytes, unsigned count);

    bool utf16;
    bool utf8;
    int lineCapacity;
    std::unique_ptr<wchar_t[]> lineBuffer;
    int codePage;
};
