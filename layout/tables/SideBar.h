#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
struct CItem;

// A run of Sidebar items of the names list, set as lines in the page margin beside its column. In
// the column it takes no height.
class CSideBar : public CPageElem {
public:
    // The lines of the run that starts at cursor; cursor ends after the run. The body is the page's
    // on the paper (mirrored on an even page). The items and the format are borrowed and outlive the
    // bar.
    CSideBar(CPageElem* next, CItem*& cursor, const CBookFormat& format, const RECT& body,
             const RECT& column);

    // Moves the bar from the column rectangle into the margin nearer to the column: the left margin
    // from a third of it to the body, the right margin from the body plus half a gutter to two
    // thirds of the margin.
    void SetRect(const RECT& column) override;
    // The lines placed first.
    void Draw(CDrawContext& context, const RECT& clip) override;
    // Places the lines under one another from the bar's top; the bar's bottom stays at its top.
    void GetBounds(CDrawContext& context, RECT& out) override;

    CItem* FirstItem() const { return item; } // borrowed
    // The bottom of the last line once placed.
    int LinesBottom() const { return linesBottom; }

private:
    CItem* item; // borrowed
    const CBookFormat& format;
    RECT body;
    bool placed;
    int linesBottom;
};
