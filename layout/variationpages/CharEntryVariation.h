#pragma once
#include "layout/entries/CharEntryItem.h"

// The entry of a variation page: the code, beside it the character's glyph with its name, then one
// glyph line per variation sequence and the annotation lines, all right of the code area.
class CCharEntryVariation : public CCharEntryItemHighlightBase {
public:
    // next = the first item after the entry; the names of the characters come from their entries
    // in the names list from entries on (borrowed, as the item and the format).
    CCharEntryVariation(unsigned& code, CItem* item, CItem*& next, const RECT& r, CBookFormat* format,
                        int glyphIndent, CItem* entries);

    void LayoutLines(CDrawContext& context, bool measuring) override;
    CPageElem* CreateCodeLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              unsigned code, bool reservedName) override;
    CPageElem* CreateNameLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              unsigned code, bool reservedName) override;
    CPageElem* CreateVariationLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                                   short secondIndent) override;
    CPageElem* CreateTextLine(CPageElem* previous, const wchar_t* text, int length, const RECT& r,
                              short secondIndent) override;

private:
    CItem* entries; // borrowed
    // Borrowed from the lines; null for none.
    CPageElem* characterLine = nullptr;
    CPageElem* lastAnnotation = nullptr;
    CPageElem* codeLine = nullptr;
    int glyphIndent;
    int bottomAdjustment = 0;
};
