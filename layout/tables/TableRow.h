#pragma once
#include "core/containers/DynArray.h"
#include "layout/elements/PageElem.h"

class CPageElemFactory;

// A row of cells at column positions that share one baseline. A cell that wraps next to an empty
// cell borrows room from it.
class CTableRow : public CPageElem {
public:
    // The positions start as the first position alone.
    CTableRow(const RECT& r, int firstPosition);

    void Draw(CDrawContext& context, const RECT& clip) override;
    void GetBounds(CDrawContext& context, RECT& out) override;
    int GetBaseline(CDrawContext& context, RECT& out) override;
    // Drops the layout.
    void SetRect(const RECT& r) override;
    bool IsEmpty() override;

    // The positions become the values; a value smaller than the one before it is left out and the
    // answer is false.
    bool SetColumnPositions(const int* values, int count);
    // Refused (false) when x lies below the position before the index, or at or beyond the next
    // position when that is not 0.
    bool SetColumnPosition(int x, int index);
    // With no cells yet and positions given: one cell per column from the cell factory (CreateFirst
    // for the first unless continuing) until it is exhausted or the columns run out.
    void FillFromFactory(const CArray<int>& positions, CPageElemFactory& cells, bool continuing);
    // Takes the cell (and its chain) after the cells the row has.
    void AddCell(CPageElem* cell);
    // The cells' texts separated by TAB, within capacity - 1 units and a NUL; the units written.
    int CopyTextWithTabs(wchar_t* buffer, int capacity);

    const CArray<int>& Positions() const { return positions; }
    int Baseline() const { return baseline; }

private:
    void LayOut(CDrawContext& context);
    // Widens a wrapped cell into its empty neighbours.
    void BorrowRoom(CDrawContext& context, CPageElem* previous, CPageElem* cell, CPageElem* next, int index);
    RECT CellRect(int index) const;

    CDynArray<int> positions;
    int baseline;
    RECT bounds;
    int width;
    bool laidOut;
};
