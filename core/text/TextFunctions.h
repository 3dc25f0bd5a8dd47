#pragma once
#include <windows.h>

// Functions over NUL-terminated UTF-16 text. A length is a count of UTF-16 units; code points are
// 32-bit values. Every new text is allocated with new[]; the caller frees it with delete[].

// Added to the hex digits of code labels so that they draw from the private-use digit glyphs of the
// program's symbol fonts ('0' becomes U+E230); 0 shows plain digits.
extern unsigned short g_HexDigitGlyphBase;

// Copies at most n units and a NUL into dst (room for n + 1 units); a null src gives the empty text.
// Returns the number of units copied before the NUL.
int CopyTextN(wchar_t* dst, const wchar_t* src, int n);
wchar_t* DupText(const wchar_t* text);
// length: optional, receives the length of the copy.
wchar_t* DupTextLen(const wchar_t* text, int* length);
// The first n units (fewer when the text ends first).
wchar_t* DupTextN(const wchar_t* text, int n);
// From the ANSI code page, precomposed.
wchar_t* DupAnsiText(const char* text);
// The complete code points among the first n bytes, up to a NUL byte or the first malformed byte.
int CountUtf8CodePoints(int n, const char* bytes);
// The code points CountUtf8CodePoints counts, as UTF-16: a malformed or broken-off sequence ends the text.
wchar_t* DupUtf8Text(int n, const char* bytes);
// The length of that text, and the text written at out (room for that length, no NUL written);
// returns the units written.
int Utf8TextLength(int n, const char* bytes);
int WriteUtf8Text(int n, const char* bytes, wchar_t* out);
// The n bytes, all below 0x80, as as many UTF-16 units at out (no NUL written).
void WidenAscii(int n, const char* bytes, wchar_t* out);
// Right-aligned with spaces to minWidth; grouping puts a ',' before every group of three digits.
wchar_t* FormatIntAligned(int value, int minWidth, bool grouping);
wchar_t* FormatIntAligned8(int value);
// The new text: length units of text with count units at position replaced by insertLength units of
// insert. The caller keeps position, count and insertLength within the texts.
wchar_t* SpliceText(const wchar_t* text, int length, int position, int count, const wchar_t* insert,
                    int insertLength);

bool ContainsText(const wchar_t* needle, const wchar_t* text);
// Under the thread locale, ignoring case.
bool StartsWithNoCase(const wchar_t* prefix, const wchar_t* text);
bool EndsWith(const wchar_t* suffix, const wchar_t* text);
// 0-9 and A-F only.
inline bool IsUpperHexDigit(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F');
}
bool IsUpperHexDigits(const wchar_t* text, int n);

// Writes the UTF-8 bytes of the code point and returns the position behind them; a surrogate or a
// value above 10FFFF writes nothing.
char* EncodeUtf8(unsigned int codePoint, char* out);
// Writes the code point as one unit or a surrogate pair and returns the number of units; a value above
// 10FFFF writes nothing.
int EncodeUtf16(unsigned int codePoint, wchar_t* out);
// Stores the code point at text, combining a surrogate pair; an unpaired surrogate leaves out unchanged.
// Returns the number of units read (0 for an unpaired surrogate).
int ReadCodePoint(unsigned int& out, const wchar_t* text);
bool IsPrivateUse(unsigned int codePoint);

// The decimal text of a value ('-' for negatives), held for as long as the object lives.
struct CDecimalText {
    explicit CDecimalText(int value);
    wchar_t text[12];
};

// Upper-case hex digits of value, zero-padded to minDigits, each shifted up by offset from the left until
// one would pass U+FFFF; NUL-terminated. out needs room for 9 units. Returns the position of the NUL.
wchar_t* FormatShiftedHex(unsigned int value, int minDigits, unsigned short offset, wchar_t* out);
// A code label: at least 4 hex digits shifted by offset, or "######" above 10FFFF. Returns the NUL's
// position.
wchar_t* FormatCodeLabel(unsigned int codePoint, unsigned short offset, wchar_t* out);
