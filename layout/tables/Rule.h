#pragma once
#include "layout/elements/PageElem.h"

// A straight line between two points, drawn black with square ends. The width counts quarter points
// above 0 and logical units (negated) at 0 or below; the style is a PS_ pen style.
class CRule : public CPageElem {
public:
    CRule(CPageElem* next, int width, int penStyle, int x1, int y1, int x2, int y2);

    void Draw(CDrawContext& context, const RECT& clip) override;

private:
    int width;
    int penStyle;
    int x1, y1, x2, y2;
};

// The four edges of a rectangle, drawn as CRule draws a line: the left and right edges first, then
// the top and bottom.
class CBoxRule : public CPageElem {
public:
    CBoxRule(CPageElem* next, int width, int penStyle, const RECT& r);

    void Draw(CDrawContext& context, const RECT& clip) override;

private:
    int width;
    int penStyle;
};
