/*
 * Maps chart page numbers of a code page to code ranges by walking the lead-byte ranges from
 * GetCPInfo. LeadBytePageRange builds on LeadByteFirstCode and then skips codes the code page
 * lacks.
 */
#include "layout/chartpages/LeadBytes.h"
#include "core/text/CodePage.h"
#include "layout/grids/GridOptions.h"
#include <windows.h>

int LeadByteFirstCode(int page, int codePage) {
    if (page < 0)
        return -1;
    if (codePage == kUnicodeCodePage)
        return page < 0x1100 ? page << 8 : -1;
    if (page == 0)
        return 0;
    CPINFO info;
    if (!GetCPInfo(codePage, &info))
        return -1;
    if (info.MaxCharSize < 2)
        return 0;
    int number = 0;
    // LeadByte holds pairs of first and last values, ended by a zero. With 81-9F and E0-FC, page 1
    // starts at 0x8100 and page 32 at 0xE000, since the first range has 31 values.
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
        for (int b = info.LeadByte[i]; b <= info.LeadByte[i + 1]; ++b)
            if (++number == page)
                return b << 8;
    return -1;
}

int LeadByteCount(int codePage) {
    CPINFO info;
    if (!GetCPInfo(codePage, &info) || info.MaxCharSize < 2)
        return 0;
    int count = 0;
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i]; i += 2)
        count += info.LeadByte[i + 1] - info.LeadByte[i] + 1;
    return count;
}

int LeadBytePageRange(int codePage, int page, unsigned& first, unsigned& last) {
    const int code = LeadByteFirstCode(page, codePage);
    if (code < 0)
        return 0;
    unsigned from = static_cast<unsigned>(code);
    const unsigned to = from + 255;
    if (codePage != kUnicodeCodePage) {
        while (from <= to && !IsCodeInCodePage(from, codePage))
            ++from;
        if (from > to)
            return 0;
    }
    first = from;
    last = to;
    // For 0x8140 to 0x81FF this is (0xBF + 16) >> 4 = 12 columns.
    return static_cast<int>((last - first + 16) >> 4);
}
