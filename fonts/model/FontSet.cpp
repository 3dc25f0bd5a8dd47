/*
 * Fills a bit set by handing itself to the segment table of a character map; a map without a table
 * leaves the set empty.
 */
#include "fonts/model/FontSet.h"
#include "core/base/Except.h"
#include "fonts/charmaps/FontCmap.h"
#include "fonts/model/SingleFont.h"

CFontSet::CFontSet(const CFontCmap& cmap) {
    if (const CSegTable* table = cmap.Table())
        table->EnumRanges(*this);
}

CFontSet::CFontSet(CSingleFont* font) {
    if (!font)
        throw CNullPointerException();
    CFontCmap cmap;
    font->ReadCmap(&cmap);
    if (const CSegTable* table = cmap.Table())
        table->EnumRanges(*this);
}
