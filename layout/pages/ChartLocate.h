#pragma once
#include "layout/elements/Locate.h"

// A hit in a chart page: the code and the chart column of the cell.
class CChartLocate : public CLocate {
public:
    CChartLocate(unsigned code, int column, const RECT& bounds)
        : CLocate(nullptr, code, bounds), column(column) {}

    // The code, the column in place of a font ID, and no element.
    void Resolve(CResolvedHit& out) override;

    int column;
};
