/*
 * Makes a title page from a cover laid over the body rectangle: a CBlockCover for a block, a plain
 * CCover otherwise. The cover's Fill moves the caller's cursor on, and the cover decides whether
 * the page counts as empty.
 */
#include "layout/textpages/TextPage.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/RegisterMark.h"
#include "layout/textpages/Cover.h"
#include <new>

CTextPage::CTextPage(int pageNumber, CBookFormat* bookFormat, HINSTANCE module, CDrawContext& context,
                     CItem*& cursor, const CBlockHead* blockHead)
    : CPage(bookFormat, module, pageNumber) {
    lastCode = 0;
    if (bookFormat->ShowsRegistrationMarks())
        AddElementFirst(new (std::nothrow) CRegisterMark(*bookFormat));
    RECT body;
    bookFormat->GetBodyRectOnPaper(body);
    CCover* cover;
    // Mirroring swaps the side margins: on paper 1000 wide, a body from 100 to 800 becomes 200 to
    // 900.
    if (blockHead) {
        // A block's title page faces the way of the book's pages, whatever the mirror-margin setting.
        if (IsEvenPage())
            ::SetRect(&body, bookFormat->paperWidth - body.right, body.top,
                      bookFormat->paperWidth - body.left, body.bottom);
        cover = new (std::nothrow) CBlockCover(body, bookFormat, *blockHead);
    } else
        cover = new (std::nothrow) CCover(body, bookFormat);
    if (!cover)
        return;
    cursor = cover->Fill(context, cursor);
    AddElementFirst(cover);
    empty = cover->IsEmpty();
}
