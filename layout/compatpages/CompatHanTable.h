#pragma once
#include "core/containers/DynArray.h"
#include "layout/hanpages/HanTableLayout.h"
#include "layout/tables/Column.h"
#include "layout/tables/Table.h"

class CRSLineFactory;
class CSourceGlyphFactory;

// What the table of a compatibility page lends its columns and entries: the page's layout,
// factories and source tab stops, all borrowed.
struct CompatHanParts {
    const HanTableLayout& layout;
    CSourceGlyphFactory& glyphs;
    CRSLineFactory& rsLines;
    const CArray<int>& sourceTabStops;
};

// The table of a compatibility page, filled from the names list.
class CCompatHanTable : public CTable_Base {
public:
    // Fills the layout's columns from cursor; the format is borrowed.
    CCompatHanTable(CDrawContext& context, CPageElem* next, const RECT& r, CBookFormat* format,
                    const CompatHanParts& parts, CItem*& cursor, unsigned& firstCode, unsigned& lastCode);

    // A compatibility column, inside its frame when the layout frames columns.
    CItem* CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int columnsLeft,
                        const RECT& column, CItem* cursor) override;

private:
    CompatHanParts parts;
};

// A column of a compatibility page: names-list entries as rows of source glyphs.
class CCompatHanColumn : public CTableColumn {
public:
    CCompatHanColumn(CPageElem* next, const RECT& r, CBookFormat* format, const CompatHanParts& parts);

    CCharEntry* CreateEntry(CItem*& cursor, unsigned& code) override;

private:
    CompatHanParts parts;
};
