#pragma once
#include "layout/elements/Locate.h"
#include "layout/elements/PageElem.h"

// An element that counts the live probes, knows a code of its own and reports a font.
class CProbeElement : public CPageElem {
public:
    explicit CProbeElement(const RECT& r, unsigned code = 0x110000, FontId fontId = kDefaultFontId,
                           bool empty = false)
        : code(code), fontId(fontId), empty(empty) {
        rect = r;
        ++live;
    }
    ~CProbeElement() override { --live; }

    CLocate* HitTest(POINT point) override {
        CLocate* hit = CPageElem::HitTest(point);
        if (hit)
            hit->code = code;
        return hit;
    }
    FontId GetFontId() override { return fontId != kDefaultFontId ? fontId : CPageElem::GetFontId(); }
    bool IsEmpty() override { return empty; }

    static inline int live = 0;

private:
    unsigned code;
    FontId fontId;
    bool empty;
};
