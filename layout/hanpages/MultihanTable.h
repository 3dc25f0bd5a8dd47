#pragma once
#include "layout/hanpages/HanTableLayout.h"
#include "layout/tables/Column.h"

class CCharEntryFactory;

// A column of a multi-source table, filled with the entries a factory makes.
class CMultihanColumn : public CColumn {
public:
    // The format is borrowed.
    CMultihanColumn(const RECT& r, const HanTableLayout& layout, CBookFormat* format);

    // Entries from the factory (from its first unless continuing) down the fill area, an entry
    // spacing apart, while they fit; the first always stays. The entry that does not fit is given
    // back to the factory.
    void FillFromFactory(CDrawContext& context, CCharEntryFactory& entries, bool continuing);
    // The entry under the point; the frame and the header, which cover the whole column, hit nothing.
    CLocate* HitTest(POINT point) override;

protected:
    HanTableLayout layout;
};

// The framed column: a box around the column, the entries inside its margins and, when the layout
// has a header, below a header row that names the sources over the glyph cells.
class CFramedMultihanColumn : public CMultihanColumn {
public:
    // The tab stops are the page's source tab stops (at least two).
    CFramedMultihanColumn(const RECT& outer, const HanTableLayout& layout, CBookFormat* format,
                          const CArray<int>& tabStops);

    const RECT& Outer() const { return outer; }

private:
    void AddHeader(const CArray<int>& tabStops);

    RECT outer;
};

// The table of a multi-source page: its columns side by side over the rectangle, filled one after
// the other from the factory.
class CMultihanTable : public CPageElem {
public:
    // The format, the factory and the tab stops are the page's.
    CMultihanTable(CDrawContext& context, const RECT& r, const HanTableLayout& layout, CBookFormat* format,
                   CCharEntryFactory& entries, const CArray<int>& tabStops);
};
