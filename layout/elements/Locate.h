#pragma once
#include "core/containers/List.h"
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CPageElem;

// What a hit resolves to.
struct CResolvedHit {
    unsigned code = 0x110000;       // 0x110000: none
    FontId fontId = kDefaultFontId; // for a chart hit, the column
    CPageElem* element = nullptr;   // borrowed; null for none
};

// One hit-test record. A chain runs from the outermost element hit to the innermost (each record
// owns the next); the whole chain belongs to whoever asked for the hit test.
class CLocate : public CListType<CLocate> {
public:
    CLocate(CPageElem* element, unsigned code, const RECT& bounds, CLocate* inner = nullptr)
        : element(element), code(code), bounds(bounds) {
        SetNext(inner);
    }

    // The innermost record that knows a code: its code, its element and the element's font ID.
    virtual void Resolve(CResolvedHit& out);

    CLocate* Inner() const { return GetNext(); } // borrowed

    CPageElem* element; // borrowed
    unsigned code;
    RECT bounds;
};

// The code of the innermost record of the chain that knows one, 0x110000 for none or no chain; takes
// the chain and deletes it.
unsigned InnermostCode(CLocate* hit);
