/*
 * Fills a variation page's table with columns and their entries through overrides of the base
 * table and column classes. One cursor into the item list passes from table to column to entry.
 * Frames affect only the columns' geometry.
 */
#include "layout/variationpages/VariationTable.h"
#include "chardata/names/Item.h"
#include "layout/format/BookFormat.h"
#include "layout/variationpages/CharEntryVariation.h"
#include <new>

CVariationTable::CVariationTable(CDrawContext& context, CPageElem* next, const RECT& r, CBookFormat* format,
                                 const HanTableLayout& layout, CItem*& cursor, CItem* entries,
                                 unsigned& firstCode, unsigned& lastCode)
    : CTable_Base(next, r, format), layout(layout), entries(entries) {
    // Filling waits for the constructor body, since CreateColumn is virtual and reads layout and
    // entries.
    halfGutter = layout.columnGap / 2;
    FillTable(firstCode, lastCode, cursor, context, layout.columns);
}

CItem* CVariationTable::CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int,
                                     const RECT& column, CItem* cursor) {
    // The column gets the shrunken copy, AddColumn the full rectangle: an inset of 3 turns 0..100
    // into 3..97.
    RECT inner = column;
    if (layout.framed)
        InflateRect(&inner, -format->frameInsetX, -format->frameInsetY);
    CVariationColumn* made = new (std::nothrow) CVariationColumn(nullptr, inner, format, layout, entries);
    return AddColumn(context, made, layout.framed ? layout.framePen : 0, column, firstCode, lastCode, cursor);
}

CVariationColumn::CVariationColumn(CPageElem* next, const RECT& r, CBookFormat* format,
                                   const HanTableLayout& layout, CItem* entries)
    : CTableColumn(next, r, format), layout(layout), entries(entries) {}

CCharEntry* CVariationColumn::CreateEntry(CItem*& cursor, unsigned& code) {
    CItem* item = cursor;
    CCharEntry* entry = new (std::nothrow)
        CCharEntryVariation(code, item, cursor, fillArea, format, layout.codeAreaWidth, entries);
    // When the allocation fails no constructor runs, so the item is stepped over here or the
    // cursor would stay on it.
    if (!entry)
        cursor = item->next;
    return entry;
}

bool CVariationColumn::SkipHeaderNode(CItem*& cursor, bool flag) {
    if (!flag && cursor->type != ItemType::Sidebar)
        return false;
    cursor = cursor->next;
    return true;
}

bool CVariationColumn::AcceptNode(CItem* cursor, bool flag) {
    // Generated items are refused even when the flag is set.
    return cursor->type == ItemType::Generated ? false : flag;
}
