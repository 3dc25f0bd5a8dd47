#pragma once
#include "layout/elements/PageElem.h"

// The placeholder the element factories give where no element is made; it has only its rectangle
// and is always empty.
class CPageElemNull : public CPageElem {
public:
    explicit CPageElemNull(const RECT& r) { rect = r; }

    bool IsEmpty() override { return true; }
};

// A new placeholder over the rectangle (the caller's); null when memory runs out.
CPageElem* NewPageElemNull(const RECT& r);
