#include "core/TextFile.h"
#include "core/TextFunctions.h"
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

const int Utf16CodePage = 1200;
const int WesternCodePage = 1252;

// UTF-8 takes no MB_PRECOMPOSED.
DWORD ToWideFlags(UINT codePage) {
    return codePage == CP_UTF8 ? 0 : MB_PRECOMPOSED;
}

bool IsLineEnd(unsigned unit) {
    return unit == 0 || unit == '\n' || unit == '\r';
}

// The first line end at or after p, else end.
template <typename Unit> const Unit* FindLineEnd(const Unit* p, const Unit* end) {
    while (p < end && !IsLineEnd(*p))
        ++p;
    return p;
}

// Bytes are looked at eight at a time: line ends are few among them.
template <> const BYTE* FindLineEnd(const BYTE* p, const BYTE* end) {
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    auto hasZeroByte = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    while (end - p >= 8) {
        std::uint64_t word;
        memcpy(&word, p, sizeof word);
        if (hasZeroByte(word) || hasZeroByte(word ^ (ones * '\n')) || hasZeroByte(word ^ (ones * '\r')))
            break;
        p += 8;
    }
    while (p < end && !IsLineEnd(*p))
        ++p;
    return p;
}

// The line at position, which moves behind its line end; null at the end. Further LF and CR belong
// to the line end while each differs from the one before it and no CR follows an LF: CR LF is one
// line end, LF CR, CR CR and LF LF are two with an empty line between.
template <typename Unit> const Unit* SplitLine(const Unit*& position, const Unit* end, int& length) {
    const Unit* start = position;
    if (start >= end)
        return nullptr;
    const Unit* p = FindLineEnd(start, end);
    if (p == end) {
        // A last line without a line end counts only when it starts with text, so that the Ctrl-Z
        // that old editors put at the end of a file gives an empty line.
        length = *start >= 0x20 || *start == '\t' ? static_cast<int>(end - start) : 0;
        position = end;
        return start;
    }
    length = static_cast<int>(p - start);
    Unit previous = *p++;
    while (p < end && (*p == '\n' || *p == '\r') && *p != previous && !(previous == '\n' && *p == '\r'))
        previous = *p++;
    position = p;
    return start;
}

// Whether every byte is below 0x80; they are looked at eight at a time.
bool IsAscii(const BYTE* bytes, int length) {
    std::uint64_t bits = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        memcpy(&word, bytes + i, sizeof word);
        bits |= word;
    }
    for (; i < length; ++i)
        bits |= bytes[i];
    return (bits & 0x8080808080808080) == 0;
}

void Widen(const BYTE* bytes, int length, wchar_t* out) {
    for (int i = 0; i < length; ++i)
        out[i] = bytes[i];
}

} // namespace

CTextFile::CTextFile(const wchar_t* name, bool writable, int defaultCodePage)
    : CMappedFile(name, writable), utf16(false), utf8(false), lineCapacity(0), codePage(defaultCodePage) {
    DetectBOM();
    if (utf8)
        codePage = CP_UTF8;
    else if (!utf16) {
        utf8 = defaultCodePage == CP_UTF8;
        utf16 = defaultCodePage == Utf16CodePage;
    }
}

CTextFile::~CTextFile() {
    // The cut keeps the mark found at the start and everything written behind it.
    if (writable)
        size = static_cast<unsigned>(position - ViewStart());
}

void CTextFile::DetectBOM() {
    if (size >= 2 && begin[0] == 0xFF && begin[1] == 0xFE) {
        begin += 2;
        size -= 2;
        utf16 = true;
    } else if (size >= 3 && begin[0] == 0xEF && begin[1] == 0xBB && begin[2] == 0xBF) {
        begin += 3;
        size -= 3;
        utf8 = true;
    }
    position = last = begin;
}

