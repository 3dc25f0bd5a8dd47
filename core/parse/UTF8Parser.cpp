/*
 * Walks through a mapped UTF-8 file line by line and lets the base scanner cut tokens straight
 * from the mapped bytes. NextLine steps over the previous line and its end, ShowLine finds the new
 * line's extent and moves the window until the line fits, and StartLine then restarts the scanner
 * on it. Positions that must survive a window move are kept as file offsets, because pointers into
 * the old window do not. The UTF-16 text of a token is a cache that is dropped whenever the token
 * or line changes.
 */
#include "core/parse/UTF8Parser.h"
#include "core/text/HexCodes.h"
#include "core/containers/KeywordList.h"
#include "core/files/MappedFile.h"
#include "core/text/TextFunctions.h"
#include <cstring>
#include <cwchar>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char kCtrlZ = 0x1A;

bool IsLineEnd(char byte) {
    return byte == 0 || byte == '\n' || byte == '\r' || byte == kCtrlZ;
}

} // namespace

CUTF8Parser::CUTF8Parser(CMappedFile* mapping, const wchar_t* sourceKind, unsigned firstWindowBytes)
    : dataOffset(mapping->BeginOffset()), dataEnd(mapping->BeginOffset() + mapping->Size()),
      sourceKind(sourceKind), delimiters(L""), mapping(mapping) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    granularity = info.dwAllocationGranularity;
    // Rounds up to whole granules, at least one: with a granularity of 65536, 100000 bytes give 2
    // granules, or 131072 bytes.
    unsigned granules = (firstWindowBytes + granularity - 1) / granularity;
    windowBytes = (granules ? granules : 1) * granularity;
    // A plain mapping still holds the byte-order mark that a text file would have skipped.
    if (mapping->Size() >= 3 && memcmp(mapping->Begin(), "\xEF\xBB\xBF", 3) == 0)
        dataOffset += 3;
    lineOffset = dataOffset;
}

bool CUTF8Parser::NextLine() {
    DropText();
    char ended = 0; // the byte that ended the line before
    if (lineStart) {
        lineOffset += lineLength;
        if (lineOffset < dataEnd) {
            // Read before ShowLine, which may unmap this window. For "ab\r\ncd" the byte at offset
            // 2 is '\r', the next line seems to start at 3 with '\n', and the check below moves it
            // to 4, so the pair counts as one line end.
            ended = lineStart[lineLength];
            ++lineOffset;
        }
        lineStart = nullptr;
    }
    if (lineOffset < dataEnd) {
        ShowLine();
        if (ended == '\r' && *lineStart == '\n') {
            ++lineOffset;
            lineStart = nullptr;
            if (lineOffset < dataEnd)
                ShowLine();
        }
    }
    // Ctrl-Z ends the data, whether it closed the line before or opens this one. With lineOffset
    // at dataEnd, further calls return false too.
    if (!lineStart || ended == kCtrlZ || *lineStart == kCtrlZ) {
        ClearToken();
        lineStart = nullptr;
        lineLength = 0;
        lineOffset = dataEnd;
        state = ScanState::LineDone;
        // The lines are done: the window's pages can go.
        windowView.Reset();
        window = nullptr;
        return false;
    }
    StartLine(lineStart, ScannedLength());
    ++lineNumber;
    return true;
}

void CUTF8Parser::ShowLine() {
    for (;;) {
        if (window && lineOffset >= windowOffset && lineOffset < windowEnd) {
            const char* start = window + (lineOffset - windowOffset);
            const char* limit = window + (windowEnd - windowOffset);
            const char* end = FindLineEnd(start, limit);
            // An end at limit may only be the window's edge, unless the data stop there as well.
            // Otherwise the window moves or grows and the search starts over from the line's
            // start.
            if (end < limit || windowEnd == dataEnd) {
                lineStart = start;
                lineLength = static_cast<int>(end - start);
                return;
            }
        }
        MoveWindow(lineOffset);
    }
}

