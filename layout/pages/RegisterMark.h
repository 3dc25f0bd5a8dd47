#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;

// Crop marks at the page corners and register circles at the middle of each side, in the trim
// between page and paper.
class CRegisterMark : public CPageElem {
public:
    explicit CRegisterMark(const CBookFormat& format);

    // Nothing unless the trim is at least 180 + 360 twips on both axes.
    void Draw(CDrawContext& context, const RECT& clip) override;

private:
    int paperWidth, paperHeight, pageWidth, pageHeight;
};
