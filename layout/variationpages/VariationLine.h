#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
class CVariationGlyph;
struct CItem;
struct VariationLineFields;

// One line of a variation page: a glyph in its cell with its label lines below it, and the glyph's
// first label (the character's name or the sequence's description) moved to the right of the cell.
// Laid out once, on first use; the glyph is then the line's only child.
class CVariationLine : public CPageElem {
public:
    // Takes the glyph. The format is borrowed and outlives the line.
    CVariationLine(CPageElem* next, const RECT& r, CBookFormat* format, CVariationGlyph* glyph);
    ~CVariationLine() override;
    CVariationLine(const CVariationLine&) = delete;
    CVariationLine& operator=(const CVariationLine&) = delete;

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    void SetRect(const RECT& r) override;
    void Offset(int dx, int dy) override;

    CVariationGlyph* Glyph() const { return glyph; } // borrowed

private:
    void EnsureLaidOut(CDrawContext& context);

    CBookFormat* format;    // borrowed
    CVariationGlyph* glyph; // owned; the child once laid out
    int gap = 0;            // between the cell and the first label
};

// The line of a summary's character: its glyph in the chart font over its code, beside it its
// name as the character's own entry, found in the names list from entries on, gives it. Without
// such an entry the line has no name. Null when memory runs out.
CVariationLine* NewCharacterVariationLine(unsigned code, CItem* entries, CBookFormat* format, const RECT& r);

// The line of a variation sequence: the sequence's glyph in its variation font over the sequence's
// codes, beside it the description. Null when memory runs out.
CVariationLine* NewSequenceVariationLine(const VariationLineFields& fields, CBookFormat* format,
                                         const RECT& r);
