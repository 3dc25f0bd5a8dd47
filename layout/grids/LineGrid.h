#pragma once
#include "layout/grids/Grid.h"

// The rule layer of a chart: the lines between and around the cells.
class CLineGrid : public virtual CGrid {
public:
    // width: quarter points above 0, else -width logical units; penStyle PS_USERSTYLE dashes.
    CLineGrid(const CGridFormat& format, DWORD penStyle, int width, COLORREF color);

    // The vertical rules that lie within the clip's horizontal range and the horizontal ones within
    // its vertical range.
    void Draw(CDrawContext& context, const RECT& clip) override;

    DWORD penStyle;
    int width;
    COLORREF color;
};
