/*
 * Copies three global glyph values when constructed and writes them back when destroyed, even if
 * the test leaves by an early return or an exception.
 */
#pragma once
#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"

// The glyph settings of the program, put back after each test.
class CSavedGlyphSettings {
public:
    CSavedGlyphSettings()
        : offset(g_AsciiQuoteOffset), limit(g_AsciiQuoteLimit), hexBase(g_HexDigitGlyphBase) {}
    ~CSavedGlyphSettings() {
        g_AsciiQuoteOffset = offset;
        g_AsciiQuoteLimit = limit;
        g_HexDigitGlyphBase = hexBase;
    }
    // A copy would write the values back a second time.
    CSavedGlyphSettings(const CSavedGlyphSettings&) = delete;
    CSavedGlyphSettings& operator=(const CSavedGlyphSettings&) = delete;

private:
    unsigned short offset, limit, hexBase;
};
