#pragma once
#include "layout/hanpages/HanTableLayout.h"
#include "layout/tables/Column.h"
#include "layout/tables/Table.h"

// The table of a variation page, filled from the names list's variation summaries.
class CVariationTable : public CTable_Base {
public:
    // The layout and the format are borrowed; the entries' names come from the names list from
    // entries on.
    CVariationTable(CDrawContext& context, CPageElem* next, const RECT& r, CBookFormat* format,
                    const HanTableLayout& layout, CItem*& cursor, CItem* entries, unsigned& firstCode,
                    unsigned& lastCode);

    // A variation column, inside its frame when the layout frames columns.
    CItem* CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int columnsLeft,
                        const RECT& column, CItem* cursor) override;

private:
    const HanTableLayout& layout; // borrowed
    CItem* entries;               // borrowed
};

// A column of a variation page: a summary's heading and its entries, up to the summary's end,
// whatever the page's last code.
class CVariationColumn : public CTableColumn {
public:
    CVariationColumn(CPageElem* next, const RECT& r, CBookFormat* format, const HanTableLayout& layout,
                     CItem* entries);

    CCharEntry* CreateEntry(CItem*& cursor, unsigned& code) override;
    // Besides the items asked for, a side bar.
    bool SkipHeaderNode(CItem*& cursor, bool flag) override;
    // A summary's heading is a subhead of the column.
    bool AcceptNode(CItem* cursor, bool flag) override;
    bool StopsAtLastCode() override { return false; }

private:
    const HanTableLayout& layout; // borrowed
    CItem* entries;               // borrowed
};
