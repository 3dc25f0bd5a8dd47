/*
 * Makes the source glyphs of one code point and lays them out in table rows. The row builder sets
 * the code and hands the factory itself to one row after another; the cursor lives on between
 * rows, so each row goes on where the last one stopped. The compact variant changes only how the
 * cursor moves: it looks up the next present source ahead of time.
 */
#include "layout/hanpages/SourceGlyphFactory.h"
#include "layout/hanpages/ChainBuilder.h"
#include "layout/hanpages/PageElemNull.h"
#include "layout/hanpages/SourceGlyph.h"
#include "layout/hansources/SourceList.h"
#include "layout/tables/TableRow.h"
#include <new>

CSourceGlyphFactory::CSourceGlyphFactory(CBookFormat* format, CSourceList* sources,
                                         const CArray<int>* tabStops)
    : cursor(-1), format(format), code(0x10FFFF), sources(sources), tabStops(tabStops) {}

CPageElem* CSourceGlyphFactory::MakeGlyph(int index, const RECT& r) {
    CPageElem* glyph = new (std::nothrow) CSourceGlyph(r, nullptr, format, code, sources->SourceAt(index));
    return glyph ? glyph : NewPageElemNull(r);
}

CPageElem* CSourceGlyphFactory::CreateFirst(const RECT& r) {
    cursor = 0;
    return CreateNext(r);
}

CPageElem* CSourceGlyphFactory::CreateNext(const RECT& r) {
    if (cursor < 0 || cursor >= sources->GetCount())
        return nullptr;
    return MakeGlyph(cursor++, r);
}

bool CSourceGlyphFactory::IsExhausted() {
    return cursor >= sources->GetCount();
}

CPageElem* CSourceGlyphFactory::BuildRows(const RECT& r, unsigned newCode) {
    SetCode(newCode);
    cursor = -1;
    if (tabStops->GetCount() < 2)
        return nullptr;
    CPageElem* first = nullptr;
    CChainBuilder rows(first);
    bool continuing = false;
    // The test stands at the end because the compact factory reads a cursor of -1 as exhausted,
    // which would skip the first row.
    do {
        CTableRow* row = new (std::nothrow) CTableRow(r, tabStops->At(0));
        if (!row)
            break;
        row->FillFromFactory(*tabStops, *this, continuing);
        continuing = true;
        if (row->IsEmpty()) {
            delete row;
            // Jumps to the loop's test, so an empty last row still ends the loop.
            continue;
        }
        rows.Append(row);
    } while (!IsExhausted());
    return first;
}

CPageElem* CSGFCompact::CreateFirst(const RECT& r) {
    // The walk's position is kept in the shared list, so it must be reset before each code.
    sources->Restart();
    cursor = sources->NextPresentSource(code);
    return CreateNext(r);
}

CPageElem* CSGFCompact::CreateNext(const RECT& r) {
    if (cursor < 0)
        return nullptr;
    CPageElem* glyph = MakeGlyph(cursor, r);
    // Fetched before returning, so that IsExhausted is already true after the last present glyph.
    cursor = sources->NextPresentSource(code);
    return glyph;
}

bool CSGFCompact::IsExhausted() {
    return cursor < 0;
}
