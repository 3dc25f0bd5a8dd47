#pragma once
#include "layout/entries/CharEntry.h"
#include "layout/hanpages/CharEntryFactory.h"

class CRSLineFactory;
class CSourceGlyphFactory;

// The entry of one ideograph on a multi-source page: the code, below it the radical-stroke lines in
// the code area, and right of them the rows of source glyphs.
class CCharEntryMultihan : public CCharEntry {
public:
    // The format and the factories are the page's; codeAreaWidth is the first source tab stop.
    CCharEntryMultihan(const RECT& r, unsigned code, CBookFormat* format, CSourceGlyphFactory& glyphs,
                       CRSLineFactory& rsLines, int codeAreaWidth);
    ~CCharEntryMultihan() override;

    // The background highlight, then the lines in the highlight's text colour.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // The entry with its code, whatever line the point is on.
    CLocate* HitTest(POINT point) override;
    CPageElem* AddLine(const wchar_t*, int, int) override { return nullptr; }
    void LayoutLines(CDrawContext& context, bool measuring) override;

private:
    static constexpr int kBottomAdjustment = -20;

    wchar_t codeText[8]; // the code line borrows it
    int codeAreaWidth;
};

// The entries of the code points first .. last, until one the names list does not define.
class CMultihanCharEntryFactory : public CCharEntryFactory {
public:
    // The format and the factories are the page's and outlive this one.
    CMultihanCharEntryFactory(unsigned first, unsigned last, CBookFormat* format, CSourceGlyphFactory& glyphs,
                              CRSLineFactory& rsLines, int codeAreaWidth);

    CPageElem* CreateFirst(const RECT& r) override;
    // The entry of the current code, which then advances; null when exhausted or out of memory.
    CPageElem* CreateNext(const RECT& r) override;
    void Unget() override;
    // Past the last code, or at a code the names list does not define.
    bool IsExhausted() override;
    unsigned GetFirstCode() override { return first; }
    unsigned GetCurrentCode() override { return current; }
    unsigned GetLastCode() override { return end - 1; }

private:
    unsigned first;
    unsigned end; // last + 1
    unsigned current;
    CBookFormat* format; // borrowed
    CSourceGlyphFactory& glyphs;
    CRSLineFactory& rsLines;
    int codeAreaWidth;
};
