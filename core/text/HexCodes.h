#pragma once

// Hex code points as the data files and the names list write them, and the one text form of a code
// point in dumps and messages.

// Reads a code point of 4 to 7 upper-case hex digits (0-9, A-F) from the start of the first length
// units of text. Fails when fewer than 4 digits stand there, when another hex digit follows the
// ones read, and when the value lies above 10FFFF. count = the digits read (length when below 4).
bool ParseHexCodePoint(int length, const wchar_t* text, unsigned& value, int& count);
// The same over length bytes of 8-bit text.
bool ParseHexCodePointNarrow(const char* bytes, int length, unsigned& value, int& count);

// Reads up to 6 hex digits (0-9, A-F); a unit above g_HexDigitGlyphBase is first shifted down by it,
// so that the digit glyphs of code labels read as digits. end (optional) = the unit after the digits;
// valid (optional) = 4 to 6 digits were read and no letter or digit follows them.
unsigned ParseHexCode(const wchar_t* text, const wchar_t** end, bool* valid);
// The value of at most n hex digits, shifted back like ParseHexCode, up to the first other unit.
unsigned ParseHexN(const wchar_t* text, int n);

// Four upper-case hex digits of the 16-bit value, each shifted up by g_HexDigitGlyphBase, then a
// NUL; out needs room for 5 units. Returns the position of the NUL.
wchar_t* FormatHexGlyphs4(wchar_t* out, unsigned value);
// 4 upper-case hex digits below 0x10000, 5 below 0x100000, else 6 (or more for values beyond
// 24 bits), then a NUL; out needs room for 9 units. Returns the position of the NUL.
wchar_t* FormatCodePointHex(unsigned code, wchar_t* out);
