/*
 * Keeps a row of cells, each held twice: the child chain owns it and a slot array finds it by tab
 * stop. SetCell must keep both in step. Changes to cells, styles or the rectangle only mark the
 * line dirty; the next GetBounds or GetBaseline calls Align, which moves the cells onto one
 * baseline and stores the bounds and baseline for later calls.
 */
#include "layout/elements/TabbedLine.h"
#include "layout/elements/TextLabel.h"
#include <algorithm>
#include <new>

CTabbedLine::CTabbedLine(const RECT& r, CPageElem* next, const int* tabStops, int tabCount)
    : dirty(true), baseline(0), bounds(), cells(std::max(tabCount, 0), nullptr), tabStops(tabStops),
      tabCount(std::max(tabCount, 0)) {
    SetNext(next);
    rect = r;
    for (int i = 0; i < this->tabCount; ++i)
        cells.SetAt(i, nullptr);
}

bool CTabbedLine::IsEmpty() {
    for (int i = 0; i < tabCount; ++i)
        if (cells.At(i) && !cells.At(i)->IsEmpty())
            return false;
    return true;
}

bool CTabbedLine::SetCell(CPageElem* cell, int tab) {
    if (!cell || tab < 0 || tab >= tabCount) {
        delete cell;
        return false;
    }
    if (CPageElem* old = cells.At(tab)) {
        // Clear the slot before the chain deletes the cell, so that it never points at a dead
        // element.
        cells.SetAt(tab, nullptr);
        child = RemoveFromChain(old, child);
    }
    dirty = true;
    if (cell->IsEmpty()) {
        delete cell;
        return true;
    }
    cell->SetNext(child);
    child = cell;
    cells.SetAt(tab, cell);
    return true;
}

bool CTabbedLine::AddTextCell(wchar_t* text, int tab) {
    if (!text)
        return false;
    if (!text[0]) {
        delete[] text;
        return true;
    }
    // The label owns text from here on, so SetCell frees both when it refuses the index.
    CTextLabel* cell = new (std::nothrow) CTextLabel(nullptr, text);
    if (!cell) {
        delete[] text;
        return false;
    }
    return SetCell(cell, tab);
}

void CTabbedLine::PlaceCell(int tab) {
    CPageElem* cell = cells.At(tab);
    if (!cell)
        return;
    // With tab stops 0 and 500 in a line from 1000 to 3000, the first cell gets 1000 to 1500 and
    // the last 1500 to 3000.
    RECT column = {rect.left + tabStops[tab], rect.top,
                   tab + 1 < tabCount ? rect.left + tabStops[tab + 1] : rect.right, rect.bottom};
    cell->SetRect(column);
}

void CTabbedLine::SetRect(const RECT& r) {
    rect = r;
    for (int i = 0; i < tabCount; ++i)
        PlaceCell(i);
    dirty = true;
}

void CTabbedLine::SetCellStyle(int tab, FontId fontId, unsigned short flags, short maxHeight,
                               short lineSpacing, short indent) {
    // Only text lines have a style; another kind of cell stays as it is.
    CTextLine* line = dynamic_cast<CTextLine*>(Cell(tab));
    if (line) {
        line->SetStyle(fontId, flags, maxHeight, lineSpacing, indent, 0);
        // Placing the cell again applies the new indent. A line without a rectangle yet leaves
        // this to SetRect.
        if (!IsRectEmpty(&rect))
            PlaceCell(tab);
    }
    dirty = true;
}

bool CTabbedLine::TrySetCellStyle(int tab, FontId fontId, unsigned short flags, short maxHeight,
                                  short lineSpacing, short indent) {
    if (!Cell(tab))
        return false;
    SetCellStyle(tab, fontId, flags, maxHeight, lineSpacing, indent);
    return true;
}

void CTabbedLine::Align(CDrawContext& context) {
    if (!dirty)
        return;
    // The deepest baseline among the cells has to be known before any cell can move.
    baseline = 0;
    for (CPageElem* e = child; e; e = e->GetNext()) {
        RECT r;
        baseline = std::max(baseline, e->GetBaseline(context, r));
    }
    bounds = RECT();
    bool first = true;
    for (CPageElem* e = child; e; e = e->GetNext()) {
        RECT r;
        // How far the cell's baseline lies below the common one. In a line at 100 with baselines
        // 12 and 20, a cell at 100 with baseline 12 gets 12 + 100 - 20 - 100 = -8 and moves down
        // by 8.
        const int shift = e->GetBaseline(context, r) + r.top - baseline - rect.top;
        if (shift != 0) {
            e->Offset(0, -shift);
            OffsetRect(&r, 0, -shift);
        }
        if (first)
            bounds = r;
        else
            UnionRect(&bounds, &bounds, &r);
        first = false;
    }
    if (tabCount > 0)
        bounds.left -= tabStops[0];
    dirty = false;
}

void CTabbedLine::GetBounds(CDrawContext& context, RECT& out) {
    Align(context);
    out = bounds;
}

int CTabbedLine::GetBaseline(CDrawContext& context, RECT& out) {
    Align(context);
    out = bounds;
    return baseline;
}

int CTabbedLine::CopyTextWithTabs(wchar_t* buffer, int capacity) {
    if (capacity < 1)
        return 0;
    int written = 0;
    buffer[0] = L'\0';
    // This test leaves room for the TAB as well as the NUL.
    for (int i = 0; i < tabCount && written < capacity - 1; ++i) {
        if (i > 0)
            buffer[written++] = L'\t';
        if (cells.At(i) && written < capacity - 1)
            written += cells.At(i)->CopyText(buffer + written, capacity - written);
    }
    // Needed after a TAB whose cell is missing, since nothing has closed the text there.
    buffer[written] = L'\0';
    return written;
}
