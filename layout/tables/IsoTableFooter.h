#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;

// The footer line of an ISO-style table page: group at the left, plane in the centre and row at the
// right, in two hex digits each, as its three labels.
class CIsoTableFooter : public CPageElem {
public:
    // The labels of the page whose first code is given, on the rectangle moved down by 30.
    CIsoTableFooter(const CBookFormat& format, const RECT& r, CPageElem* next, unsigned firstCode);

    // The labels' bounds: the footer is as high as its line.
    void GetBounds(CDrawContext& context, RECT& out) override;
};
