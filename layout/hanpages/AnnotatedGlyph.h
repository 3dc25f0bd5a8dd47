#pragma once
#include "layout/elements/PageElem.h"
#include "layout/grids/Grid.h"

class CBookFormat;
class CTextLabel;

// One glyph in a cell with its labels stacked below it. The labels become the children when the
// element is laid out, which happens once, before it is first drawn, measured or hit.
class CAnnotatedGlyph : public CPageElem {
public:
    // The format is borrowed and outlives the glyph. measuring: the glyph's own height, not the
    // cell's, sets where the labels start.
    CAnnotatedGlyph(const RECT& r, CPageElem* next, CBookFormat* format, unsigned code, int cellWidth,
                    int cellHeight, bool measuring);
    ~CAnnotatedGlyph() override;

    // The glyph cell centred at the top unless the glyph is absent, then the labels.
    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    // The distance from the top to the first label's first baseline; 0 without a label.
    int GetBaseline(CDrawContext& context, RECT& out) override;
    // Drops the layout.
    void SetRect(const RECT& r) override;
    // The glyph's code anywhere in the rectangle.
    CLocate* HitTest(POINT point) override;
    // No label.
    bool IsEmpty() override { return labels == nullptr; }
    bool IsWrapped() override;

    // The code and font the cell draws and its cell options; the base draws the code as it is in the
    // font the element answers.
    virtual void GetGlyph(unsigned& drawn, FontId& fontId, unsigned& cellFlags);
    virtual FontId GetLabelFont() = 0;
    // A new array (new[]) with the first label's text, empty without a label; null when memory runs out.
    virtual wchar_t* GetLabelText();
    virtual bool IsAbsent() { return false; }
    // From the glyph's bottom to the first label's top (may be negative).
    virtual int GetLabelGap() = 0;
    // Between two labels.
    virtual int GetLineGap() = 0;
    virtual void SetCellSize(int width, int height);
    virtual void GetCellSize(int& width, int& height);

    unsigned Code() const { return code; }
    CTextLabel* Labels() const { return labels; } // borrowed

protected:
    // Takes text (from new[]; an empty one is freed) as a label after the others, in the label font.
    void AddLabel(wchar_t* text, unsigned short flags);

    CBookFormat* format; // borrowed
    unsigned code;

private:
    // What the one-cell grid of the glyph shows: the cell centred at the top, the glyph and its options.
    struct GlyphCellSpec {
        CGridFormat geometry;
        FontId fontId;
        unsigned drawn;
        unsigned flags;
    };

    void LayOut(CDrawContext& context);
    int GlyphHeight(CDrawContext& context);
    GlyphCellSpec GetGlyphCellSpec();

    CTextLabel* labels; // owned chain; child is the same chain once laid out
    int cellWidth;
    int cellHeight;
    int firstBaseline; // from the top to the first label's first baseline, once laid out
    bool measuring;
    bool laidOut;
};
