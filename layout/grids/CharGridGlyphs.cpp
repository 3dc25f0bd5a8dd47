#include "layout/grids/CharGrid.h"
#include "fonts/draw/DrawContext.h"

void CCharGrid::DrawGlyph(CDrawContext& context, unsigned code, int x, int y, const RECT&, COLORREF color) {
    HDC dc = context.Handle();
    const COLORREF previous = SetTextColor(dc, color);
    wchar_t units[2];
    const int length = code > 0xFFFF ? 2 : 1;
    if (length == 2) {
        units[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
        units[0] = static_cast<wchar_t>(code);
    }
    ExtTextOutW(dc, x, y, 0, nullptr, units, static_cast<UINT>(length), nullptr);
    SetTextColor(dc, previous);
}

void CCharGrid::GetGlyphBounds(CDrawContext& context, RECT& out) {
    GetExtent(context, out, false);
}
