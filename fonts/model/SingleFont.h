#pragma once
#include "fonts/charmaps/GlyphData.h"
#include "fonts/charmaps/GlyphMap.h"
#include "fonts/model/Font.h"
#include <memory>

class CFontCmap;

// The face and size (points) the user last chose in the font chooser, for the font table's defaults.
extern wchar_t g_LastChosenFace[LF_FACESIZE];
extern int g_LastChosenSize;

// One GDI font with the code points it has glyphs for.
class CSingleFont : public CFont {
public:
    // size = -lfHeight / 20; the coverage is read from the font's character map when asked for.
    CSingleFont(const LOGFONTW& logFont, bool withCoverage, int baselineShift = 0,
                unsigned short baseChar = 0);
    // From the values of a font description, with coverage.
    CSingleFont(const wchar_t* face, int size, int weight, bool italic, bool underline, int charset,
                int baselineShift = 0, unsigned short baseChar = 0);
    ~CSingleFont() override;

    HFONT GetFontHandle() override { return font; }
    HFONT GetDrawHandle() override { return font; }
    CFont* GetElementFor(unsigned) override { return this; }
    CFont* CreateCopy(int size, int bold, int italic, int underline) override;
    bool EditInteractive(HWND owner) override;
    int GetSize() override { return size; }
    bool Covers(unsigned c) override { return !coverage || coverage->Contains(c); }
    bool ExcludeSet(CBitSet* set) override;
    CBitSet* GetCoverage() override;
    bool IsCombined() override { return false; }
    CFont* GetCurrentElement() override { return this; }
    int GetBaselineShift() override { return baselineShift; }
    int GetCombiningAdjust() override { return combiningAdjust; }
    int GetEscapement() override { return escapement; }
    unsigned short GetBaseChar() override { return baseChar; }
    unsigned MapCode(unsigned c) override { return c; }
    bool IsSymbolFont() override { return symbolCharset; }
    const wchar_t* GetFaceName() override { return faceName; }
    const wchar_t* GetName() override { return faceName; }
    bool GetStyle(int* weight, bool* italic, bool* underline) override;
    CStyleText GetStyleText() override;
    int AppendBaselineShiftText(CRefString& text) override;
    const wchar_t* GetCharsetName() override;
    int GetNominalSize() override { return size; }
    void SetMinimumSize(int points) override { minimumSize = points; }
    int GetMinimumSize() override { return minimumSize; }
    void SetCombiningAdjust(int twips) override { combiningAdjust = twips; }
    int AppendDescription(CRefString& text, bool withCharset, bool withAdjust) override;
    bool GetMappedRange(int* first, int* last, int* offset) override;
    bool IsEmbeddable() override;
    bool CreateFromLogFont(const LOGFONTW* logFont, bool withCoverage) override;
    CGlyphMap* GetGlyphMap() override { return &glyphMap; }
    // A new font of the same class (the caller's reference) at the size (raised to the minimum size)
    // and style; shifts and adjustments scale with the size asked; the coverage is shared. Null when
    // it cannot be made.
    virtual CSingleFont* CreateStyledCopy(int size, bool bold, bool italic, bool underline);

    // Reads the font's character map into the holder; a failure is reported once the screen context
    // is given back, and leaves the holder without a table.
    void ReadCmap(CFontCmap* cmap);
    // The outline bytes of a glyph; null for fonts without 'glyf' outlines or a glyph it cannot read.
    std::unique_ptr<CGlyphData> ReadGlyphData(int glyph);

protected:
    // The fields without a GDI font yet, for the subclasses.
    CSingleFont(int size, int baselineShift, unsigned short baseChar);
    // The copy's fields: the source's, scaled to the size asked; the coverage shared.
    CSingleFont(const CSingleFont& source, int sizeAsked);
    // A copy of the fields for CreateStyledCopy, of this font's class, without a GDI font yet.
    virtual CSingleFont* NewCopyAt(int sizeAsked);

    HFONT font;
    bool ownsFont;
    CBitSet* coverage; // shared by reference; null covers everything
    int size;
    int minimumSize;
    int baselineShift;
    int combiningAdjust;
    wchar_t faceName[LF_FACESIZE];
    unsigned short baseChar;
    int escapement;
    bool symbolCharset;
    // From the map the coverage was read from, or read when first asked: a copy in another style
    // may be another font file, with glyphs of its own.
    CGlyphMap glyphMap;
};
