/*
 * Sets cells side by side between column positions and moves them onto one baseline. Cells come
 * from AddCell or FillFromFactory, and the first Draw, GetBounds or GetBaseline triggers LayOut,
 * which does the measuring. The laidOut flag keeps later calls from repeating it until new cells,
 * positions or a new rectangle clear it. Positions are offsets from the row's left edge, and n
 * columns need n + 1 of them.
 */
#include "layout/tables/TableRow.h"
#include "layout/tables/PageElemFactory.h"
#include <algorithm>

namespace {

constexpr int kBorrowStep = 90;
constexpr int kNarrowestNeighbour = 180;

int Width(const CArray<int>& positions, int index) {
    return positions.At(index + 1) - positions.At(index);
}

} // namespace

CTableRow::CTableRow(const RECT& r, int firstPosition)
    : positions(4), baseline(0), bounds(), width(r.right - r.left - firstPosition), laidOut(false) {
    rect = r;
    positions.Add(firstPosition);
}

RECT CTableRow::CellRect(int index) const {
    return {rect.left + positions.At(index), rect.top, rect.left + positions.At(index + 1), rect.bottom};
}

bool CTableRow::SetColumnPositions(const int* values, int count) {
    positions.Truncate(0);
    bool all = true;
    for (int i = 0; i < count; ++i) {
        // Each value is compared with the last one kept: 0, 500, 300, 800 leaves 0, 500, 800 and
        // answers false. Equal values are kept and make a column of no width.
        if (positions.GetCount() > 0 && values[i] < positions.At(positions.GetCount() - 1)) {
            all = false;
            continue;
        }
        positions.Add(values[i]);
    }
    laidOut = false;
    return all;
}

bool CTableRow::SetColumnPosition(int x, int index) {
    if (index < 0 || (index > 0 && index - 1 < positions.GetCount() && x < positions.At(index - 1)))
        return false;
    // A next position of 0 counts as not set and puts no limit on x.
    if (index + 1 < positions.GetCount() && positions.At(index + 1) != 0 && x >= positions.At(index + 1))
        return false;
    positions.SetAt(index, x);
    return true;
}

void CTableRow::AddCell(CPageElem* cell) {
    if (!cell)
        return;
    if (!child)
        child = cell;
    else {
        CPageElem* last = child;
        // A cell may have brought a chain of its own, so the end is looked for each time.
        while (last->GetNext())
            last = last->GetNext();
        last->SetNext(cell);
    }
    laidOut = false;
}

void CTableRow::FillFromFactory(const CArray<int>& factoryPositions, CPageElemFactory& cells,
                                bool continuing) {
    if (child || factoryPositions.GetCount() == 0)
        return;
    positions.Truncate(0);
    for (const int* p = factoryPositions.Begin(); p != factoryPositions.End(); ++p)
        positions.Add(*p);
    for (int i = 0; i + 1 < positions.GetCount(); ++i) {
        // A continuing row takes its first cell from CreateNext too, so the factory goes on where
        // the row before stopped. CreateFirst restarts the factory, so IsExhausted is not asked
        // before it.
        const bool first = i == 0 && !continuing;
        if (!first && cells.IsExhausted())
            break;
        const RECT r = CellRect(i);
        AddCell(first ? cells.CreateFirst(r) : cells.CreateNext(r));
    }
}

void CTableRow::BorrowRoom(CDrawContext& context, CPageElem* previous, CPageElem* cell, CPageElem* next,
                           int index) {
    const bool emptyPrevious = previous && previous->IsEmpty();
    // The next cell can give room only if it has a column of its own, which takes a position at
    // index + 2.
    const bool emptyNext = next && next->IsEmpty() && index + 2 < positions.GetCount();
    if (!emptyPrevious && !emptyNext)
        return;
    // The first cell has no neighbour to its left, so it may move into the row's indent instead,
    // once and not past 0.
    if (index == 0 && positions.At(0) > 0)
        positions.SetAt(0, std::max(positions.At(0) - kBorrowStep, 0));
    RECT measured;
    for (;;) {
        bool moved = false;
        // Each round moves the borders by 90 and measures again, until the cell no longer wraps,
        // no border can move or a neighbour is down to 180. A neighbour of 360 shrinks to 270 and
        // then 180. The width is tested after the move, so one of 200 ends at 110.
        if (emptyPrevious)
            moved |= SetColumnPosition(positions.At(index) - kBorrowStep, index);
        if (emptyNext)
            moved |= SetColumnPosition(positions.At(index + 1) + kBorrowStep, index + 1);
        cell->SetRect(CellRect(index));
        cell->GetBaseline(context, measured);
        if (!moved || !cell->IsWrapped())
            return;
        if ((emptyPrevious && Width(positions, index - 1) <= kNarrowestNeighbour) ||
            (emptyNext && Width(positions, index + 1) <= kNarrowestNeighbour))
            return;
    }
}

