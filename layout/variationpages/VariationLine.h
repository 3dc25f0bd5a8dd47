#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
class CVariationGlyph;
struct CItem;
struct VariationLineFields;

// One line of a variation page: a glyph in its cell with its label below it, and beside the cell a
// text (the character's name or the sequence's description). Its children, placed on first use
// and again after SetRect, are the glyph and the text.
class CVariationLine : public CPageElem {
public:
    // Takes the glyph and the text (null for none).
    CVariationLine(CPageElem* next, const RECT& r, CVariationGlyph* glyph, CPageElem* text);

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    void SetRect(const RECT& r) override;

    CVariationGlyph* Glyph() const; // borrowed
    // Null for none; borrowed.
    CPageElem* Text() const { return child ? child->GetNext() : nullptr; }

private:
    void EnsureLaidOut(CDrawContext& context);

    int gap = 0; // between the cell's column and the text
    bool laidOut = false;
};

// The line of a summary's character: its glyph in the chart font over its code, beside it its
// name as the character's own entry, found in the names list from entries on, gives it. Without
// such an entry the line has no name. Null when memory runs out.
CVariationLine* NewCharacterVariationLine(unsigned code, CItem* entries, CBookFormat* format, const RECT& r);

// The line of a variation sequence: the sequence's glyph in its variation font over the sequence's
// codes, beside it the description. Null when memory runs out.
CVariationLine* NewSequenceVariationLine(const VariationLineFields& fields, CBookFormat* format,
                                         const RECT& r);
