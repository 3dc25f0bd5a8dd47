/*
 * Gives a font a range of code points that are drawn with shifted glyph codes. Both public
 * constructors store the range through SetMapping before they create the GDI font, while copies
 * take over the offset already normalised by their source.
 */
#include "fonts/model/OffsetFont.h"
#include "fonts/model/FillLogFont.h"

void COffsetFont::SetMapping(int first, int last, int newOffset, bool symbol) {
    // With symbol true, a newOffset of 0xF041 is stored as 0x41; 0xF100 lies outside the window
    // and is stored unchanged.
    firstMapped = first;
    lastMapped = last;
    // Symbol fonts are addressed by their low byte: their private-use codes F000..F0FF are 00..FF.
    offset = symbol && newOffset >= 0xF000 && newOffset <= 0xF0FF ? newOffset - 0xF000 : newOffset;
}

COffsetFont::COffsetFont(const LOGFONTW& logFont, int firstMapped, int lastMapped, int offset,
                         int baselineShift, unsigned short baseChar)
    : CSingleFont(-logFont.lfHeight / 20, baselineShift, baseChar) {
    SetMapping(firstMapped, lastMapped, offset, logFont.lfCharSet == SYMBOL_CHARSET);
    CreateFromLogFont(&logFont, false);
}

COffsetFont::COffsetFont(const wchar_t* face, int size, int weight, bool italic, bool underline, int charset,
                         int baselineShift, unsigned short baseChar, int escapement, int firstMapped,
                         int lastMapped, int offset)
    : CSingleFont(size, baselineShift, baseChar) {
    SetMapping(firstMapped, lastMapped, offset, charset == SYMBOL_CHARSET);
    LOGFONTW logFont;
    FillLogFont(face, &logFont, size, weight, italic, underline, charset, escapement);
    // CreateFromLogFont is told not to read a coverage, so the mapped range can serve as one.
    // Without a GDI font coverage stays null and Covers falls back to InRange.
    if (CreateFromLogFont(&logFont, false))
        coverage = new CBitSet(firstMapped, lastMapped);
}

COffsetFont::COffsetFont(const COffsetFont& source, int sizeAsked)
    : CSingleFont(source, sizeAsked), firstMapped(source.firstMapped), lastMapped(source.lastMapped),
      offset(source.offset) {}

bool COffsetFont::GetMappedRange(int* first, int* last, int* mappedOffset) {
    *first = firstMapped;
    *last = lastMapped;
    *mappedOffset = offset;
    return true;
}

bool COffsetFont::EditInteractive(HWND owner) {
    // With first and offset both 0, MapCode returns every code unchanged.
    SetMapping(0, 255, 0, false);
    return CSingleFont::EditInteractive(owner);
}

CSingleFont* COffsetFont::NewCopyAt(int sizeAsked) {
    return new COffsetFont(*this, sizeAsked);
}
