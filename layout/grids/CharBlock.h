#pragma once
#include "core/text/OwnedString.h"
#include "layout/grids/CharGrid.h"
#include "layout/grids/CodeGrid.h"
#include "layout/grids/LineGrid.h"
#include "layout/grids/ShadeGrid.h"
#include <memory>

// How a chart page builds a block.
struct ChartBlockRecord {
    CGridFormat format;
    int codePage;
    FontId glyphFontId; // of the glyph and shading layers
    FontId labelFontId; // of the cell codes
    unsigned options;   // GridOption bits of the layers and of the block
    FontId captionFontId;
    FontId headerFontId; // of the column and row headings
    bool rowHeadings;
};

// One rectangle of a code chart: shading, rules, glyphs and under each glyph its code, all layers
// over one geometry. The glyphs never run into the codes: they fit the cell less its bottom sixth.
class CCharBlock : public CCodeGrid, public CCharGrid, public CShadeGrid, public CLineGrid {
public:
    CCharBlock(const ChartBlockRecord& record, unsigned firstCode);

    // The sets of the character, shade and code layers, with the coverage of the font of the ID;
    // the references held before are given back.
    void AttachSets(FontId coverageFontId);

    // Shading, rules, glyphs, codes.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // With glyphBounds the character layer's glyph bounds.
    void GetExtent(CDrawContext& context, RECT& out, bool glyphBounds) override;
    // The code of the cell under the point (also of a blank cell), the glyph font and the cell.
    void LocateCell(CCellLocation& out, POINT point) const override;
    // The first cell, column by column, that shows the code.
    bool FindCodeRect(RECT& out, unsigned code) const override;
    // Those of the character layer.
    bool GetCodeRange(unsigned& first, unsigned& last) const override;
    bool IsEmpty() const override;

protected:
    // The caption word-wrapped into the room above the grid, in the font of the ID.
    void DrawCaption(CDrawContext& context, const wchar_t* caption, FontId captionFontId);
};

// A block of glyphs, codes and a caption: no shading and no rules.
class CBareBlock : public CCharBlock {
public:
    // caption: copied; null for none.
    CBareBlock(const ChartBlockRecord& record, unsigned firstCode, const wchar_t* caption);

    // Glyphs, codes and the caption in the context's text colour.
    void Draw(CDrawContext& context, const RECT& clip) override;

    COwnedString caption;
    unsigned blockOptions;
    FontId captionFontId;
};

// A block with every layer, column headings (the code of each column without its last digit), row
// headings (one hex digit a row), a frame and a caption. A block the names list leaves wholly
// undefined has grey headings and a grey caption.
class CFramedBlock : public CCharBlock {
public:
    // caption: copied; null for none. A heading grid that cannot be allocated is left out.
    CFramedBlock(unsigned firstCode, const ChartBlockRecord& record, const wchar_t* caption);

    // Column headings, the block, row headings, the frame, the caption.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // How far the frame's sides rise above the grid.
    int FrameRise() const;

    COwnedString caption;
    unsigned blockOptions;
    FontId captionFontId;
    std::unique_ptr<CCodeGrid> columnHeadings;
    std::unique_ptr<CCodeGrid> rowHeadings; // only when the record asks for row headings

private:
    void DrawFrame(CDrawContext& context);
};
