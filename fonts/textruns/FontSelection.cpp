#include "core/base/Except.h"
#include "fonts/charmaps/GlyphMap.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "fonts/textruns/GlyphMetrics.h"
#include "fonts/textruns/TextRun.h"

namespace {

HGDIOBJ StockFont() {
    return GetStockObject(SYSTEM_FONT);
}

// The logical length of the device vector (dx, dy): DPtoLP of it and of the origin.
POINT LogicalVector(HDC dc, int dx, int dy) {
    POINT points[2] = {{0, 0}, {dx, dy}};
    DPtoLP(dc, points, 2);
    return {points[1].x - points[0].x, points[1].y - points[0].y};
}

// A failure met while measuring, shown once: at once on the interface thread, kept for it on the
// layout thread, which must not show a box.
void ReportMeasuringFailure(const CExcept& failure) {
    std::unique_ptr<CDeferringModalSeam> deferring =
        g_FontTable ? g_FontTable->DeferOnOtherThreads() : nullptr;
    failure.Report(nullptr);
}

} // namespace

CFont* CDrawContext::Font() const {
    return static_cast<CFont*>(font);
}

unsigned short CDrawContext::SelectFontId(unsigned short id) {
    const unsigned short previous = fontId;
    fontId = id;
    SelectFont(CFontTable::GetInstance()->GetFont(id));
    return previous;
}

void CDrawContext::SelectFont(CFont* newFont) {
    if (!newFont) {
        // The font stays current, but its handle is no longer selected: selectedFont says so, and
        // the next selection of the font selects its handle again.
        fontSelection.Select(hdc, StockFont());
        selectedFont = StockFont();
        return;
    }
    if (newFont == Font() && selectedFont != StockFont())
        return;
    newFont->AddReference();
    CReferenceCountedObject* previous = font;
    font = newFont;
    HFONT handle = newFont->GetDrawHandle();
    if (handle != selectedFont)
        SelectFontHandle(handle);
    ReleaseReference(previous);
}

CFont* CDrawContext::SelectFontForText(const wchar_t* text, int length) {
    int index = 0;
    return SelectFontForCode(NextCodePoint(text, index, length));
}

CFont* CDrawContext::SelectFontForCode(unsigned c) {
    CFont* current = Font();
    if (!current)
        throw CNullPointerException();
    CFont* element = current->GetElementFor(c);
    SelectFontHandle(element->GetDrawHandle());
    return element;
}

void CDrawContext::SelectFontHandle(HFONT handle) {
    // Selecting costs as much as measuring a name, and every run selects its element: a handle
    // already selected is left alone. Whoever else selects into the DC puts back what was there.
    if (handle && handle == selectedFont)
        return;
    // A font without a GDI font leaves the stock font selected rather than the handle of the font
    // before it, which may be deleted with that font.
    if (handle && fontSelection.Select(hdc, handle)) {
        selectedFont = handle;
        return;
    }
    fontSelection.Select(hdc, StockFont());
    selectedFont = StockFont();
}

bool CDrawContext::GetGlyphMetrics(unsigned c, CFont* glyphFont, CGlyphMetrics& metrics) {
    metrics = {};
    metrics.context = this;
    UINT code = c, format = GGO_METRICS;
    if (c > 0xFFFF) {
        // GDI takes code points above U+FFFF only as glyph indexes.
        CFont* owner = glyphFont ? glyphFont : Font();
        CGlyphMap* map = owner ? owner->GetGlyphMap() : nullptr;
        std::unique_ptr<CExcept> failure;
        code = map ? map->GlyphIndex(CSelectedFontData(hdc), owner->GetFaceName(), c, &failure) : 0;
        format |= GGO_GLYPH_INDEX;
        if (failure)
            ReportMeasuringFailure(*failure);
    }
    GLYPHMETRICS device = {};
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    if (GetGlyphOutlineW(hdc, code, format, &device, 0, nullptr, &identity) == GDI_ERROR)
        return false;
    GlyphMetricsToLogical(device, metrics);
    return true;
}

void CDrawContext::GlyphMetricsToLogical(const GLYPHMETRICS& device, CGlyphMetrics& metrics) const {
    metrics.blackBoxX = LogicalVector(hdc, static_cast<int>(device.gmBlackBoxX), 0).x;
    metrics.blackBoxY = LogicalVector(hdc, 0, static_cast<int>(device.gmBlackBoxY)).y;
    metrics.originX = LogicalVector(hdc, device.gmptGlyphOrigin.x, 0).x;
    metrics.originY = LogicalVector(hdc, 0, -device.gmptGlyphOrigin.y).y;
    metrics.cellIncX = LogicalVector(hdc, device.gmCellIncX, 0).x;
    metrics.cellIncY = LogicalVector(hdc, 0, device.gmCellIncY).y;
    metrics.context = this;
}
