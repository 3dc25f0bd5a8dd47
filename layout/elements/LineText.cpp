/*
 * Selects font-table fonts on a device context and measures and draws text there. Both functions
 * use whatever font is selected, so a CLineFont must be alive around them.
 */
#include "layout/elements/LineText.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"

// The font table's font of the ID, its draw handle selected as it stands.
CLineFont::CLineFont(CDrawContext& context, FontId id) : context(context) {
    CFont* tableFont = CFontTable::GetInstance()->GetFont(id);
    HFONT handle = tableFont ? tableFont->GetDrawHandle() : nullptr;
    // Stays null for a missing font or handle or a failed selection; the destructor then leaves
    // the context alone.
    previousFont = handle ? SelectObject(context.Handle(), handle) : nullptr;
}

CLineFont::~CLineFont() {
    if (previousFont)
        SelectObject(context.Handle(), previousFont);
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
    // Makes y the baseline for this call only.
    UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    ExtTextOutW(dc, x, y, 0, nullptr, text, length, nullptr);
    SetTextAlign(dc, align);
}
