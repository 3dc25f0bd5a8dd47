#pragma once
#include "core/win/HandleGuard.h"
#include "core/win/ReleaseDC.h"
#include "core/sets/ReferenceCountedObject.h"
#include "core/win/SelectObject.h"
#include <windows.h>

class CFont;
class CPrinter;
struct CGlyphMetrics;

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
    // deleted, and drops the reference SelectFont took on the current font.
    void ReleaseFont();
    // ReleaseFont, then deletes a DC the context created or gives a window's DC back to its window.
    void CloseCreatedDC() { Close(); }

    HDC Handle() const { return hdc; }
    int Zoom() const { return zoom; }
    HGDIOBJ SelectedFont() const { return selectedFont; }
    unsigned short FontId() const { return fontId; }
    // The window whose DC the context holds from GetDC; null otherwise.
    HWND Window() const { return windowDC.Window(); }

    // Fonts, glyphs and text. These stand on the font model, one layer up, and are defined there
    // (fonts/textruns). Positions are logical units: twips at 100 %.

    // The current font (borrowed); null when none is current.
    CFont* Font() const;
    // Makes the font-table font of the ID current (the default font for 0xFFFF and for IDs without
    // a font), without a lock: fonts are replaced only while no thread draws. Returns the ID
    // selected before, for the caller to select again when done.
    unsigned short SelectFontId(unsigned short id);
    // Makes the font current, taking a reference, and selects its draw handle; nothing when it is
    // current and selected already. Null selects the stock SYSTEM_FONT and keeps the current font,
    // whose handle the next SelectFont of it selects again.
    void SelectFont(CFont* font);
    // Selects the element of the current font that serves the first code point of the text and
    // returns it (borrowed). Without a current font throws CNullPointerException.
    CFont* SelectFontForText(const wchar_t* text, int length);
    // SelectFontForText of the one code point c.
    CFont* SelectFontForCode(unsigned c);

    // GetGlyphOutlineW metrics of c in the font selected in the DC, in logical units. A code point
    // above U+FFFF is measured by its glyph index in the character map of font's current element
    // (null: the current font), read once for the font's life; an unreadable map measures glyph 0.
    // False (and zero metrics) when GDI cannot measure the glyph.
    bool GetGlyphMetrics(unsigned c, CFont* font, CGlyphMetrics& metrics);
    // Each value as the logical length of the device vector along its axis.
    void GlyphMetricsToLogical(const GLYPHMETRICS& device, CGlyphMetrics& metrics) const;

    // Draws the leading run of the text that one element draws in one call at (x, y + the font's
    // baseline shift); text and dx (null or one advance per unit) move past the run, and x moves
    // by its advance when advance is asked or text is left. Returns the units left.
    int DrawTextRun(const wchar_t*& text, int& x, int y, int length, bool advance, const int*& dx,
                    bool combining);
    // Draws the text with its baseline at y from x on; returns the x after it. A leading
    // g_MarkBaseChar and mark draw as the font's base character with the mark placed over it.
    // (windows.h turns the name into DrawTextW here and at every call alike.)
    int DrawText(const wchar_t* text, int x, int y, int length);
    // The extent of the text as DrawText draws it; returns the ascent.
    int MeasureText(const wchar_t* text, int length, SIZE& size);
    // The width of the leading run of the text (never a combining run); ascent and descent are raised
    // to the element's, less and plus the baseline shift; text moves past the run. Returns the units
    // left.
    int MeasureTextRun(int& width, int& ascent, int& descent, const wchar_t*& text, int length);
    // One code point at (x, y + the font's baseline shift), in the current font's element for it.
    void DrawChar(unsigned c, int x, int y);
    // The ABC widths of c in the element serving it; zero when GDI cannot measure it.
    ABC GetCharAbcWidths(unsigned c);
    // The black box of c relative to its origin, moved left by half its advance for TA_CENTER and by
    // its advance for TA_RIGHT in flags.
    RECT GetGlyphBlackBox(unsigned c, unsigned flags);

protected:
    // Takes over dc, obtained with GetDC(window), and attaches it; a null dc throws.
    void AttachWindowDC(HWND window, HDC dc);
    void Close();

private:
    // Selects a font's handle into the DC, or the stock SYSTEM_FONT for a font without one.
    void SelectFontHandle(HFONT handle);

    HDC hdc; // null until attached
    int zoom;
    HGDIOBJ selectedFont; // the stock SYSTEM_FONT when no font of the context is selected
    unsigned short fontId;
    CReferenceCountedObject* font; // one reference to the current CFont; null when none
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
