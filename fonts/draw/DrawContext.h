#pragma once
#include "core/win/HandleGuard.h"
#include "core/win/ReleaseDC.h"
#include "core/win/SelectObject.h"
#include <windows.h>

class CFont;
class CPrinter;

// The MM_ANISOTROPIC extents of the twip mapping at a zoom: window MulDiv(1440, 100, zoom) on both
// axes, viewport the device's pixels per inch. At 200 % a twip covers twice the pixels.
struct CTwipExtents {
    SIZE window;
    SIZE viewport;
};
CTwipExtents TwipExtents(int zoom, int pixelsPerInchX, int pixelsPerInchY);

// One device context on which everything is measured and drawn in twips. The context owns the DC
// when it was attached with AttachPrinter, AttachReferenceDC or by a CWindowDrawContext, and closes
// what it owns when it goes out of scope; a DC given to Attach stays the caller's.
class CDrawContext {
public:
    CDrawContext();
    ~CDrawContext() { Close(); }
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // Borrows dc: baseline-centre text alignment and the twip mapping at 100 %. A DC held before is
    // closed first.
    void Attach(HDC dc);
    // The twip mapping at the zoom (percent, above 0; others throw CInvalidArgsException).
    void SetZoom(int percent);
    // The printer's DC (its dialog's, or a new one), owned by the context from now on. Throws CExcept
    // IDS_NO_PRINTER when the printer cannot give one.
    void AttachPrinter(CPrinter& printer);
    // The shared printer's DC, creating the shared printer with window as its owner on first use.
    // With no printer installed, the window's own DC from GetDC instead: the message IDS_NO_PRINTER is not
    // shown. Any other error is thrown.
    void AttachReferenceDC(HWND window);

    // Selects the DC's own font back when a font of the context is selected, so that the font can be
    // deleted, and forgets the current font.
    void ReleaseFont();
    // ReleaseFont, then deletes a DC the context created or gives a window's DC back to its window.
    void CloseCreatedDC() { Close(); }

    HDC Handle() const { return hdc; }
    int Zoom() const { return zoom; }
    HGDIOBJ SelectedFont() const { return selectedFont; }
    unsigned short FontId() const { return fontId; }
    // Borrowed; null when none is current.
    CFont* Font() const { return font; }
    // The window whose DC the context holds from GetDC; null otherwise.
    HWND Window() const { return windowDC.Window(); }

protected:
    // Takes over dc, obtained with GetDC(window), and attaches it; a null dc throws.
    void AttachWindowDC(HWND window, HDC dc);
    void Close();

private:
    HDC hdc; // null until attached
    int zoom;
    HGDIOBJ selectedFont; // the stock SYSTEM_FONT when no font of the context is selected
    unsigned short fontId;
    CFont* font;
    CDeleteDC createdDC;
    CReleaseDC windowDC;
    CSelectObject fontSelection; // the context's fonts in hdc; gives the DC its own font back
};

// A context on the DC of a window, obtained with GetDC: the shared window and screen contexts.
class CWindowDrawContext : public CDrawContext {
public:
    // GetDC(window); throws when the window has no DC.
    explicit CWindowDrawContext(HWND window);
    // ReleaseFont, then ReleaseDC. Must run on the thread that made the context.
    void CloseWindowDC() { Close(); }
};

// The context of one WM_PAINT, from BeginPaint to EndPaint.
class CPaintDrawContext : public CDrawContext {
public:
    explicit CPaintDrawContext(HWND window);
    ~CPaintDrawContext() { EndPaint(); }
    // ReleaseFont, then EndPaint; once.
    void EndPaint();
    const PAINTSTRUCT& Paint() const { return paint; }

private:
    HWND window;
    PAINTSTRUCT paint;
    bool painting;
};
