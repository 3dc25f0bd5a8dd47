#pragma once
#include <windows.h>

class CBookModel;
class CCombinedFontLoader;
class CFont;

// The main font (font ID 0, with IDs 1-4 derived from it) replaced while the book is shown. Each
// replacement stops the layout run first; a run that does not stop within StopLayoutThread's wait
// holds g_FontTableLock until it ends, and the swap waits for that. Each gives up with false,
// changing nothing, while a paint of the page does not end.

// The combined font list of the path (its whole file: a reference "*(file)" is reduced to the file,
// one naming a section is refused with IDS_FONT_LIST_SECTION_REFUSED) becomes the main font, found as
// the project's FontList slot finds its file (IDS_FONT_LIST_NOT_FOUND when it cannot), with
// ApplyCombinedFont; then the current page is made again. True when the main font was replaced.
bool LoadCombinedFontList(const wchar_t* path, CBookModel& model, unsigned short asciiQuoteOffset);

// Loads the loader's combined font and makes it the main font. The ASCII-quoting offset (0xF000 in
// place of a g_AsciiQuoteOffset of 0) stays only when the font has the quoted 'A', the quoting
// limit only when the font has the quoted limit (else it becomes 0x2FF), and g_HexDigitGlyphBase
// (0xE200 in place of 0) only when the font has the shifted '0'. False, after message
// IDS_FONT_LIST_READ_ERROR, when the loader gave no font.
bool ApplyCombinedFont(unsigned short asciiQuoteOffset, CCombinedFontLoader& loader);

// The face GDI really selects for the main font, into face (kTextFaceSize units with the NUL);
// its length, 0 without a main font.
int GetMainFontFaceName(wchar_t* face);

// Lets the user edit the main font (owned by owner); an edited font becomes the main font and the
// current page is made again. True when it was edited.
bool EditMainFont(CBookModel& model, HWND owner);

// The font (takes the caller's reference; null: none) becomes the main font. True when it did.
bool InstallMainFont(CFont* font);
