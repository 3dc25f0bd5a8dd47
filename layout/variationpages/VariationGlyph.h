#pragma once
#include "layout/elements/PageElem.h"
#include "layout/grids/CharGrid.h"
#include <optional>

class CBookFormat;

// The glyph of a variation page in a cell of its own, with label lines below it: the code drawn
// in the glyph's font, or a stand-in in the chart font when that font is unknown or lacks it. The
// labels are the element's children; they are placed on first use and again after SetRect.
class CVariationGlyph : public CPageElem {
public:
    static constexpr int kCellWidth = 460;
    static constexpr int kCellHeight = 570;
    // Labels start this far below the cell's bottom (above it: they reach into the cell's empty foot).
    static constexpr int kLabelGap = -120;
    static constexpr int kLineGap = 20;

    // Takes label (a new[] text, drawn centred under the glyph in "Unihan Info"; null for none).
    // The format is borrowed and outlives the glyph.
    CVariationGlyph(const RECT& r, CBookFormat* format, unsigned code, FontId fontId, wchar_t* label);

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    // The distance from the top to the first label's bottom.
    int GetBaseline(CDrawContext& context, RECT& out) override;
    void SetRect(const RECT& r) override;
    void Offset(int dx, int dy) override;
    // Anywhere in the element: its code.
    CLocate* HitTest(POINT point) override;
    FontId GetFontId() override { return fontId; }
    bool IsEmpty() override { return child == nullptr; }
    bool IsWrapped() override { return child && child->IsWrapped(); }

    // The code drawn, its font and the cell options (in: the one-cell grid's; out: as drawn).
    virtual void GetGlyph(unsigned& shown, FontId& font, unsigned& cellOptions);

    // Takes the label (and its chain) as the first label.
    void AddLabelFirst(CPageElem* label);
    // Lays the glyph out and moves its first label from under the cell into the area beside it,
    // lowered by a quarter of what it is less tall than the cell; the labels after it close up under
    // the cell. Answers the moved label's bottom (the element's top without labels).
    int PlaceFirstLabelBeside(CDrawContext& context, int left, int right);
    // The rectangle of the glyph's cell: its width centred at the element's top.
    RECT CellRect() const;
    unsigned Code() const { return code; }

private:
    // The one-cell grid that draws the glyph GetGlyph chooses.
    void MakeGrid(std::optional<CCharGrid>& grid);
    void EnsureLaidOut(CDrawContext& context);

    CBookFormat* format; // borrowed
    unsigned code;
    FontId fontId;
    int heightToFirstLabel = 0;
    bool laidOut = false;
};
