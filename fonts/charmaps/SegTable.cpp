#include "fonts/charmaps/SegTable.h"
#include "core/base/Except.h"

void CCmapBytes::Require(std::size_t offset, std::size_t count, std::size_t itemSize) const {
    // A count or offset that points past the table is as unusable as a missing table.
    if (!Holds(offset, count, itemSize))
        throw CFontRangeException(IDS_NO_CMAP_TABLE, 1, face);
}

void ThrowTableAllocationFailed() {
    throw CFontRangeException(IDS_NEW_FAILED, 0);
}
