#include "core/files/TextFile.h"
#include "core/text/TextFunctions.h"
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// Ends the line from start to p, its line end or else end: position moves behind the line end and
// length becomes the line's length. Further LF and CR belong to the line end while each differs from
// the one before it and no CR follows an LF: CR LF is one line end, LF CR, CR CR and LF LF are two
// with an empty line between.
template <typename Unit>
inline void EndLine(const Unit* start, const Unit* p, const Unit* end, const Unit*& position, int& length) {
    if (p == end) {
        // A last line without a line end counts only when it starts with text, so that the Ctrl-Z
        // that old editors put at the end of a file gives an empty line.
        length = *start >= 0x20 || *start == '\t' ? static_cast<int>(end - start) : 0;
        position = end;
        return;
    }
    length = static_cast<int>(p - start);
    Unit previous = *p++;
    while (p < end && (*p == '\n' || *p == '\r') && *p != previous && !(previous == '\n' && *p == '\r'))
        previous = *p++;
    position = p;
}

// The line at position, which moves behind its line end; null at the end.
template <typename Unit> const Unit* SplitLine(const Unit*& position, const Unit* end, int& length) {
    const Unit* start = position;
    if (start >= end)
        return nullptr;
    EndLine(start, FindLineEnd(start, end), end, position, length);
    return start;
}

// Copies the bytes from p up to the first line end, else limit, into out as UTF-16 units of the same
// value, and returns where it stopped; high becomes nonzero when a byte copied is 0x80 or above.
// Most lines are ASCII: finding their end, checking them and widening them is one pass.
const BYTE* WidenToLineEnd(const BYTE* p, const BYTE* limit, wchar_t* out, unsigned& high) {
    unsigned bits = 0; // gathered apart from high, so that it stays in a register
#ifdef __SSE2__
    // Sixteen bytes at a time; the units behind a line end that is found are written but not used.
    const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; limit - p >= 16; p += 16, out += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, zero),
                                    _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
        unsigned endBits = _mm_movemask_epi8(ends), highBits = _mm_movemask_epi8(bytes);
        if (endBits) {
            unsigned before = __builtin_ctz(endBits);
            high |= bits | (highBits & ((1u << before) - 1));
            return p + before;
        }
        bits |= highBits;
    }
#else
    // Eight bytes at a time, up to the word that holds a line end.
    constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    auto hasZeroByte = [](std::uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    for (; limit - p >= 8; p += 8, out += 8) {
        std::uint64_t word;
        memcpy(&word, p, sizeof word);
        if (hasZeroByte(word) || hasZeroByte(word ^ (ones * '\n')) || hasZeroByte(word ^ (ones * '\r')))
            break;
        bits |= (word & highs) != 0;
        for (int i = 0; i < 8; ++i)
            out[i] = p[i];
    }
#endif
    for (; p < limit && !IsLineEnd(*p); ++p, ++out) {
        *out = *p;
        bits |= *p & 0x80;
    }
    high |= bits;
    return p;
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

const BYTE* CTextFile::WidenLine8(int& length, unsigned& high) {
    const BYTE* start = position;
    const BYTE* end = begin + size;
    if (start >= end)
        return nullptr;
    const BYTE* p = start;
    high = 0;
    for (;;) {
        // The units go straight into the buffer while the line end is looked for; a line longer than
        // the room left grows it. One unit stays free for the NUL.
        int done = static_cast<int>(p - start);
        wchar_t* out = LineBuffer(done + 2, done) + done;
        const BYTE* limit = p + std::min<std::ptrdiff_t>(end - p, lineCapacity - 1 - done);
        p = WidenToLineEnd(p, limit, out, high);
        if (p < limit || p == end)
            break;
    }
    const BYTE* next;
    EndLine(start, p, end, next, length);
    last = const_cast<BYTE*>(start);
    position = const_cast<BYTE*>(next);
    return start;
}

// The first buffer holds most lines whole; doubling keeps the copies of a long line few.
void CTextFile::GrowLineBuffer(int units, int kept) {
    constexpr int firstCapacity = 256;
    int capacity = std::max({units, firstCapacity, lineCapacity <= INT_MAX / 2 ? 2 * lineCapacity : 0});
    std::unique_ptr<wchar_t[]> grown(new wchar_t[capacity]);
    if (kept > 0)
        memcpy(grown.get(), lineBuffer.get(), kept * sizeof(wchar_t));
    lineBuffer = std::move(grown);
    lineCapacity = capacity;
}

// Bytes outside 0x80..0x9F are the code points of the same value in code page 1252, so only the
// part of the line up to the last byte of that range needs the system's conversion.
void CTextFile::ReadLine1252(const BYTE* line, int length) {
    int rest = length;
    while (rest > 0 && (line[rest - 1] < 0x80 || line[rest - 1] > 0x9F))
        --rest;
    if (rest > 0)
        MultiByteToWideChar(WesternCodePage, MB_PRECOMPOSED, reinterpret_cast<const char*>(line), rest,
                            lineBuffer.get(), rest);
}

// Only the rest of the line from its first byte outside ASCII goes to the system.
int CTextFile::ReadLineUtf8(const BYTE* line, int length) {
    int ascii = 0;
    while (line[ascii] < 0x80)
        ++ascii;
    return ascii + MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(line + ascii),
                                       length - ascii, lineBuffer.get() + ascii, length - ascii);
}

const wchar_t* CTextFile::ReadLine(int* outLength) {
    int length = 0;
    wchar_t* buffer;
    if (utf16) {
        const wchar_t* line = NextLine16(length);
        if (!line)
            return nullptr;
        buffer = LineBuffer(length + 1, 0);
        memcpy(buffer, line, length * sizeof(wchar_t));
    } else {
        unsigned high;
        const BYTE* line = WidenLine8(length, high);
        if (!line)
            return nullptr;
        buffer = lineBuffer.get();
        // The widened bytes are already the text of an ASCII line in code page 1252 and in UTF-8.
        bool widened = codePage == WesternCodePage || codePage == CP_UTF8;
        if (length > 0 && (high || !widened)) {
            if (codePage == WesternCodePage)
                ReadLine1252(line, length);
            else if (codePage == CP_UTF8)
                length = ReadLineUtf8(line, length);
            else
                length = MultiByteToWideChar(codePage, ToWideFlags(codePage),
                                             reinterpret_cast<const char*>(line), length, buffer, length);
        }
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
