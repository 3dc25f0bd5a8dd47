/*
 * Holds the default geometry of a printed page and converts page rectangles to paper coordinates.
 * Both getters go through OffsetOnPaper.
 */
#include "layout/format/PageFormat.h"

CPageFormat::CPageFormat()
    : headerLeft(), headerCenter(), headerRight(), runningText(), datePattern(), pageNumberPattern(),
      paperWidth(0), paperHeight(0), body(), header(), footer(), pageWidth(0), pageHeight(0), printScale(100),
      locale(static_cast<LCID>(-1)) {
    SetDefaults();
}

// printScale is not reset here and keeps its value; the constructor is what starts it at 100.
void CPageFormat::SetDefaults() {
    headerLeft[0] = headerCenter[0] = headerRight[0] = runningText[0] = L'\0';
    locale = static_cast<LCID>(-1);
    SetRect(&body, 2160, 1440, 10800, 14400);
    SetRect(&header, 2160, 720, 10800, 1440);
    SetRect(&footer, 2160, 14976, 10800, 15120);
    paperWidth = pageWidth = 12240;
    paperHeight = pageHeight = 15840;
}

void CPageFormat::GetBodyRectOnPaper(RECT& out) const {
    OffsetOnPaper(body, out);
}

void CPageFormat::GetFooterRectOnPaper(RECT& out) const {
    OffsetOnPaper(footer, out);
}

void CPageFormat::OffsetOnPaper(const RECT& rect, RECT& out) const {
    out = rect;
    // Paper 12240 wide with a page 11520 wide shifts the rectangle right by 360; a page larger
    // than the paper gives a negative shift.
    OffsetRect(&out, (paperWidth - pageWidth) / 2, (paperHeight - pageHeight) / 2);
}
