#pragma once
#include "fonts/draw/DrawContext.h"
#include "fonts/textruns/GlyphBox.h"
#include <memory>

class CFont;

// The code point at index (a high surrogate followed, within length, by a low one is combined);
// index moves past it.
unsigned NextCodePoint(const wchar_t* text, int& index, int length);

// Whether a (mapped) code goes out as glyphs shaped by GetCharacterPlacementW: combining marks and
// everything else from U+0300 on, except the general punctuation U+2000..U+206F (spaces, joiners,
// dashes and format controls), which GDI draws as plain text.
inline bool IsShapedCode(unsigned mapped) {
    return mapped >= 0x300 && !(mapped >= 0x2000 && mapped <= 0x206F);
}

// One piece of a string that one element font draws with one GDI call. Runs live for one draw or
// measure call; positions are logical units of the context.
class CTextRun {
public:
    explicit CTextRun(int consumed) : consumed(consumed) {}
    virtual ~CTextRun() = default;
    CTextRun(const CTextRun&) = delete;
    CTextRun& operator=(const CTextRun&) = delete;

    // dx: null or one advance per drawn unit. Returns the GDI result.
    virtual BOOL Draw(CDrawContext& context, int x, int y, const int* dx) = 0;
    virtual void GetExtent(CDrawContext& context, SIZE& size) = 0;
    // The extent, and how many units fit in maxExtent, with their advances in dx (null or room for
    // every unit).
    virtual void GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) = 0;

    // The UTF-16 units of the source text the run covers.
    int Consumed() const { return consumed; }

protected:
    int consumed;
};

// A symbol font's run: one byte per code point, the low byte of its mapped code.
class CTextRunAnsi : public CTextRun {
public:
    // The first count code points of text, consumed units long, through element's mapping.
    CTextRunAnsi(const wchar_t* text, int consumed, CFont& element);
    BOOL Draw(CDrawContext& context, int x, int y, const int* dx) override;
    void GetExtent(CDrawContext& context, SIZE& size) override;
    void GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) override;

private:
    std::unique_ptr<char[]> bytes;
    int count;
};

// The source UTF-16 as it is.
class CTextRunWide : public CTextRun {
public:
    // Borrows text.
    CTextRunWide(const wchar_t* text, int length) : CTextRun(length), text(text), length(length) {}
    BOOL Draw(CDrawContext& context, int x, int y, const int* dx) override;
    void GetExtent(CDrawContext& context, SIZE& size) override;
    void GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) override;

protected:
    const wchar_t* text; // borrowed; the mapped buffer in the subclasses
    int length;
};

// Every code point through the element's mapping, re-encoded as UTF-16; text and length describe the
// mapped units while Consumed() stays the source's.
class CTextRunOffset : public CTextRunWide {
public:
    CTextRunOffset(const wchar_t* source, int consumed, CFont& element);

protected:
    std::unique_ptr<wchar_t[]> mapped; // two units per source unit at most
};

// Glyph indexes shaped by GetCharacterPlacementW once, then drawn with ETO_GLYPH_INDEX.
class CTextRunOffsetPlaced : public CTextRunOffset {
public:
    CTextRunOffsetPlaced(const wchar_t* source, int consumed, CFont& element);
    BOOL Draw(CDrawContext& context, int x, int y, const int* dx) override;
    void GetExtent(CDrawContext& context, SIZE& size) override;
    void GetExtentEx(CDrawContext& context, SIZE& size, int maxExtent, int* fit, int* dx) override;
    // Shapes the mapped units; fit and dx (room for every mapped unit) may be null.
    void Place(CDrawContext& context, int maxExtent, int* fit, int* dx);

protected:
    std::unique_ptr<wchar_t[]> glyphs; // one per mapped unit
    int glyphCount;
    int width;
    int height;
    bool placed;
};

// A combining mark's glyphs, drawn where its glyph box places them over the base character.
class CTextRunCombining : public CTextRunOffsetPlaced {
public:
    CTextRunCombining(const wchar_t* source, int consumed, CFont& element);
    BOOL Draw(CDrawContext& context, int x, int y, const int* dx) override;
    // From the leftmost to the rightmost reach of base and mark: rightExtent - leftOverhang.
    void GetExtent(CDrawContext& context, SIZE& size) override;
    void GetExtentEx(CDrawContext&, SIZE&, int, int*, int*) override {}

private:
    CGlyphBox box; // of the first code point
};

// A new run for the leading part of the text (length units) in element: with combining a combining
// run over the whole length, else the longest run of code points that element covers and that agree
// with the first one in both tests of IsShapedCode on their mapped codes.
std::unique_ptr<CTextRun> CreateTextRun(const wchar_t* text, CFont& element, int length, bool combining);
