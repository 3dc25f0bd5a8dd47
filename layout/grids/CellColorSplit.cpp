/*
 * Paints one cell in up to four colours by drawing the whole content again for each colour under a
 * narrower clip. The constructor packs the colours chosen by the mask, Paint picks the division
 * from their count, and the subclass's Apply does the drawing. Later colours go over earlier ones,
 * so the order of the Apply calls decides what stays visible.
 */
#include "layout/grids/CellColorSplit.h"
#include "fonts/draw/DrawContext.h"

namespace {

// Keeps the clip region of the DC from construction to the end.
class CSavedDC {
public:
    explicit CSavedDC(HDC dc) : dc(dc), saved(SaveDC(dc)) {}
    ~CSavedDC() { RestoreDC(dc, saved); }
    CSavedDC(const CSavedDC&) = delete;
    CSavedDC& operator=(const CSavedDC&) = delete;

private:
    HDC dc;
    int saved;
};

} // namespace

CCellColorSplit::CCellColorSplit(unsigned typeMask, COLORREF defaultColor, const COLORREF setColors[4],
                                 const RECT& cell)
    : typeMask(typeMask), defaultColor(defaultColor), count(0), colors{}, cell(cell) {
    // Mask 0b1010 gives count 2, with setColors[1] and setColors[3] packed into the first two
    // places.
    for (int i = 0; i < 4; ++i)
        if (typeMask & (1u << i))
            colors[count++] = setColors[i];
}

void CCellColorSplit::PaintHalves(CDrawContext& context, COLORREF first, COLORREF second) {
    Apply(context, first);
    CSavedDC saved(context.Handle());
    // The half rounds down: in a cell 15 wide the left 7 units are excluded and the second colour
    // gets 8.
    ExcludeClipRect(context.Handle(), cell.left, cell.top, cell.left + (cell.right - cell.left) / 2,
                    cell.bottom);
    Apply(context, second);
}

void CCellColorSplit::Paint(CDrawContext& context) {
    HDC dc = context.Handle();
    const int height = cell.bottom - cell.top;
    switch (count) {
    case 0:
        Apply(context, defaultColor);
        break;
    case 1:
        Apply(context, colors[0]);
        break;
    case 2:
        PaintHalves(context, colors[0], colors[1]);
        break;
    case 3: {
        PaintHalves(context, colors[0], colors[1]);
        CSavedDC saved(dc);
        ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom - height / 3);
        Apply(context, colors[2]);
        break;
    }
    default: {
        PaintHalves(context, colors[0], colors[1]);
        CSavedDC saved(dc);
        // The lower-half clip must stay in force through the nested PaintHalves, which narrows it
        // further and restores only its own saved state.
        ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom - height / 2);
        PaintHalves(context, colors[2], colors[3]);
        break;
    }
    }
}
