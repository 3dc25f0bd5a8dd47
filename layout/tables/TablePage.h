#pragma once
#include "layout/pages/Page.h"

class CBlockHead;
class CBookFormat;
struct CItem;

// A names-list page of the book: the table of columns over the body, in the ISO style between the
// table header and footer, with the page frame.
class CTablePage : public CPage {
public:
    // Lays the page out from cursor, which ends where the next page starts; the page's codes start
    // as the range it may show (the last is the stop code) and become those of its entries. The
    // format and block are borrowed and outlive the page.
    CTablePage(unsigned firstCode, unsigned lastCode, CBookFormat* format, HINSTANCE module,
               CDrawContext& context, CItem*& cursor, const CBlockHead* block, int pageNumber);

    bool IsTablePage() override { return true; }

    const RECT& TableRect() const { return tableRect; }

private:
    void Layout(CDrawContext& context, CItem*& cursor);

    CBookFormat* bookFormat; // borrowed
    RECT tableRect;
};
