/*
 * Copies, converts, measures, compares and formats NUL-terminated text. UTF-8 input takes two
 * passes: CountUtf8 measures and WriteUtf8Text writes, both driven by DecodeUtf8Byte and ending at
 * the same byte, so an array sized by the first pass fits the second. Functions that return new
 * text hand over a new[] array, while the encoders and hex formatters write into the caller's
 * array and return how far they got. The glyph offset reaches the formatters as a parameter;
 * g_HexDigitGlyphBase is only defined here.
 */
#include "core/text/TextFunctions.h"
#include <cwchar>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

unsigned short g_HexDigitGlyphBase = 0xE200;

namespace {

// The DFA UTF-8 decoder of Bjoern Hoehrmann: the class of each byte, then the transitions of its
// 9 states (0 accepts, 1 rejects for good) by 16 class columns.
const unsigned char kUtf8Class[256] = {
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 00..1F
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 20..3F
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 40..5F
    0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 60..7F
    1,  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, // 80..9F
    7,  7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, // A0..BF
    8,  8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // C0..DF
    10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3,                                                 // E0..EF
    11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,                                                 // F0..FF
};

// The special rows hold the limits on the second byte. After E0, s4 takes only A0..BF, which keeps
// out overlong forms; after ED, s5 takes only 80..9F, which keeps out surrogates; after F0, s6
// takes 90..BF; after F4, s8 takes 80..8F, which ends the range at 10FFFF.
const unsigned char kUtf8Transition[9 * 16] = {
    0, 1, 2, 3, 5, 8, 7, 1, 1, 1, 4, 6, 1, 1, 1, 1, // s0
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // s1
    1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, // s2
    1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, // s3
    1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, // s4
    1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, // s5
    1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1, // s6
    1, 3, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1, // s7
    1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // s8
};

constexpr unsigned int kUtf8Accept = 0;
constexpr unsigned int kUtf8Reject = 1;

// The class of a lead byte doubles as the shift that masks off its length bits. E2 82 AC: E2 has
// class 3, so value is 1F & E2 = 2 and state 3; 82 gives 82 hex and state 2; AC gives 20AC and
// state 0. The value must be computed before the state moves on, since it depends on the old
// state.
void DecodeUtf8Byte(unsigned int& state, unsigned int& value, unsigned char byte) {
    unsigned int byteClass = kUtf8Class[byte];
    value = state != kUtf8Accept ? (value << 6) | (byte & 0x3Fu) : (0xFFu >> byteClass) & byte;
    state = kUtf8Transition[state * 16 + byteClass];
}

struct Utf8Count {
    int codePoints;
    int supplementary; // above U+FFFF
};

Utf8Count CountUtf8(int n, const char* bytes) {
    Utf8Count count{0, 0};
    unsigned int state = kUtf8Accept, value = 0;
    // The test of i comes first, so no byte beyond n is read. A sequence cut off by n or by a NUL
    // never gets back to the accepting state and is not counted.
    for (int i = 0; i < n && bytes[i]; ++i) {
        DecodeUtf8Byte(state, value, static_cast<unsigned char>(bytes[i]));
        if (state == kUtf8Reject)
            break;
        if (state == kUtf8Accept) {
            ++count.codePoints;
            // The comparison adds 1 or 0.
            count.supplementary += value > 0xFFFF;
        }
    }
    return count;
}

} // namespace

int CopyTextN(wchar_t* dst, const wchar_t* src, int n) {
    if (!dst)
        return 0;
    // wcsnlen looks at no more than n units, so src needs no NUL within them. A negative n copies
    // nothing but still ends dst.
    int copied = src && n > 0 ? static_cast<int>(wcsnlen(src, n)) : 0;
    wmemcpy(dst, src ? src : L"", copied);
    dst[copied] = 0;
    return copied;
}

wchar_t* DupText(const wchar_t* text) {
    return DupTextLen(text, nullptr);
}

wchar_t* DupTextLen(const wchar_t* text, int* length) {
    if (!text)
        return nullptr;
    int n = static_cast<int>(wcslen(text));
    if (length)
        *length = n;
    // n + 1 units take the NUL along.
    return wmemcpy(new wchar_t[n + 1], text, n + 1);
}

wchar_t* DupTextN(const wchar_t* text, int n) {
    if (!text)
        return nullptr;
    // A negative n still gets room for the NUL that CopyTextN writes.
    wchar_t* copy = new wchar_t[(n > 0 ? n : 0) + 1];
    CopyTextN(copy, text, n);
    return copy;
}

