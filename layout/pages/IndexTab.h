#pragma once
#include "layout/elements/PageElem.h"

// The index tab of a page frame: its rectangle filled with black.
class CIndexTab : public CPageElem {
public:
    explicit CIndexTab(const RECT& r) { rect = r; }

    void Draw(CDrawContext& context, const RECT& clip) override;
};
