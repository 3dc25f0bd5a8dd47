/*
 * Converts between cell indexes and coordinates.
 */
#include "layout/grids/Grid.h"

void CGrid::GetExtent(CDrawContext&, RECT& out, bool) {
    SetRect(&out, originX, originY, originX + columns * cellWidth, originY + rows * cellHeight);
}

RECT CGrid::CellRect(int column, int row) const {
    const int x = originX + column * cellWidth, y = originY + row * cellHeight;
    return RECT{x, y, x + cellWidth, y + cellHeight};
}

bool CGrid::CellAt(POINT point, int& column, int& row) const {
    // Points left of or above the origin must be refused before dividing, since -1 / 100 truncates
    // to 0 and would count as the first cell.
    if (cellWidth <= 0 || cellHeight <= 0 || point.x < originX || point.y < originY)
        return false;
    column = (point.x - originX) / cellWidth;
    row = (point.y - originY) / cellHeight;
    return column < columns && row < rows;
}
