#pragma once
#include "layout/grids/TextGrid.h"

// The label layer of a chart: under each glyph its code in small hex digits, which draw from the
// digit glyphs of the symbol fonts (g_HexDigitGlyphBase); also the column and row headings of a
// framed block. Proposal-style labels show their leading digits as "x".
class CCodeGrid : public CTextGrid {
public:
    // digits: the hex digits of a label (1 to 6).
    CCodeGrid(int digits, const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
              int codePage = kUnicodeCodePage);

    // The label of the code as drawn, its hex digits shifted; returns its length. out needs room for
    // kLabelCapacity + 1 units.
    int FormatLabel(unsigned code, wchar_t* out) const;
    // The label of the cell's code; 0 and nothing for a blank cell, but noncharacters (their cells
    // are black) are always labelled.
    int CellLabel(int column, int row, wchar_t* out) const;
    // Finds no cell.
    void LocateCell(CCellLocation& out, POINT point) const override;

    static constexpr int kLabelCapacity = 10;

    int digits;          // the digits a label shows
    wchar_t pattern[11]; // printf-style

protected:
    void DrawCell(CDrawContext& context, int x, int y, int column, int row) override;

private:
    // One-row proposal grids in the row and column label font show one digit of the code times 16.
    bool IsOneRowLabelFont() const;
};
