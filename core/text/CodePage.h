#pragma once
#include <windows.h>

// A code of a code page is its byte, or lead byte * 256 + trail byte. Code page 1200 is UTF-16 itself.

// The UTF-16 unit of the code; U+FFFD for codes from 0xFFFF; the code itself when it does not convert.
unsigned CodePageToUnicode(unsigned code, UINT codePage);

// The code of the unit, 0 when it has none; *lossy (optional) tells whether the page's default
// character stood in for it.
unsigned UnicodeToCodePage(wchar_t unit, UINT codePage, bool* lossy = nullptr);

// True when the code converts to Unicode and back without the default character.
bool IsCodeInCodePage(unsigned code, UINT codePage);

// The next higher code of the page, 0 when there is none.
unsigned NextCodeInCodePage(unsigned code, UINT codePage);

// The next lower code of the page, 0xFFFF when there is none (0 at 0 for code page 1200).
unsigned PrevCodeInCodePage(unsigned code, UINT codePage);

// Writes the code page as "%5d " followed by its name from the string table; returns the length,
// 0 when the buffer has room for no more than the number.
int LoadCodePageName(wchar_t* buffer, UINT codePage, int length);

// As LoadCodePageName with the name the system gives, or the string table's when the system does
// not know the code page.
int GetSystemCodePageName(int length, UINT codePage, wchar_t* buffer);

// The name shown in the code-page lists: the system's, except for 1200, which is the string table's.
int FormatCodePageName(int length, UINT codePage, wchar_t* buffer);