// Works in two passes, because the row's baseline is the largest of the cells' and is known only
// when the last column has been measured. Cells and columns are paired by order; cells beyond the
// last column get no rectangle here but still take part in the second pass.
void CTableRow::LayOut(CDrawContext& context) {
    if (laidOut)
        return;
    baseline = 0;
    int index = 0;
    CPageElem* previous = nullptr;
    for (CPageElem* cell = child; cell && index + 1 < positions.GetCount(); cell = cell->GetNext(), ++index) {
        cell->SetRect(CellRect(index));
        RECT measured;
        cell->GetBaseline(context, measured);
        if (cell->IsWrapped())
            BorrowRoom(context, previous, cell, cell->GetNext(), index);
        // Measured again, since BorrowRoom may have changed the cell's width and with it the
        // result.
        baseline = std::max(baseline, cell->GetBaseline(context, measured));
        previous = cell;
    }
    // A row without cells keeps these bounds, a point at its top left corner.
    bounds = {rect.left, rect.top, rect.left, rect.top};
    bool first = true;
    for (CPageElem* cell = child; cell; cell = cell->GetNext()) {
        RECT measured;
        const int cellBaseline = cell->GetBaseline(context, measured);
        // A cell that answers 0 for its baseline is not moved.
        if (cellBaseline != 0) {
            // How far the cell's baseline lies below the row's: with a row baseline of 200, a cell
            // at the row's top with baseline 150 gives -50 and moves down by 50. Its bounds are
            // then read again for the union below.
            const int shift = cellBaseline + measured.top - rect.top - baseline;
            if (shift != 0) {
                cell->Offset(0, -shift);
                cell->GetBounds(context, measured);
            }
        }
        if (first)
            bounds = measured;
        else
            UnionRect(&bounds, &bounds, &measured);
        first = false;
    }
    // The row takes the height of its contents; its right edge can grow to fit them but does not
    // shrink.
    rect = {rect.left, rect.top, std::max(rect.right, bounds.right), bounds.bottom};
    laidOut = true;
}

void CTableRow::Draw(CDrawContext& context, const RECT& clip) {
    LayOut(context);
    CPageElem::Draw(context, clip);
}

void CTableRow::GetBounds(CDrawContext& context, RECT& out) {
    LayOut(context);
    out = bounds;
}

int CTableRow::GetBaseline(CDrawContext& context, RECT& out) {
    LayOut(context);
    out = bounds;
    return baseline;
}

void CTableRow::SetRect(const RECT& r) {
    rect = r;
    width = r.right - r.left - (positions.GetCount() > 0 ? positions.At(0) : 0);
    laidOut = false;
}

bool CTableRow::IsEmpty() {
    for (CPageElem* cell = child; cell; cell = cell->GetNext())
        if (!cell->IsEmpty())
            return false;
    return true;
}

int CTableRow::CopyTextWithTabs(wchar_t* buffer, int capacity) {
    if (capacity < 1)
        return 0;
    int written = 0;
    for (CPageElem* cell = child; cell; cell = cell->GetNext()) {
        if (cell != child) {
            // Leaves room for the TAB and the NUL: with a capacity of 4, a TAB still fits after 2
            // units but not after 3. The NUL after the loop relies on CopyText answering at most
            // the capacity it was given less 1.
            if (written + 1 >= capacity)
                break;
            buffer[written++] = L'\t';
        }
        written += cell->CopyText(buffer + written, capacity - written);
    }
    buffer[written] = L'\0';
    return written;
}
