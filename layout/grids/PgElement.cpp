#include "layout/grids/PgElement.h"
#include "core/sets/Set.h"

unsigned CPgElement::CodeAtPoint(POINT point) const {
    CCellLocation location;
    LocateCell(location, point);
    return location.code;
}

void CPgElement::LocateCell(CCellLocation& out, POINT) const {
    out.code = kNoCodePoint;
    out.fontId = kDefaultFontId;
    SetRectEmpty(&out.cell);
}

bool CPgElement::FindCodeRect(RECT&, unsigned) const {
    return false;
}
