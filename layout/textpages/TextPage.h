#pragma once
#include "layout/pages/Page.h"

class CBlockHead;
class CBookFormat;
struct CItem;

// A title page: the comments at the head of a names list, or a block's title page. It shows no
// code points.
class CTextPage : public CPage {
public:
    // Lays the page out from cursor, which moves past what the page shows. The format and block
    // (null for the book's title pages) are borrowed and outlive the page.
    CTextPage(int pageNumber, CBookFormat* format, HINSTANCE module, CDrawContext& context, CItem*& cursor,
              const CBlockHead* block);
};
