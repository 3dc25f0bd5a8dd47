#pragma once
#include "core/containers/DynArray.h"
#include "layout/entries/CharEntryItem.h"

class CRSLineFactory;
class CSourceGlyphFactory;

// The entry of a compatibility ideograph or a Tangut character on a compatibility page: the code
// with its radical-stroke lines in the code area, the row of source glyphs in place of the name,
// then the standardized variation the character stands for and the names list's annotation lines.
class CCharEntryCompatHan : public CCharEntryItemBase {
public:
    // next = the first item after the entry. The format, the factories and the source tab stops
    // are the page's and outlive the entry.
    CCharEntryCompatHan(unsigned& code, CItem* item, CItem*& next, const RECT& r, CBookFormat* format,
                        CSourceGlyphFactory& glyphs, CRSLineFactory& rsLines,
                        const CArray<int>& sourceTabStops);

    CPageElem* AddLine(const wchar_t*, int, int) override { return nullptr; }
    void LayoutLines(CDrawContext& context, bool measuring) override;
    // Also in the ISO style, the annotation lines.
    CPageElem* CreateLine(CPageElem* previous, const wchar_t* text, int length, int lineType, const RECT& r,
                          unsigned code) override;
    // The radical-stroke lines, then the code in front of them; nothing in the ISO style.
    CPageElem* CreateCodeLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              unsigned code, bool reservedName) override;
    // A reserved name as text; any other name gives way to the glyph rows, or to a label saying
    // the character has no source; nothing in the ISO style.
    CPageElem* CreateNameLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              unsigned code, bool reservedName) override;
    CPageElem* CreateVariationLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                   short secondIndent) override;
    CPageElem* CreateTextLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              short secondIndent) override;

private:
    // In front of previous, the "~" line of the sequence the variation data give the code, once.
    CPageElem* AddStandardizedVariation(CPageElem* previous, const RECT& r);
    int CodeAreaWidth() const;

    CSourceGlyphFactory& glyphs;
    CRSLineFactory& rsLines;
    const CArray<int>& sourceTabStops;
    CPageElem* codeLine = nullptr;       // borrowed from the lines
    CPageElem* firstRSLine = nullptr;    // borrowed; null for none
    CPageElem* glyphRows = nullptr;      // borrowed: the first row, or the label that stands for them
    CPageElem* afterGlyphRows = nullptr; // borrowed: the line after the rows
    bool hasAnnotations = false;
    bool variationAdded = false;
    int bottomAdjustment = 0;
};
