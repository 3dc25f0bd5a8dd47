#pragma once
#include "core/containers/DynArray.h"
#include "layout/elements/PageElem.h"

// A line of cells at tab stops, aligned on a common baseline. Each cell is a child (the child chain
// owns it, most recently set first) and is named by the slot of its tab stop, which only borrows it.
class CTabbedLine : public CPageElem {
public:
    // tabStops (x offsets from the line's left edge, ascending) are borrowed for the line's life.
    CTabbedLine(const RECT& r, CPageElem* next, const int* tabStops, int tabCount);

    void GetBounds(CDrawContext& context, RECT& out) override;
    int GetBaseline(CDrawContext& context, RECT& out) override;
    // Each cell gets its column: from its tab stop to the next one, the last to the right edge.
    void SetRect(const RECT& r) override;
    bool IsEmpty() override;

    // The cells' texts in tab order, a TAB before every cell after the first (a missing cell adds
    // only its TAB), within capacity - 1 units and a NUL; the units written.
    virtual int CopyTextWithTabs(wchar_t* buffer, int capacity);
    // The style (second indent 0) of the cell at the index, fitted to its column; nothing without one.
    virtual void SetCellStyle(int tab, FontId fontId, unsigned short flags, short maxHeight,
                              short lineSpacing, short indent);

    // Takes the cell, which must head no chain. False (the cell deleted) for a null cell or an index
    // past the tab stops. A cell already at the index is unlinked and deleted; an empty new cell is
    // deleted and leaves the slot empty; otherwise the cell takes the slot.
    bool SetCell(CPageElem* cell, int tab);
    // Takes text (from new[]): false for null; true without a cell for an empty text; otherwise a
    // label in the default style over it goes to SetCell.
    bool AddTextCell(wchar_t* text, int tab);
    // SetCellStyle, false when the index is out of range or the slot is empty.
    bool TrySetCellStyle(int tab, FontId fontId, unsigned short flags, short maxHeight, short lineSpacing,
                         short indent);

    CPageElem* Cell(int tab) const { return tab >= 0 && tab < tabCount ? cells.At(tab) : nullptr; }

private:
    void Align(CDrawContext& context);
    void PlaceCell(int tab);

    bool dirty;
    int baseline;
    RECT bounds;
    CDynArray<CPageElem*> cells; // borrowed from the child chain
    const int* tabStops;         // borrowed
    int tabCount;
};
