/*
 * Moves through the pages of a book, skipping those that IsPageShown refuses. The moves here only
 * choose an index; the switch itself is left to the derived class's GoToPage.
 */
#include "layout/book/Model.h"
#include "layout/format/BookFormat.h"

namespace {

constexpr int kCellWidth = 576;

} // namespace

int CModel::FirstShownPage(int first, int end) {
    for (int index = first; index < end; ++index)
        if (IsPageShown(index))
            return index;
    return -1;
}

bool CModel::NextPage() {
    const int index = FirstShownPage(currentPage + 1, pageCount);
    return index >= 0 && GoToPage(index);
}

bool CModel::PreviousPage() {
    if (currentPage <= 0)
        return false;
    // Page 0 is the fallback, so it is left out of the loop and not asked whether it is shown.
    for (int index = currentPage - 1; index >= 1; --index)
        if (IsPageShown(index))
            return GoToPage(index);
    return GoToPage(0);
}

void CModel::SetPageCount(int count) {
    // Stored first, so that GoToPage already sees the new count.
    pageCount = count;
    if (currentPage >= count)
        GoToPage(0);
}

int CModel::SetStartingPageNumber(int number) {
    const int old = format->startingPage;
    format->startingPage = static_cast<short>(number);
    return old;
}

int CModel::GetStartingPageNumber() const {
    return format->startingPage;
}

void CModel::GetCellSize(SIZE& size) const {
    size.cx = kCellWidth;
    size.cy = format->cellHeight;
}
