#pragma once

// The program-wide glyph settings that text drawing, chart grids, entries and pop-up boxes read; the
// book-format settings group stores them.

// Code points up to the limit are drawn and looked up as code point + offset, so that quoted ASCII
// draws from the glyphs a project's font list places there; offset 0 draws them as they are.
extern unsigned short g_AsciiQuoteOffset;
extern unsigned short g_AsciiQuoteLimit;
// The glyphs shown for reserved positions and for noncharacters.
extern unsigned short g_ReservedGlyph;
extern unsigned short g_NotACharGlyph;
// The placeholder base of lone combining marks.
extern unsigned short g_MarkBaseChar;
