#include "core/base/GlyphSettings.h"

// Until the settings group is loaded: the private-use glyphs of the program's symbol fonts.
unsigned short g_AsciiQuoteOffset = 0xF000;
unsigned short g_AsciiQuoteLimit = 0x02FF;
unsigned short g_ReservedGlyph = 0xE010;
unsigned short g_NotACharGlyph = 0xE018;
unsigned short g_MarkBaseChar = 0x25CC;
