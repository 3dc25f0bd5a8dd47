#pragma once
#include "core/base/GlyphSettings.h"
#include "tests/chardata/ItemRecords.h"
#include <string>

// The texts the names list stores for code references, built from the glyph settings in force.

// A character up to the quoting limit as its quoted glyph.
inline std::wstring Quoted(wchar_t c) {
    return std::wstring(1, static_cast<wchar_t>(c + g_AsciiQuoteOffset));
}

// An unquoted code reference: the digits as glyphs, then the character between no-break spaces.
inline std::wstring Reference(const std::wstring& hex, const std::wstring& character) {
    return Glyphs(hex) + L"\u00A0" + character + L"\u00A0";
}
