/*
 * Answers whether and where a highlight set meets the codes of a chart. For Unicode the set is
 * queried by whole ranges; for other code pages each code is converted and tested in turn, since
 * neighbouring codes need not map to neighbouring characters. The searches answer codes of the
 * chart's code page, not the characters behind them.
 */
#include "layout/book/HighlightSearch.h"
#include "core/text/CodePage.h"
#include "layout/grids/GridOptions.h"
#include <windows.h>

namespace {

// The highest code the code page can have: a byte, or two for a code page with lead bytes.
unsigned LastCodeOf(int codePage) {
    CPINFO info;
    // When GetCPInfo fails, the code page counts as single-byte.
    return GetCPInfo(codePage, &info) && info.MaxCharSize > 1 ? 0xFFFE : 0xFF;
}

bool IsHighlighted(const CSet& set, unsigned code, int codePage) {
    return IsCodeInCodePage(code, codePage) && set.Contains(CodePageToUnicode(code, codePage));
}

// The last member from 0 to the code, by halving: ContainsAny walks whole blocks of the set.
unsigned LastMemberUpTo(const CSet& set, unsigned to) {
    if (!set.ContainsAny(0, to))
        return kNoCodePoint;
    unsigned low = 0, high = to;
    while (low < high) {
        // The last member stays within low..high. The middle is rounded up so that low = middle
        // makes progress: with low 4 and high 5, a middle of 4 would repeat forever.
        const unsigned middle = low + (high - low + 1) / 2;
        if (set.ContainsAny(middle, high))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

bool RangeMeetsSet(const CSet& set, unsigned first, unsigned last, int codePage) {
    if (codePage == kUnicodeCodePage)
        return set.ContainsAny(first, last);
    // The clamp also keeps code from wrapping round when last is the largest unsigned value.
    last = last < LastCodeOf(codePage) ? last : LastCodeOf(codePage);
    for (unsigned code = first; code <= last; ++code)
        if (IsHighlighted(set, code, codePage))
            return true;
    return false;
}

unsigned NextHighlightedCode(const CSet& set, unsigned after, int codePage) {
    if (codePage == kUnicodeCodePage)
        return after < kLastCodePoint ? set.FirstMember(after + 1, kLastCodePoint) : kNoCodePoint;
    const unsigned last = LastCodeOf(codePage);
    for (unsigned code = after + 1; code <= last; ++code)
        if (IsHighlighted(set, code, codePage))
            return code;
    return kNoCodePoint;
}

unsigned PreviousHighlightedCode(const CSet& set, unsigned before, int codePage) {
    if (before == 0)
        return kNoCodePoint;
    if (codePage == kUnicodeCodePage)
        return LastMemberUpTo(set, before - 1 < kLastCodePoint ? before - 1 : kLastCodePoint);
    const unsigned last = LastCodeOf(codePage);
    // The loop starts one above the first code tested, because code-- lowers it before the body
    // runs: before 0x41 it starts at 0x41 and tests 0x40 first, and code 0 is still tested.
    for (unsigned code = (before - 1 < last ? before - 1 : last) + 1; code-- > 0;)
        if (IsHighlighted(set, code, codePage))
            return code;
    return kNoCodePoint;
}
