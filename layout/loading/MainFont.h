#pragma once
#include <windows.h>

class CCombinedFontLoader;

// The main font (font ID 0, with IDs 1-4 derived from it) replaced while the book is shown.

// Loads the loader's combined font and makes it the main font. The ASCII-quoting offset (0xF000 in
// place of a g_AsciiQuoteOffset of 0) stays only when the font has the quoted 'A', the quoting
// limit only when the font has the quoted limit (else it becomes 0x2FF), and g_HexDigitGlyphBase
// (0xE200 in place of 0) only when the font has the shifted '0'. False, after message
// IDS_FONT_LIST_READ_ERROR, when the loader gave no font.
bool ApplyCombinedFont(unsigned short asciiQuoteOffset, CCombinedFontLoader& loader);

// The face GDI really selects for the main font, into face (kTextFaceSize units with the NUL);
// its length, 0 without a main font.
int GetMainFontFaceName(wchar_t* face);