const BYTE* CTextFile::NextLine8(int& length) {
    const BYTE* cursor = position;
    const BYTE* line = SplitLine(cursor, begin + size, length);
    if (line) {
        last = const_cast<BYTE*>(line);
        position = const_cast<BYTE*>(cursor);
    }
    return line;
}

// An odd last byte is no unit and is ignored.
const wchar_t* CTextFile::NextLine16(int& length) {
    const wchar_t* cursor = reinterpret_cast<const wchar_t*>(position);
    const wchar_t* line = SplitLine(cursor, reinterpret_cast<const wchar_t*>(begin + (size & ~1u)), length);
    if (line) {
        last = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(line));
        position = reinterpret_cast<BYTE*>(const_cast<wchar_t*>(cursor));
    }
    return line;
}

wchar_t* CTextFile::LineBuffer(int length) {
    if (lineCapacity < length + 1) {
        lineBuffer.reset(new wchar_t[length + 1]);
        lineCapacity = length + 1;
    }
    return lineBuffer.get();
}

// Bytes outside 0x80..0x9F are the code points of the same value in code page 1252, so only the
// part of the line up to the last byte of that range needs the system's conversion.
void CTextFile::ReadLine1252(const BYTE* line, int length) {
    wchar_t* buffer = lineBuffer.get();
    if (IsAscii(line, length)) {
        Widen(line, length, buffer);
        return;
    }
    int rest = length;
    while (rest > 0 && (line[rest - 1] < 0x80 || line[rest - 1] > 0x9F)) {
        buffer[rest - 1] = line[rest - 1];
        --rest;
    }
    if (rest > 0)
        MultiByteToWideChar(WesternCodePage, MB_PRECOMPOSED, reinterpret_cast<const char*>(line), rest,
                            buffer, rest);
}

// Most lines of UTF-8 files are ASCII, which needs no conversion: only the rest of the line from
// its first other byte goes to the system.
int CTextFile::ReadLineUtf8(const BYTE* line, int length) {
    wchar_t* buffer = lineBuffer.get();
    if (IsAscii(line, length)) {
        Widen(line, length, buffer);
        return length;
    }
    int ascii = 0;
    while (line[ascii] < 0x80) {
        buffer[ascii] = line[ascii];
        ++ascii;
    }
    return ascii + MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(line + ascii),
                                       length - ascii, buffer + ascii, length - ascii);
}

const wchar_t* CTextFile::ReadLine(int* outLength) {
    int length = 0;
    wchar_t* buffer;
    if (utf16) {
        const wchar_t* line = NextLine16(length);
        if (!line)
            return nullptr;
        buffer = LineBuffer(length);
        memcpy(buffer, line, length * sizeof(wchar_t));
    } else {
        const BYTE* line = NextLine8(length);
        if (!line)
            return nullptr;
        buffer = LineBuffer(length);
        if (codePage == WesternCodePage)
            ReadLine1252(line, length);
        else if (codePage == CP_UTF8)
            length = ReadLineUtf8(line, length);
        else if (length > 0)
            length = MultiByteToWideChar(codePage, ToWideFlags(codePage), reinterpret_cast<const char*>(line),
                                         length, buffer, length);
    }
    buffer[length] = 0;
    if (outLength)
        *outLength = length;
    return buffer;
}

wchar_t* CTextFile::ReadLineAlloc(int* outLength) {
    int length = 0;
    const wchar_t* line = ReadLine(&length);
    if (!line)
        return nullptr;
    if (outLength)
        *outLength = length;
    return DupTextN(line, length);
}

// UTF-16 data have no code page of their own for 8-bit text other than the opener's.
UINT CTextFile::NarrowCodePage() const {
    return codePage == Utf16CodePage ? CP_ACP : codePage;
}

