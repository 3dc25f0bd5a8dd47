#pragma once
#include "core/sets/BitSet.h"
#include "core/sets/ReferenceCountedObject.h"
#include "core/text/RefString.h"
#include <windows.h>

class CGlyphMap;

// Fonts alive now, and combined fonts among them, shown by the statistics. Fonts are made and freed
// on both threads, so they change with interlocked operations.
extern volatile LONG g_LiveFontCount;
extern volatile LONG g_CombinedFontCount;

// The style letters of a font ("B", "L", "M" or "S" by weight, then "I" and "U"), held by value so that
// both threads can ask for them at once.
struct CStyleText {
    wchar_t text[4];
    const wchar_t* Chars() const { return text; }
};
CStyleText MakeStyleText(int weight, bool italic, bool underline);

// The font every text is drawn in: one GDI font, one with shifted glyph codes, or a combined list of
// them. Sizes are points, shifts and adjustments twips, escapement tenths of a degree. Shared by
// reference; copies at other sizes and styles are new fonts.
class CFont : public CReferenceCountedObject {
public:
    CFont() { InterlockedIncrement(&g_LiveFontCount); }
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() override { InterlockedDecrement(&g_LiveFontCount); }

    virtual HFONT GetFontHandle() = 0;
    // The handle to select for drawing and measuring.
    virtual HFONT GetDrawHandle() = 0;
    // The element that draws c (borrowed); it becomes the current element of the calling thread.
    virtual CFont* GetElementFor(unsigned c) = 0;
    // A new font (the caller's reference) at the size and style; -1 keeps the present value. Null when
    // it cannot be made.
    virtual CFont* CreateCopy(int size, int bold, int italic, int underline) = 0;
    // Lets the user choose another font; true when the font changed.
    virtual bool EditInteractive(HWND owner) = 0;
    virtual int GetSize() = 0;
    virtual bool Covers(unsigned c) = 0;
    // Takes over the caller's reference to set; true when any code point stays covered.
    virtual bool ExcludeSet(CBitSet* set) = 0;
    // One more reference for the caller; null covers every code point.
    virtual CBitSet* GetCoverage() = 0;
    virtual bool IsCombined() = 0;
    // Borrowed; null when there is none.
    virtual CFont* GetCurrentElement() = 0;
    virtual int GetBaselineShift() = 0;
    virtual int GetCombiningAdjust() = 0;
    virtual int GetEscapement() = 0;
    virtual unsigned short GetBaseChar() = 0;
    virtual unsigned MapCode(unsigned c) = 0;
    virtual bool IsSymbolFont() = 0;
    virtual const wchar_t* GetFaceName() = 0;
    virtual const wchar_t* GetName() = 0;
    // Returns italic.
    virtual bool GetStyle(int* weight, bool* italic, bool* underline) = 0;
    virtual CStyleText GetStyleText() = 0;
    // Returns the string's length.
    virtual int AppendBaselineShiftText(CRefString& text) = 0;
    virtual const wchar_t* GetCharsetName() = 0;
    virtual int GetNominalSize() = 0;
    virtual void SetMinimumSize(int points) = 0;
    virtual int GetMinimumSize() = 0;
    virtual void SetCombiningAdjust(int twips) = 0;
    // The description the font table stores; returns the string's length.
    virtual int AppendDescription(CRefString& text, bool withCharset, bool withAdjust);
    // The description appended to out; returns out's length.
    virtual int GetDescription(CRefString& out, bool withCharset, bool withAdjust);
    // The shifted range and its offset; false for fonts without one.
    virtual bool GetMappedRange(int* first, int* last, int* offset) = 0;
    virtual bool IsEmbeddable() = 0;
    virtual bool CreateFromLogFont(const LOGFONTW* logFont, bool withCoverage) = 0;
    // The glyph indexes of the font that draws (borrowed); null for a font without a GDI font of its
    // own to read them from.
    virtual CGlyphMap* GetGlyphMap() { return nullptr; }
};