wchar_t* DupAnsiText(const char* text) {
    if (!text)
        return nullptr;
    // Length -1 makes the call include the NUL in the size, so no extra unit is added below. A
    // size of 0 means failure; one unit is then allocated and the result is the empty text, not
    // null.
    int size = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    wchar_t* wide = new wchar_t[size > 0 ? size : 1];
    if (size <= 0 || MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide, size) != size)
        wide[0] = 0;
    return wide;
}

int CountUtf8CodePoints(int n, const char* bytes) {
    return CountUtf8(n, bytes).codePoints;
}

int Utf8TextLength(int n, const char* bytes) {
    Utf8Count count = CountUtf8(n, bytes);
    // A code point above U+FFFF takes a surrogate pair, hence one more unit: U+1F600 counts 1 + 1
    // = 2.
    return count.codePoints + count.supplementary;
}

// The code points CountUtf8 counts are the ones accepted before it stops.
int WriteUtf8Text(int n, const char* bytes, wchar_t* out) {
    wchar_t* start = out;
    unsigned int state = kUtf8Accept, value = 0;
    for (int i = 0; i < n && bytes[i]; ++i) {
        DecodeUtf8Byte(state, value, static_cast<unsigned char>(bytes[i]));
        if (state == kUtf8Reject)
            break;
        // The value is complete only in the accepting state; in between it holds just the bits
        // read so far.
        if (state == kUtf8Accept)
            out += EncodeUtf16(value, out);
    }
    return static_cast<int>(out - start);
}

wchar_t* DupUtf8Text(int n, const char* bytes) {
    wchar_t* text = new wchar_t[Utf8TextLength(n, bytes) + 1];
    text[WriteUtf8Text(n, bytes, text)] = 0;
    return text;
}

void WidenAscii(int n, const char* bytes, wchar_t* out) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; n - i >= 16; i += 16) {
        __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // Interleaving with zero bytes puts each byte in the low half of a little-endian unit: 41
        // becomes 0041. The unpacklo half holds bytes 0 to 7, the unpackhi half bytes 8 to 15.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(sixteen, zero));
    }
#endif
    // Finishes the last 0 to 15 bytes, or does all of them without SSE2. The cast keeps a signed
    // char from being sign-extended.
    for (; i < n; ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
}

wchar_t* FormatIntAligned(int value, int minWidth, bool grouping) {
    CDecimalText decimal(value);
    const wchar_t* number = decimal.text;
    int length = static_cast<int>(wcslen(number));
    // The sign is no digit for the grouping: -123456 has length 7 but 6 digits, so (6 - 1) / 3 = 1
    // comma.
    int digits = length - (value < 0);
    int commas = grouping ? (digits - 1) / 3 : 0;
    // A number wider than minWidth is not cut: 1234567 with 2 commas needs 9 units, so minWidth 8
    // gives -1, raised to 0.
    int padding = minWidth - length - commas;
    if (padding < 0)
        padding = 0;
    wchar_t* text = new wchar_t[padding + length + commas + 1];
    wchar_t* out = wmemset(text, L' ', padding) + padding;
    for (int i = 0; i < length; ++i) {
        // A comma goes in where the digits left are a multiple of 3. For -123456 that holds at i =
        // 1 too, where the test for '-' prevents "-,123,456". The commas written must match the
        // count above, which sized the array.
        if (grouping && i > 0 && number[i - 1] != L'-' && (length - i) % 3 == 0)
            *out++ = L',';
        *out++ = number[i];
    }
    *out = 0;
    return text;
}

wchar_t* FormatIntAligned8(int value) {
    return FormatIntAligned(value, 8, true);
}

wchar_t* SpliceText(const wchar_t* text, int length, int position, int count, const wchar_t* insert,
                    int insertLength) {
    // Replacing 2 units at position 1 of "abcde" by "X" leaves a tail of 5 - 1 - 2 = 2 and gives
    // "aXde". Nothing is checked here, and text is neither changed nor freed.
    int tail = length - position - count;
    wchar_t* result = new wchar_t[length - count + insertLength + 1];
    wmemcpy(result, text, position);
    wmemcpy(result + position, insert, insertLength);
    wmemcpy(result + position + insertLength, text + position + count, tail);
    result[position + insertLength + tail] = 0;
    return result;
}

