#pragma once
#include "core/parse/TokParserBase.h"
#include "core/win/HandleGuard.h"
#include <memory>

class CMappedFile;

// Scans the UTF-8 bytes of a mapped file in place: tokens are byte ranges of the mapping, which is
// never written, and a token's UTF-16 text is made only when it is asked for. The bytes are read
// through a window of the file that moves on line by line, so that a large file does not stay in
// the working set as a whole.
class CUTF8Parser : public CTokParserBase<const char> {
public:
    // The window a parser maps at first; it grows where a line is longer.
    static constexpr unsigned kWindowBytes = 1 << 20;

    // mapping: borrowed; sourceKind: borrowed, names the input in error captions. firstWindowBytes:
    // rounded up to the allocation granularity (tests make it small).
    CUTF8Parser(CMappedFile* mapping, const wchar_t* sourceKind, unsigned firstWindowBytes = kWindowBytes);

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
    // The bytes of the current line before its line end (borrowed, valid until the next line), for a
    // reader that splits plain lines itself; null when there is no current line.
    const char* LineBytes(int& length) const {
        length = lineLength;
        return lineStart;
    }

private:
    void DropText() { text.reset(); }
    // Finds the end of the line at lineOffset with the current classes, moving the window until it
    // holds the whole line and its line end; sets lineStart and lineLength.
    void ShowLine();
    // Maps the window anew so that it starts at or before offset, larger when it started there
    // already; when no view can be had, the file's own view serves from then on.
    void MoveWindow(unsigned offset);
    // The line and its line end, when the data go on behind it: what the scanner reads.
    int ScannedLength() const { return lineLength + (lineOffset + lineLength < dataEnd); }
    // The first byte of class End from p on, else limit.
    const char* FindLineEnd(const char* p, const char* limit) const;

    mutable std::unique_ptr<wchar_t[]> text; // the current token as UTF-16, null until asked for
    mutable int textLength = 0;
    // File offsets: the data (behind a byte-order mark) and the current line, or the end of the data
    // once the lines are done.
    unsigned dataOffset;
    unsigned dataEnd;
    unsigned lineOffset;
    const char* lineStart = nullptr; // the current line in the window, null when there is none
    int lineLength = 0;              // bytes before its line end
    // The window: the bytes of the file from windowOffset to windowEnd, seen at window.
    CUnmapViewOfFile windowView; // owned; null while the file's own view serves
    const char* window = nullptr;
    unsigned windowOffset = 0;
    unsigned windowEnd = 0;
    unsigned windowBytes;
    unsigned granularity;
    int lineNumber = 0;
    const wchar_t* sourceKind;
    const wchar_t* delimiters; // borrowed
    CMappedFile* mapping;      // borrowed
};
