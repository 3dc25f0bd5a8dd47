/*
 * Walks a hit chain from the outside in, each known code overwriting the one before, so the
 * innermost wins.
 */
#include "layout/elements/Locate.h"
#include "layout/elements/PageElem.h"

void CLocate::Resolve(CResolvedHit& out) {
    out = CResolvedHit();
    for (CLocate* record = this; record; record = record->Inner()) {
        // One past the last Unicode code point.
        if (record->code == 0x110000)
            continue;
        out.code = record->code;
        out.element = record->element;
    }
    if (out.element)
        out.fontId = out.element->GetFontId();
}

unsigned InnermostCode(CLocate* hit) {
    CResolvedHit resolved;
    if (hit)
        hit->Resolve(resolved);
    delete hit;
    return resolved.code;
}
