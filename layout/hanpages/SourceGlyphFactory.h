#pragma once
#include "core/containers/DynArray.h"
#include "layout/tables/PageElemFactory.h"

class CBookFormat;
class CSourceList;

// The source glyphs of one code point, one per source of the page's list in list order, present or
// absent, for the glyph rows of the multi-source entries.
class CSourceGlyphFactory : public CPageElemFactory {
public:
    // The format, the list and the tab stops are the page's and outlive the factory.
    CSourceGlyphFactory(CBookFormat* format, CSourceList* sources, const CArray<int>* tabStops);

    // From the first source again.
    CPageElem* CreateFirst(const RECT& r) override;
    // The next source's glyph (a placeholder when memory runs out); null past the last.
    CPageElem* CreateNext(const RECT& r) override;
    void Unget() override {}
    bool IsExhausted() override;

    // The glyph rows of the code over the rectangle, at the tab stops, as many as its sources take;
    // empty rows are left out. Answers the first row (the caller's, heading the chain of the
    // others); null when every row is empty.
    CPageElem* BuildRows(const RECT& r, unsigned code);

    void SetCode(unsigned newCode) { code = newCode; }
    unsigned Code() const { return code; }

protected:
    // The glyph of the source at the list index, or a placeholder when memory runs out.
    CPageElem* MakeGlyph(int index, const RECT& r);

    int cursor;          // the list index of the next glyph; -1 before the first
    CBookFormat* format; // borrowed
    unsigned code;
    CSourceList* sources;        // borrowed
    const CArray<int>* tabStops; // borrowed
};

// The factory of the packed layouts: only the sources that have the code point, in list order.
class CSGFCompact : public CSourceGlyphFactory {
public:
    using CSourceGlyphFactory::CSourceGlyphFactory;

    CPageElem* CreateFirst(const RECT& r) override;
    CPageElem* CreateNext(const RECT& r) override;
    bool IsExhausted() override;
};
