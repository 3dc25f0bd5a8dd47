#pragma once
#include "layout/pages/Page.h"
#include "layout/tables/Column.h"

class CBlockHead;
class CBookFormat;
struct CItem;

// A framed column of numbered listing lines.
class CListingColumn : public CFramedIsoColumn {
public:
    CListingColumn(const RECT& outer, CBookFormat* format, CPageElem* next);

    using CTableColumn::Fill;
    // Places listing lines from cursor on while they fit, counting line on; lastLine becomes the
    // number of the last line placed. Answers the cursor where the next column starts.
    CItem* Fill(CDrawContext& context, int& line, int& lastLine, CItem* cursor);
    // The column ended at a page break: the page ends with it.
    bool EndsPage() const { return endsPage; }

private:
    bool endsPage = false;
};

// Two listing columns side by side.
class CListing : public CPageElem {
public:
    // Fills the columns from cursor, which ends where the next page starts; line runs on from the
    // first line number and lastLine becomes the last placed (left as it is when none).
    CListing(CDrawContext& context, CBookFormat* format, CItem*& cursor, int& line, int& lastLine);
};

// A page of a names list marked as a listing: plain lines in two framed columns, numbered by line.
// The line numbers are kept apart from the page's codes, which stay those of a page without code
// points, so that no code-point lookup finds a line number.
class CListingPage : public CPage {
public:
    // Lays the page out from cursor, which ends where the next page starts. The format and block
    // are borrowed and outlive the page.
    CListingPage(CItem*& cursor, int pageNumber, CBookFormat* format, HINSTANCE module, CDrawContext& context,
                 int firstLine, const CBlockHead* block);

    unsigned short FirstLine() const { return firstLine; }
    unsigned short LastLine() const { return lastLine; }

private:
    unsigned short firstLine;
    unsigned short lastLine;
};
