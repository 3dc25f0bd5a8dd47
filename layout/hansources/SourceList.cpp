/*
 * Walks one format's sources in display order and stops at those that have the code point, keeping
 * its place in the list between calls.
 */
#include "layout/hansources/SourceList.h"
#include "layout/hansources/HanSource.h"

CSourceList::CSourceList(const CSrcFormat& format)
    : sources(format.count, format.sources, 0), format(format), cursor(0) {}

int CSourceList::NextPresentSource(unsigned code) {
    if (cursor < 0)
        return -1;
    for (int i = cursor; i < GetCount(); ++i) {
        if (IsSourcePresent(sources.At(i), code)) {
            // With hits at 0 and 3, successive calls for one code answer 0, 3 and then -1.
            cursor = i + 1;
            return i;
        }
    }
    cursor = -1;
    return -1;
}

std::unique_ptr<CSourceList> CreateSourceList(int formatIndex) {
    const CSrcFormat* format = GetSrcFormat(formatIndex);
    return format ? std::make_unique<CSourceList>(*format) : nullptr;
}
