#pragma once
#include "layout/grids/PgElement.h"

// The geometry of a grid: the cells run down the columns, rows cells to a column, from the top-left
// corner of the first cell at the origin.
struct CGridFormat {
    int cellWidth;
    int cellHeight;
    int originX;
    int originY;
    int columns;
    int rows;
};

// A grid of cells. The layers of a chart block derive from it virtually, so that they share one
// geometry: the block, as the most derived class, builds it, and the layers' own geometry
// arguments count only where a layer stands alone.
class CGrid : public CPgElement, public CGridFormat {
public:
    explicit CGrid(const CGridFormat& format) : CGridFormat(format) {}

    // All cells; glyphBounds is not used here.
    void GetExtent(CDrawContext& context, RECT& out, bool glyphBounds) override;
    // The rectangle of the cell.
    RECT CellRect(int column, int row) const;
    // The cell whose rectangle holds the point (left and top inclusive); false outside the grid.
    bool CellAt(POINT point, int& column, int& row) const;
};
