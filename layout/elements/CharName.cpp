/*
 * Lends the base class's drawing a text colour and a transparent background, then restores what
 * the context had.
 */
#include "layout/elements/CharName.h"
#include "fonts/draw/DrawContext.h"

void CColouredLabel::Draw(CDrawContext& context, const RECT& clip) {
    HDC dc = context.Handle();
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF previous = ::SetTextColor(dc, colour);
    CTextLabel::Draw(context, clip);
    ::SetTextColor(dc, previous);
    SetBkMode(dc, mode);
}