void CUTF8Parser::MoveWindow(unsigned offset) {
    // Views can only start at multiples of the granularity: with 65536, offset 200000 gives
    // 196608.
    unsigned start = offset / granularity * granularity;
    // The line runs on to the end of a window that starts where this one would.
    if (window && start == windowOffset)
        windowBytes = windowBytes > (dataEnd - start) / 2 ? dataEnd - start : 2 * windowBytes;
    unsigned bytes = windowBytes < dataEnd - start ? windowBytes : dataEnd - start;
    void* view = mapping->MapReadView(start, bytes);
    if (!view) {
        windowView.Reset();
        // Shifted back so that file offsets index it directly, which is why windowOffset is 0. It
        // reaches dataEnd, so ShowLine finishes on its next turn.
        window = reinterpret_cast<const char*>(mapping->Begin()) - mapping->BeginOffset();
        windowOffset = 0;
        windowEnd = dataEnd;
        return;
    }
    windowView.Reset(view);
    window = static_cast<const char*>(view);
    windowOffset = start;
    windowEnd = start + bytes;
}

const char* CUTF8Parser::FindLineEnd(const char* p, const char* limit) const {
#ifdef __SSE2__
    // Sixteen bytes at a time for the bytes that can end a line; the delimiters may have taken one.
    const __m128i zero = _mm_setzero_si128(), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'),
                  ctrlZ = _mm_set1_epi8(kCtrlZ);
    for (; limit - p >= 16; p += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(bytes, lf)),
                                    _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, ctrlZ)));
        // Each turn clears the lowest set bit, so the candidates are tried in file order.
        for (unsigned bits = _mm_movemask_epi8(ends); bits; bits &= bits - 1) {
            const char* at = p + __builtin_ctz(bits);
            if (classes.ClassOf(static_cast<unsigned char>(*at)) == CharClass::End)
                return at;
        }
    }
#endif
    while (p < limit && classes.ClassOf(static_cast<unsigned char>(*p)) != CharClass::End)
        ++p;
    return p;
}

bool CUTF8Parser::NextToken() {
    DropText();
    return CTokParserBase::NextToken();
}

bool CUTF8Parser::SetDelimiters(const wchar_t* newDelimiters) {
    delimiters = newDelimiters ? newDelimiters : L"";
    bool ok = classes.Build(delimiters);
    if (lineStart) {
        DropText();
        // A byte that ended the line may now be a delimiter, or the reverse, so the line's extent
        // is found again before the scan restarts.
        ShowLine();
        StartLine(lineStart, ScannedLength());
    }
    return ok;
}

const wchar_t* CUTF8Parser::TokenText() const {
    if (!tokenStart)
        return nullptr;
    if (!text) {
        text.reset(DupUtf8Text(tokenLength, tokenStart));
        // Counted in UTF-16 units, which can be fewer than tokenLength: a two-byte character gives
        // one unit.
        textLength = static_cast<int>(wcslen(text.get()));
    }
    return text.get();
}

int CUTF8Parser::TokenLength() const {
    return TokenText() ? textLength : 0;
}

const wchar_t* CUTF8Parser::FileName() const {
    return mapping->GetFileName();
}

bool CUTF8Parser::ParseCodePoint(unsigned& value, int start, int& count) {
    bool inside = tokenStart && start >= 0 && start < tokenLength;
    return ParseHexCodePointNarrow(inside ? tokenStart + start : "", inside ? tokenLength - start : 0, value,
                                   count);
}

bool CUTF8Parser::IsCommentLine(const wchar_t* characters) {
    if (!lineStart || IsLineEnd(*lineStart))
        return true;
    unsigned first = static_cast<unsigned char>(tokenLength > 0 ? *tokenStart : *lineStart);
    // A byte from 0x80 up is only part of a character; compared as a unit, 0xC3 would wrongly
    // match U+00C3.
    return characters && first < 0x80 && wcschr(characters, static_cast<wchar_t>(first));
}

bool CUTF8Parser::ScanKeyword(int& value, const CKeywordList* list, const wchar_t* name) {
    if (name)
        return CTokParserBase::ScanKeyword(value, list, name);
    return list && tokenStart && ScanKeywordListNarrow(tokenStart, *list, tokenLength, value);
}

bool CUTF8Parser::MatchNarrow(const char* bytes) const {
    return bytes && tokenStart && strlen(bytes) == static_cast<size_t>(tokenLength) &&
           memcmp(bytes, tokenStart, tokenLength) == 0;
}
