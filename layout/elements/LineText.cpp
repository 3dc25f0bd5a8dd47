#include "layout/elements/LineText.h"
#include "fonts/draw/DrawContext.h"

namespace {

// Point sizes of the roles until every ID has a font of its own.
int PointSize(FontId id) {
    switch (id) {
    case FixedFont::BlockHeader:
        return 14;
    case FixedFont::PageNumber:
    case FixedFont::PageHeader:
        return 9;
    default:
        return 10;
    }
}

} // namespace

CLineFont::CLineFont(CDrawContext& context, FontId id)
    : context(context), previous(id), font(CreateFontW(-20 * PointSize(id), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                                       DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans")) {
    previousFont = SelectObject(context.Handle(), font);
}

CLineFont::~CLineFont() {
    SelectObject(context.Handle(), previousFont);
    DeleteObject(font);
}

int MeasureLineText(CDrawContext& context, const wchar_t* text, int length, SIZE& size) {
    size = SIZE();
    if (length <= 0)
        return 0;
    GetTextExtentPoint32W(context.Handle(), text, length, &size);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(context.Handle(), &metrics);
    return metrics.tmAscent + metrics.tmExternalLeading;
}

void DrawLineText(CDrawContext& context, const wchar_t* text, int x, int y, int length) {
    HDC dc = context.Handle();
    UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    ExtTextOutW(dc, x, y, 0, nullptr, text, length, nullptr);
    SetTextAlign(dc, align);
}
