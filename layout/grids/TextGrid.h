#pragma once
#include "core/sets/BitSet.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/textruns/GlyphBox.h"
#include "layout/grids/Grid.h"
#include "layout/grids/GridOptions.h"

// A grid whose cells show code points: the first code in the first cell, then down the columns. A
// grid of a legacy code page shows the characters of consecutive bytes (after the lead byte in the
// second byte of the first code). The grid reads the shared sets only through the references
// AttachSets gives it, so a set slot replaced meanwhile leaves the grid's sets intact.
class CTextGrid : public virtual CGrid {
public:
    // The glyph point at the middle of the cell, 7/11 of its height down; no sets yet.
    CTextGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options, int codePage);

    // Takes references to the shared sets the cells are drawn by (names-list coverage, combining
    // marks, highlight sets, variation and alternate-glyph bases) and to the coverage of the font of
    // the ID, giving back the ones held before.
    void AttachSets(FontId coverageFontId);

    // The code of the cell: a code point, or in a legacy code page the UTF-16 unit of the cell's
    // character (U+FFFD when it does not convert).
    unsigned CodeAtCell(int column, int row) const;
    bool IsCellBlank(unsigned code) const;
    // The cell less bottomInset at the bottom, then inset on every side.
    RECT CellInnerRect(int column, int row) const;
    // The smallest and largest code of the cells that are not blank; false (first 0x110000, last 0)
    // when every cell is blank.
    virtual bool GetCodeRange(unsigned& first, unsigned& last) const;
    virtual bool IsEmpty() const;

    // Every cell that overlaps the clip, in the grid's font, transparently.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // No code, the grid's font.
    void LocateCell(CCellLocation& out, POINT point) const override;

    bool IsRaw() const;
    bool IsUnicode() const { return codePage == kUnicodeCodePage; }
    // A cell that shows the replacement character: a legacy byte that does not convert.
    bool IsUnconvertible(unsigned code) const;
    // In the names list's unassigned set (private-use codes not under PrivateUseAssigned).
    bool IsUnassigned(unsigned code) const;
    // The highlight sets 0-3 that hold the code as bits 0-3.
    unsigned HighlightMask(unsigned code) const;
    bool IsCombiningMark(unsigned code) const;
    bool IsRtlMark(unsigned code) const;
    bool IsVariationBase(unsigned code) const;
    bool IsAlternateGlyphBase(unsigned code) const;
    // Whether the names list leaves every code of the grid undefined (Unicode grids only).
    bool IsWhollyUnassigned() const;
    // The glyph box of the code at the glyph point (x, y) in the context's font: a combining mark
    // placed over its base, any other glyph's black box centred on x.
    CGlyphBox PlaceGlyph(CDrawContext& context, unsigned code, int x, int y) const;

    int halfWidth;
    int baselineY;
    FontId fontId;
    unsigned firstCode;
    unsigned options;
    int codePage;
    COLORREF colors[4]; // one per highlight set
    int bottomInset;
    int inset;

protected:
    // Draws the cell at (x, y), the cell's glyph point.
    virtual void DrawCell(CDrawContext& context, int x, int y, int column, int row) = 0;

private:
    enum HeldSet {
        Unassigned,
        Marks,
        RtlMarks,
        Highlight,
        VariationBases = Highlight + 4,
        AlternateBases,
        Held
    };

    bool Holds(HeldSet which, unsigned code) const;
    bool IsCovered(unsigned code) const;

    CReleaseReference<CBitSet> sets[Held];
    CReleaseReference<CBitSet> coverage;
    bool hasFont; // a font without a coverage set covers every code point
};

// U+0000..U+001F, U+007F..U+009F.
bool IsControlCode(unsigned code);
