/*
 * Splits the table rectangle into columns and fills them in turn from one shared entry factory.
 * The factory's position carries over between columns, so each continues where the previous one
 * stopped. A framed column first narrows its fill area and adds its box and header, and the
 * entries are then chained behind these. Entries are measured before they are placed, which
 * decides where a column ends.
 */
#include "layout/hanpages/MultihanTable.h"
#include "layout/elements/Locate.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharEntry.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/ChainBuilder.h"
#include "layout/hanpages/CharEntryFactory.h"
#include "layout/hansources/SrcFormat.h"
#include "layout/tables/Rule.h"
#include <algorithm>
#include <cwchar>
#include <new>

namespace {

const wchar_t kCodeHeader[] = L"HEX";
constexpr int kMaxHeaderSources = 16;

// A label of the first length units of the text; null when memory runs out.
CPageElem* NewHeaderLabel(const wchar_t* text, int length, const RECT& r, FontId fontId) {
    wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
    if (!copy)
        return nullptr;
    std::copy(text, text + length, copy);
    copy[length] = L'\0';
    CPageElem* label =
        new (std::nothrow) CTextLabel(nullptr, copy, r, fontId, LineAlign::Baseline | LineAlign::Center);
    // The label takes over the copy, so it is freed here only when no label was made.
    if (!label)
        delete[] copy;
    return label;
}

} // namespace

CMultihanColumn::CMultihanColumn(const RECT& r, const HanTableLayout& layout, CBookFormat* format)
    : CColumn(nullptr, r, format), layout(layout) {
    fillArea = r;
}

void CMultihanColumn::FillFromFactory(CDrawContext& context, CCharEntryFactory& entries, bool continuing) {
    // A framed column already has its box and header as children; the builder finds the end of
    // that chain and adds the entries after them.
    CChainBuilder placed(child);
    int top = fillArea.top;
    bool first = true;
    while (top < fillArea.bottom) {
        const RECT place = {fillArea.left, top, fillArea.right, fillArea.bottom};
        // CreateFirst rewinds the factory to its first code, so only the first column's first
        // entry may use it.
        CPageElem* entry = first && !continuing ? entries.CreateFirst(place) : entries.CreateNext(place);
        if (!entry)
            break;
        RECT measured;
        entry->Measure(context, measured);
        // The first entry stays even if it is too tall. Otherwise it would be given back to the
        // factory and refused again by the next column of the same height.
        if (!first && measured.bottom > fillArea.bottom) {
            delete entry;
            // The factory steps back one code, and the next column makes the entry anew for its
            // own place.
            entries.Unget();
            break;
        }
        placed.Append(entry);
        first = false;
        // The limit ends the loop when the spacing reaches past the area: an entry ending at 5000
        // with spacing 45 and an area bottom of 5030 gives 5030, and nothing more is tried.
        top = std::min<int>(measured.bottom + layout.entrySpacing, fillArea.bottom);
    }
}

CLocate* CMultihanColumn::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    CLocate* inner = nullptr;
    for (CPageElem* e = child; e && !inner; e = e->GetNext())
        if (dynamic_cast<CCharEntry*>(e))
            inner = e->HitTest(point);
    // A point inside the column but on no entry still gives a locate for the column, with a null
    // inner one. The inner locate passes to the new one, and is deleted here if that could not be
    // made.
    CLocate* hit = new (std::nothrow) CLocate(this, 0x110000, rect, inner);
    if (!hit)
        delete inner;
    return hit;
}

CFramedMultihanColumn::CFramedMultihanColumn(const RECT& outerRect, const HanTableLayout& layout,
                                             CBookFormat* format, const CArray<int>& tabStops)
    : CMultihanColumn(outerRect, layout, format), outer(outerRect) {
    // The base constructor set the fill area to the full rectangle. It shrinks by the insets and
    // then by the header row, and this must be done before AddHeader, which reads its left edge.
    fillArea = outer;
    InflateRect(&fillArea, -format->frameInsetX, -format->frameInsetY);
    if (layout.hasHeader)
        fillArea.top += layout.glyphCellSize;
    AddChildFirst(new (std::nothrow) CBoxRule(nullptr, layout.framePen, PS_SOLID, outer));
    if (layout.hasHeader && tabStops.GetCount() >= 2)
        AddHeader(tabStops);
}

// The header cells come from the format's widths, not from walking the tab stops: a format may
// have more sources than its rows have glyph cells (the unified ideographs' 11 sources share 7).
void CFramedMultihanColumn::AddHeader(const CArray<int>& tabStops) {
    // With the top at 1000, a cell size of 270 and an inset of 16, the rule lies at 1270 and the
    // labels span 1016 to 1254.
    const int rowBottom = outer.top + layout.glyphCellSize;
    AddChildFirst(new (std::nothrow) CRule(nullptr, layout.framePen, PS_SOLID, outer.left, rowBottom,
                                           outer.right, rowBottom));
    const int labelTop = outer.top + layout.headerInset;
    const int left = fillArea.left;
    const RECT codeCell = {outer.left, labelTop, left + tabStops.At(0), rowBottom - layout.headerInset};
    AddChildFirst(NewHeaderLabel(kCodeHeader, 3, codeCell, layout.headerFont));
    const CSrcFormat* sourceFormat = GetSrcFormat(layout.formatIndex);
    CSrcHeaderCell cells[kMaxHeaderSources];
    // The count is checked before the call below fills the fixed array.
    if (!sourceFormat || sourceFormat->count > kMaxHeaderSources)
        return;
    const int count = GetSrcHeaderCells(*sourceFormat, cells);
    const int lastStop = tabStops.GetCount() - 1;
    for (int i = 0; i < count; ++i) {
        // Cell numbers index the tab stops: first cell 2 with span 3 reaches from stop 2 to stop
        // 5. Both ends are limited to the last stop, so a format with more cells than stops does
        // not read past the array.
        const int from = std::min(cells[i].firstCell, lastStop);
        const int to = std::min(cells[i].firstCell + cells[i].span, lastStop);
        const RECT cell = {left + tabStops.At(from), labelTop,
                           i + 1 == count ? outer.right : left + tabStops.At(to),
                           rowBottom - layout.headerInset};
        AddChildFirst(NewHeaderLabel(cells[i].label, 1, cell, layout.headerFont));
    }
}

CMultihanTable::CMultihanTable(CDrawContext& context, const RECT& r, const HanTableLayout& layout,
                               CBookFormat* format, CCharEntryFactory& entries, const CArray<int>& tabStops) {
    rect = r;
    const int width = r.right - r.left;
    const int columns = std::max(layout.columns, 1);
    const int step = layout.columnGap / 2 + width / columns;
    RECT column = r;
    // For a width of 9000, two columns and a gap of 100, the first column is 4450 wide and the
    // step is 4550, so the second one ends at 9000.
    column.right -= MulDiv(width, columns - 1, columns) + layout.columnGap / 2;
    CChainBuilder columnChain(child);
    // Checking the factory before each column avoids an empty frame once the codes have run out.
    for (int i = 0; i < columns && !entries.IsExhausted(); ++i) {
        CMultihanColumn* made = layout.framed ? new (std::nothrow)
                                                    CFramedMultihanColumn(column, layout, format, tabStops)
                                              : new (std::nothrow) CMultihanColumn(column, layout, format);
        if (!made)
            break;
        made->FillFromFactory(context, entries, i > 0);
        columnChain.Append(made);
        OffsetRect(&column, step, 0);
    }
}
