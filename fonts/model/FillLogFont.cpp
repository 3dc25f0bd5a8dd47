/*
 * Turns separate font attributes into the LOGFONTW that GDI works from.
 */
#include "fonts/model/FillLogFont.h"
#include <cwchar>

void FillLogFont(const wchar_t* face, LOGFONTW* logFont, int size, int weight, bool italic, bool underline,
                 int charset, int escapement) {
    // Zeroing also terminates a face name cut at 31 characters.
    ZeroMemory(logFont, sizeof *logFont);
    if (face)
        wcsncpy(logFont->lfFaceName, face, LF_FACESIZE - 1);
    // Negative means character height, not cell height: 12 points give -240.
    logFont->lfHeight = -20 * size;
    logFont->lfEscapement = escapement;
    logFont->lfOrientation = escapement;
    logFont->lfWeight = weight;
    logFont->lfItalic = italic;
    logFont->lfUnderline = underline;
    logFont->lfCharSet = static_cast<BYTE>(charset);
    logFont->lfOutPrecision = OUT_TT_ONLY_PRECIS;
}
