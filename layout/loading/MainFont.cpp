#include "layout/loading/MainFont.h"
#include "core/base/GlyphSettings.h"
#include "core/base/Messages.h"
#include "core/sets/ReleaseReference.h"
#include "core/text/TextFunctions.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/SharedContext.h"
#include "fonts/fontlists/CombinedFontLoad.h"
#include "fonts/fontlists/CombinedFontLoader.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/CombinedFont.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr unsigned short kDefaultAsciiQuoteOffset = 0xF000;
constexpr unsigned short kDefaultAsciiQuoteLimit = 0x2FF;
constexpr unsigned short kDefaultHexDigitGlyphBase = 0xE200;

// The glyph settings keep their private-use shifts only where the new font has the glyphs there;
// otherwise the plain characters are drawn.
void FitGlyphSettings(CFont& font, unsigned short asciiQuoteOffset) {
    unsigned short offset = g_AsciiQuoteOffset ? asciiQuoteOffset : kDefaultAsciiQuoteOffset;
    g_AsciiQuoteOffset = font.Covers(offset + L'A') ? offset : 0;
    if (!font.Covers(offset + g_AsciiQuoteLimit))
        g_AsciiQuoteLimit = kDefaultAsciiQuoteLimit;
    unsigned short base = g_HexDigitGlyphBase ? g_HexDigitGlyphBase : kDefaultHexDigitGlyphBase;
    g_HexDigitGlyphBase = font.Covers(base + L'0') ? base : 0;
}

} // namespace

bool ApplyCombinedFont(unsigned short asciiQuoteOffset, CCombinedFontLoader& loader) {
    loader.Load(nullptr);
    CReleaseReference<CCombinedFont> font(loader.TakeFont());
    if (!font.Get() || font->IsFailed() || !g_FontTable) {
        ShowMessageIds(nullptr, IDS_FONT_LIST_READ_ERROR, IDS_INTERNAL_ERROR_CAPTION);
        return false;
    }
    g_FontTable->ResetMainFont(font.Get());
    FitGlyphSettings(*font, asciiQuoteOffset);
    return true;
}

int GetMainFontFaceName(wchar_t* face) {
    face[0] = 0;
    CFont* font = g_FontTable ? g_FontTable->GetFont(FixedFont::ChartFont) : nullptr;
    if (!font)
        return 0;
    // The table may replace its font meanwhile; this one stays alive while it is selected.
    font->AddReference();
    CReleaseReference<CFont> held(font);
    CSharedContextUse screen;
    CSelectObject selection(screen.Context().Handle(), font->GetFontHandle());
    if (!selection.IsHeld() || GetTextFaceW(screen.Context().Handle(), kTextFaceSize, face) <= 0)
        face[0] = 0;
    return static_cast<int>(wcslen(face));
}
