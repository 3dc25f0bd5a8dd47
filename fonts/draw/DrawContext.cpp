/*
 * Sets a device context up for work in twips and takes it down again in a fixed order. The other
 * attach methods go through Attach, which closes what was held, sets the alignment and applies the
 * mapping through SetZoom. Ownership is recorded only afterwards, in createdDC or windowDC; a DC
 * in neither is borrowed. Close takes the font out first and then gives up the DC.
 */
#include "fonts/draw/DrawContext.h"
#include "core/base/Except.h"
#include "fonts/printer/Printer.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kTwipsPerInch = 1440;
// The zoom at which one logical unit is one twip.
constexpr int kTwipZoom = 100;

HGDIOBJ StockFont() {
    return GetStockObject(SYSTEM_FONT);
}

} // namespace

CTwipExtents TwipExtents(int zoom, int pixelsPerInchX, int pixelsPerInchY) {
    // Zoom 200 gives a window of 720 units over an unchanged viewport, zoom 75 one of 1920.
    const LONG window = MulDiv(kTwipsPerInch, kTwipZoom, zoom);
    return {{window, window}, {pixelsPerInchX, pixelsPerInchY}};
}

CDrawContext::CDrawContext()
    : hdc(nullptr), zoom(kTwipZoom), selectedFont(StockFont()), fontId(0), font(nullptr) {}

void CDrawContext::Attach(HDC dc) {
    Close();
    hdc = dc;
    SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
    SetZoom(kTwipZoom);
}

void CDrawContext::SetZoom(int percent) {
    if (percent <= 0)
        throw CInvalidArgsException();
    const CTwipExtents extents =
        TwipExtents(percent, GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY));
    // The mode comes first, because GDI ignores extents set while a fixed mode such as MM_TEXT is
    // in force.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, extents.window.cx, extents.window.cy, nullptr);
    SetViewportExtEx(hdc, extents.viewport.cx, extents.viewport.cy, nullptr);
    zoom = percent;
}

void CDrawContext::AttachPrinter(CPrinter& printer) {
    // The guard keeps the DC until Attach is through; handed to createdDC earlier, it would be
    // deleted by the Close inside Attach.
    CDeleteDC dc(printer.TakeDC());
    Attach(dc.Get());
    createdDC.Reset(dc.Release());
}

void CDrawContext::AttachReferenceDC(HWND window) {
    try {
        AttachPrinter(SharedPrinter(window));
    } catch (const CExcept& e) {
        if (e.MessageId() != IDS_NO_PRINTER)
            throw;
        AttachWindowDC(window, GetDC(window));
    }
}

void CDrawContext::AttachWindowDC(HWND window, HDC dc) {
    if (!dc)
        throw COutOfStorageException();
    Attach(dc);
    windowDC.Reset(window, dc);
}

void CDrawContext::ReleaseFont() {
    fontSelection.Restore();
    selectedFont = StockFont();
    ReleaseReference(font);
}

void CDrawContext::Close() {
    ReleaseFont();
    createdDC.Reset();
    windowDC.Reset();
    hdc = nullptr;
}

CWindowDrawContext::CWindowDrawContext(HWND window) {
    AttachWindowDC(window, GetDC(window));
}

CPaintDrawContext::CPaintDrawContext(HWND window) : window(window), paint(), painting(true) {
    Attach(BeginPaint(window, &paint));
}

void CPaintDrawContext::EndPaint() {
    if (!painting)
        return;
    // The font has to leave the DC while the DC is still valid. The DC is borrowed, so Close
    // leaves it for ::EndPaint to give back.
    Close();
    ::EndPaint(window, &paint);
    painting = false;
}