bool ContainsText(const wchar_t* needle, const wchar_t* text) {
    // wcsstr takes the text first, the reverse of this function's order. An empty needle is found
    // in every text.
    return needle && text && wcsstr(text, needle) != nullptr;
}

bool StartsWithNoCase(const wchar_t* prefix, const wchar_t* text) {
    if (!prefix || !text)
        return false;
    int prefixLength = static_cast<int>(wcslen(prefix));
    int textLength = static_cast<int>(wcslen(text));
    // Only as much of text as the prefix is long is compared; a shorter text is compared whole. A
    // failed comparison returns 0 and so counts as no match.
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, text,
                          textLength < prefixLength ? textLength : prefixLength, prefix,
                          prefixLength) == CSTR_EQUAL;
}

bool EndsWith(const wchar_t* suffix, const wchar_t* text) {
    if (!suffix || !text)
        return false;
    size_t suffixLength = wcslen(suffix), textLength = wcslen(text);
    // The length test must come first, or the pointer could fall before the start of text. An
    // empty suffix matches.
    return suffixLength <= textLength && wcscmp(text + textLength - suffixLength, suffix) == 0;
}

bool IsUpperHexDigits(const wchar_t* text, int n) {
    if (!text || n < 1)
        return false;
    // A text shorter than n fails at its NUL, which is no hex digit, so nothing behind it is read.
    for (int i = 0; i < n; ++i)
        if (!IsUpperHexDigit(text[i]))
            return false;
    return true;
}

char* EncodeUtf8(unsigned int codePoint, char* out) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return out;
    if (codePoint < 0x80) {
        *out++ = static_cast<char>(codePoint);
        return out;
    }
    // U+20AC needs 2 continuation bytes: the lead is E0 | 2 = E2, then shifts 6 and 0 give 82 and
    // AC. Entry 0 of the lead table only keeps the index equal to this count.
    int continuation = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    static const unsigned char lead[] = {0, 0xC0, 0xE0, 0xF0};
    *out++ = static_cast<char>(lead[continuation] | (codePoint >> (6 * continuation)));
    for (int shift = 6 * (continuation - 1); shift >= 0; shift -= 6)
        *out++ = static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
    return out;
}

int EncodeUtf16(unsigned int codePoint, wchar_t* out) {
    if (codePoint > 0x10FFFF)
        return 0;
    if (codePoint < 0x10000) {
        out[0] = static_cast<wchar_t>(codePoint);
        return 1;
    }
    // U+1F600 gives D800 + (F600 >> 10) = D83D and DC00 + 200 = DE00. The low half needs no
    // subtraction, as 10000 hex has no bits among the lowest ten.
    out[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    out[1] = static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
    return 2;
}

int ReadCodePoint(unsigned int& out, const wchar_t* text) {
    wchar_t unit = text[0];
    if (unit < 0xD800 || unit > 0xDFFF) {
        out = unit;
        return 1;
    }
    // Reading text[1] stays within the text: text[0] is not the NUL here, so at worst text[1] is.
    // D83D DE00 gives 10000 + F400 + 200 = 1F600.
    if (unit <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
        out = 0x10000 + ((unit - 0xD800u) << 10) + (text[1] - 0xDC00u);
        return 2;
    }
    return 0;
}

bool IsPrivateUse(unsigned int codePoint) {
    return (codePoint >= 0xE000 && codePoint <= 0xF8FF) || (codePoint >= 0xF0000 && codePoint <= 0xFFFFD) ||
           (codePoint >= 0x100000 && codePoint <= 0x10FFFD);
}

CDecimalText::CDecimalText(int value) {
    // The longest value, -2147483648, takes 11 units and the NUL, which fills the array exactly.
    swprintf(text, 12, L"%d", value);
}

wchar_t* FormatShiftedHex(unsigned int value, int minDigits, unsigned short offset, wchar_t* out) {
    // Eight digits and the NUL fill the 9 units, so minDigits must not exceed 8.
    int length = swprintf(out, 9, L"%0*X", minDigits, value);
    for (int i = 0; i < length && out[i] + offset <= 0xFFFF; ++i)
        out[i] = static_cast<wchar_t>(out[i] + offset);
    return out + length;
}

wchar_t* FormatCodeLabel(unsigned int codePoint, unsigned short offset, wchar_t* out) {
    // wcscpy returns out, so + 6 is the position of the NUL.
    if (codePoint > 0x10FFFF)
        return wcscpy(out, L"######") + 6;
    return FormatShiftedHex(codePoint, 4, offset, out);
}
