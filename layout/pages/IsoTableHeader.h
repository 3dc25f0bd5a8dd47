#pragma once
#include "layout/elements/PageElem.h"

class CBlockHead;
class CBookFormat;

// The heading line of an ISO-style table page: its one child is the label with the table number,
// the row or rows and the block name.
class CIsoTableHeader : public CPageElem {
public:
    explicit CIsoTableHeader(CPageElem* next) { SetNext(next); }
};

// The table number of the page: two pages per table, counted from the format's starting table.
int IsoTableNumber(const CBookFormat& format, int pageNumber);

// A new header (the caller's) in front of next, for the page's codes and block (borrowed, may be
// null) in the rectangle.
CIsoTableHeader* BuildIsoTableHeader(CPageElem* next, int pageNumber, const CBookFormat& format,
                                     const CBlockHead* block, unsigned firstCode, unsigned lastCode,
                                     const RECT& r);
