/*
 * Picks a page width that keeps the number of pages at its minimum and fills the last page as far
 * as possible.
 */
#include "layout/chartpages/ChartColumns.h"

namespace {

int PagesFor(int columns, int perPage) {
    return (columns + perPage - 1) / perPage;
}

} // namespace

int ChooseChartColumns(int widest, int columnsLeft) {
    if (widest <= 0 || columnsLeft < widest)
        return columnsLeft;
    if (columnsLeft % widest == 0)
        return widest;
    const int pages = PagesFor(columnsLeft, widest);
    int best = widest;
    int bestRemainder = columnsLeft % widest;
    // For 18 columns and widest 16, two pages are needed; widths 15 to 10 leave 3 to 8 columns
    // over, then 9 divides evenly and is the answer.
    for (int n = widest - 1; n >= 1 && PagesFor(columnsLeft, n) == pages; --n) {
        if (columnsLeft % n == 0)
            return n;
        if (columnsLeft % n > bestRemainder) {
            best = n;
            bestRemainder = columnsLeft % n;
        }
    }
    return best;
}
