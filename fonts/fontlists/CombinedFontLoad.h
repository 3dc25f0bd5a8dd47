#pragma once
#include <windows.h>

class CCombinedFont;
class CDrawContext;
class CFont;
class CFontRecList;
class CSingleFont;
class CTextFile;
struct CParseContext;

// Room for the face GetTextFaceW names, in units with the NUL.
constexpr int kTextFaceSize = 100;

// Reads the section (borrowed; null or empty for all) of the combined font list file into font, which
// is empty: the records, then the elements (CreateCombinedFontElements). The name becomes the
// context's file path, with "$" and the section when one was asked for. Returns the load flags (the
// result flags of the list, and those of the elements); a list without its section or without
// records leaves the font failed.
int LoadCombinedFont(CCombinedFont& font, CTextFile& file, CParseContext& context, const wchar_t* section,
                     bool sectionsOnly);
// Appends an element per record, in order: each element serves only what the elements before it
// do not cover. Outside the default lists a face the system substitutes is reported (Abort cancels
// the rest of the list) and so is an element left without code points. Holds a use of the screen
// context throughout. Returns whether the font has no elements (it failed).
bool CreateCombinedFontElements(CCombinedFont& font, CFontRecList& records, CParseContext& context);
// Whether the file-name part of the font's name begins with "default.cfl", "CJKDef.cfl" or
// "CJKDefault.cfl", in any case: lists of the program's own whose faces may be missing.
bool IsDefaultFontList(CCombinedFont& font);
// Once per run, before Windows NT 6: when the element draws a supplementary code point through a
// supplementary glyph code and the system's language pack does not enable such fonts, asks whether
// to enable them in the registry.
void CheckSurrogateSupport(CSingleFont* element);
// Whether the DC (the screen context's, borrowed) draws the font in its own face: selects the font,
// reads the face really used into face (kTextFaceSize units) and selects the previous font back.
// False for a null font.
bool SelectsRequestedFace(HDC dc, CFont* font, wchar_t* face);
