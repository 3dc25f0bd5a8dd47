/*
 * Fills a table with columns of compatibility entries, moving a names-list cursor as it goes. The
 * layout in the shared parts decides the number of columns, the gap and the frame, and each column
 * passes the same parts on to the entries it creates.
 */
#include "layout/compatpages/CompatHanTable.h"
#include "layout/compatpages/CharEntryCompatHan.h"
#include "chardata/names/Item.h"
#include "layout/format/BookFormat.h"
#include <new>

CCompatHanTable::CCompatHanTable(CDrawContext& context, CPageElem* next, const RECT& r, CBookFormat* format,
                                 const CompatHanParts& parts, CItem*& cursor, unsigned& firstCode,
                                 unsigned& lastCode)
    : CTable_Base(next, r, format), parts(parts) {
    halfGutter = parts.layout.columnGap / 2;
    // Comes after parts is set, because CreateColumn reads the layout from it.
    FillTable(firstCode, lastCode, cursor, context, parts.layout.columns);
}

CItem* CCompatHanTable::CreateColumn(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, int,
                                     const RECT& column, CItem* cursor) {
    const HanTableLayout& layout = parts.layout;
    RECT inner = column;
    if (layout.framed) {
        // Negative amounts shrink the rectangle. Only the entries' area gets smaller; AddColumn
        // still receives the full column.
        InflateRect(&inner, -format->frameInsetX, -format->frameInsetY);
        if (layout.hasHeader)
            inner.top += layout.glyphCellSize;
    }
    CCompatHanColumn* made = new (std::nothrow) CCompatHanColumn(nullptr, inner, format, parts);
    return AddColumn(context, made, layout.framed ? layout.framePen : 0, column, firstCode, lastCode, cursor);
}

CCompatHanColumn::CCompatHanColumn(CPageElem* next, const RECT& r, CBookFormat* format,
                                   const CompatHanParts& parts)
    : CTableColumn(next, r, format), parts(parts) {}

CCharEntry* CCompatHanColumn::CreateEntry(CItem*& cursor, unsigned& code) {
    // Kept apart because the entry's constructor moves cursor, passed by reference, to the item
    // after the entry.
    CItem* item = cursor;
    CCharEntry* entry = new (std::nothrow) CCharEntryCompatHan(
        code, item, cursor, fillArea, format, parts.glyphs, parts.rsLines, parts.sourceTabStops);
    // When the allocation fails no constructor runs, so the cursor is moved on here; otherwise it
    // would stay at the same item.
    if (!entry)
        cursor = item->next;
    return entry;
}
