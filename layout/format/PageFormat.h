#pragma once
#include <windows.h>

// Room for each running text of a page format, in UTF-16 units with the NUL.
constexpr int kFormatTextSize = 150;

// The geometry and the running texts of a printed page. Lengths are twips; the rectangles are page
// coordinates.
class CPageFormat {
public:
    // Empty texts, zero sizes and rectangles, then the defaults.
    CPageFormat();
    virtual ~CPageFormat() = default;

    // Empty header and running texts (the date and number patterns keep what they hold), the thread
    // locale, US Letter paper and page, and the body, header and footer of a one-inch-margin page.
    void SetDefaults();
    // The body (or footer) moved by half the difference between paper and page, since the page is
    // centred on the paper.
    void GetBodyRectOnPaper(RECT& out) const;
    void GetFooterRectOnPaper(RECT& out) const;

    wchar_t headerLeft[kFormatTextSize];
    wchar_t headerCenter[kFormatTextSize];
    wchar_t headerRight[kFormatTextSize];
    wchar_t runningText[kFormatTextSize];
    wchar_t datePattern[kFormatTextSize];
    wchar_t pageNumberPattern[kFormatTextSize];
    int paperWidth;
    int paperHeight;
    RECT body;
    RECT header;
    RECT footer;
    int pageWidth;
    int pageHeight;
    int printScale; // percent
    LCID locale;    // of dates and numbers; (LCID)-1: the thread locale

private:
    void OffsetOnPaper(const RECT& rect, RECT& out) const;
};
