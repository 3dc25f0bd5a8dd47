/*
 * Replaces the main font from a combined font list, from the user's edit or from a font handed in.
 * These routes ask the layout run to stop, claim the page against painting and then pass the font
 * to ResetMainFont. ApplyCombinedFont does neither of the first two steps itself, so a caller
 * showing a page has to do them first.
 */
#include "layout/loading/MainFont.h"
#include "chardata/project/DataFileSlots.h"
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
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/pagination/LayoutThread.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr unsigned short kDefaultAsciiQuoteOffset = 0xF000;
constexpr unsigned short kDefaultAsciiQuoteLimit = 0x2FF;
constexpr unsigned short kDefaultHexDigitGlyphBase = 0xE200;

// The glyph settings keep their private-use shifts only where the new font has the glyphs there;
// otherwise the plain characters are drawn.
void FitGlyphSettings(CFont& font, unsigned short asciiQuoteOffset) {
    // The offset passed in counts only while quoting is on. With g_AsciiQuoteOffset at 0 the
    // default is tried, so the font is asked for 0xF000 + 0x41 = 0xF041.
    unsigned short offset = g_AsciiQuoteOffset ? asciiQuoteOffset : kDefaultAsciiQuoteOffset;
    g_AsciiQuoteOffset = font.Covers(offset + L'A') ? offset : 0;
    // Tested with the local offset, which still holds the candidate even when the global one has
    // just become 0.
    if (!font.Covers(offset + g_AsciiQuoteLimit))
        g_AsciiQuoteLimit = kDefaultAsciiQuoteLimit;
    // From 0 the test is for 0xE200 + 0x30 = 0xE230; a font without it leaves the base 0.
    unsigned short base = g_HexDigitGlyphBase ? g_HexDigitGlyphBase : kDefaultHexDigitGlyphBase;
    g_HexDigitGlyphBase = font.Covers(base + L'0') ? base : 0;
}

} // namespace

bool ApplyCombinedFont(unsigned short asciiQuoteOffset, CCombinedFontLoader& loader) {
    loader.Load(nullptr);
    // Holds the loaded font until return, so the failure path releases it as well.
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
    // A failed selection must not report the face of whatever font the context had before.
    if (!selection.IsHeld() || GetTextFaceW(screen.Context().Handle(), kTextFaceSize, face) <= 0)
        face[0] = 0;
    return static_cast<int>(wcslen(face));
}

bool LoadCombinedFontList(const wchar_t* path, CBookModel& model, unsigned short asciiQuoteOffset) {
    CRefString file, section;
    const wchar_t* listPath = path;
    // A path that is not a reference is used unchanged.
    if (ParseCombinedFontRef(path, file, section)) {
        if (!section.IsEmpty()) {
            ShowMessageIdArg(IDS_FONT_LIST_SECTION_REFUSED, path, MB_ICONEXCLAMATION);
            return false;
        }
        listPath = file.Chars();
    }
    CCombinedFontLoader loader(ProjectFileSlot::FontList, L"Combined Font File", nullptr, false);
    if (!loader.Locate(listPath)) {
        loader.RestorePath();
        ShowMessageIdArg(IDS_FONT_LIST_NOT_FOUND, listPath, MB_ICONEXCLAMATION);
        return false;
    }
    StopLayoutThread();
    CPageChangeClaim claim;
    // The order matters: the list is loaded and the font swapped only once the claim is held.
    if (!claim.IsClaimed() || !ApplyCombinedFont(asciiQuoteOffset, loader))
        return false;
    model.ReloadPage();
    return true;
}

bool EditMainFont(CBookModel& model, HWND owner) {
    if (!g_FontTable)
        return false;
    StopLayoutThread();
    CPageChangeClaim claim;
    // A refused or cancelled edit returns before the reset, so the page is not made again.
    if (!claim.IsClaimed() || !g_FontTable->EditFont(FixedFont::ChartFont, owner))
        return false;
    // The table drops its reference to the font it replaces, and here that is the same font.
    CFont* edited = g_FontTable->GetFont(FixedFont::ChartFont);
    edited->AddReference();
    CReleaseReference<CFont> held(edited);
    g_FontTable->ResetMainFont(edited);
    model.ReloadPage();
    return true;
}

bool InstallMainFont(CFont* font) {
    // Taken before the checks, so that the caller's reference is released on the refusals too.
    CReleaseReference<CFont> held(font);
    if (!font || !g_FontTable)
        return false;
    StopLayoutThread();
    CPageChangeClaim claim;
    if (!claim.IsClaimed())
        return false;
    // The page is not made again here, unlike after a list load or an edit.
    g_FontTable->ResetMainFont(font);
    return true;
}