char* CTextFile::ReadLineNarrow() {
    int length = 0;
    char* text;
    if (utf16) {
        const wchar_t* line = NextLine16(length);
        if (!line)
            return nullptr;
        UINT narrow = NarrowCodePage();
        int bytes =
            length > 0 ? WideCharToMultiByte(narrow, 0, line, length, nullptr, 0, nullptr, nullptr) : 0;
        text = new char[bytes + 1];
        if (bytes > 0)
            bytes = WideCharToMultiByte(narrow, 0, line, length, text, bytes, nullptr, nullptr);
        text[bytes] = 0;
    } else {
        const BYTE* line = NextLine8(length);
        if (!line)
            return nullptr;
        text = new char[length + 1];
        memcpy(text, line, length);
        text[length] = 0;
    }
    return text;
}

void CTextFile::Reserve(unsigned bytes) {
    unsigned room = size - static_cast<unsigned>(position - begin);
    if (bytes > room)
        Grow(bytes - room);
}

void CTextFile::Put(const void* bytes, unsigned count) {
    Reserve(count);
    memcpy(position, bytes, count);
    position += count;
    last = position;
}

bool CTextFile::WriteWide(int count, const wchar_t* text) {
    if (!writable || count < 0 || (count > 0 && !text))
        return false;
    if (count == 0)
        return true;
    if (utf16) {
        Put(text, count * sizeof(wchar_t));
        return true;
    }
    int bytes = WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return false;
    Reserve(bytes);
    WideCharToMultiByte(codePage, 0, text, count, reinterpret_cast<char*>(position), bytes, nullptr, nullptr);
    position += bytes;
    last = position;
    return true;
}

bool CTextFile::WriteNarrow(int count, const char* text) {
    if (!writable || count < 0 || (count > 0 && !text))
        return false;
    if (count == 0)
        return true;
    if (!utf16) {
        Put(text, count);
        return true;
    }
    UINT narrow = NarrowCodePage();
    int units = MultiByteToWideChar(narrow, ToWideFlags(narrow), text, count, nullptr, 0);
    if (units <= 0)
        return false;
    Reserve(units * sizeof(wchar_t));
    MultiByteToWideChar(narrow, ToWideFlags(narrow), text, count, reinterpret_cast<wchar_t*>(position),
                        units);
    position += units * sizeof(wchar_t);
    last = position;
    return true;
}

bool CTextFile::AppendFile(const wchar_t* name) {
    if (!writable)
        return false;
    CTextFile source(name, false, codePage);
    if (position > begin) {
        BYTE* lastUnit = position - (utf16 ? 2 : 1);
        unsigned unit = utf16 ? lastUnit[0] | lastUnit[1] << 8 : lastUnit[0];
        if (unit == 0x1A)
            lastUnit[0] = '\n';
        else if (unit != '\n' && unit != 0)
            WriteWide(2, L"\r\n");
    }
    // An odd last byte of UTF-16 data is no unit.
    unsigned bytes = source.utf16 ? source.Size() & ~1u : source.Size();
    if (bytes == 0)
        return true;
    if (source.utf16 == utf16 && (utf16 || source.codePage == codePage)) {
        Put(source.Begin(), bytes);
        return true;
    }
    // The encodings differ when the other file has a mark of its own, or when this one is UTF-16 by
    // its mark while the other is read in the code page. The text is converted as a whole, so that
    // its line ends stay as they are.
    if (bytes > INT_MAX)
        return false;
    if (source.utf16)
        return WriteWide(static_cast<int>(bytes / 2), reinterpret_cast<const wchar_t*>(source.Begin()));
    UINT from = source.codePage;
    const char* data = reinterpret_cast<const char*>(source.Begin());
    int units = MultiByteToWideChar(from, ToWideFlags(from), data, static_cast<int>(bytes), nullptr, 0);
    if (units <= 0)
        return false;
    std::unique_ptr<wchar_t[]> text(new wchar_t[units]);
    MultiByteToWideChar(from, ToWideFlags(from), data, static_cast<int>(bytes), text.get(), units);
    return WriteWide(units, text.get());
}
