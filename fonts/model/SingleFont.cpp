/*
 * Wraps one GDI font together with the set of code points it covers. The public constructors, the
 * chooser and the styled copies all go through CreateFromLogFont, which replaces the handle and
 * the fields derived from it and reads the coverage on request. Copies share the coverage by
 * reference count but create a GDI font of their own. Font tables are read with the font selected
 * into the shared screen context, which is held only for the reading.
 */
#include "fonts/model/SingleFont.h"
#include "core/base/Except.h"
#include "core/base/ModalSeam.h"
#include "core/sets/SetAlgebra.h"
#include "fonts/charmaps/FontCmap.h"
#include "fonts/charmaps/FontEmbedding.h"
#include "fonts/model/Charsets.h"
#include "fonts/model/FillLogFont.h"
#include "fonts/model/FontSet.h"
#include "fonts/model/ScreenFontSelection.h"
#include <algorithm>
#include <cwchar>

wchar_t g_LastChosenFace[LF_FACESIZE] = L"";
int g_LastChosenSize = 0;

CSingleFont::CSingleFont(int size, int baselineShift, unsigned short baseChar)
    : font(nullptr), ownsFont(false), coverage(nullptr), size(size), minimumSize(0),
      baselineShift(baselineShift), combiningAdjust(0), faceName(), baseChar(baseChar), escapement(0),
      symbolCharset(false) {}

// Heights are negative and count twentieths of a point, so an lfHeight of -240 gives size 12.
CSingleFont::CSingleFont(const LOGFONTW& logFont, bool withCoverage, int baselineShift,
                         unsigned short baseChar)
    : CSingleFont(-logFont.lfHeight / 20, baselineShift, baseChar) {
    CreateFromLogFont(&logFont, withCoverage);
}

CSingleFont::CSingleFont(const wchar_t* face, int size, int weight, bool italic, bool underline, int charset,
                         int baselineShift, unsigned short baseChar)
    : CSingleFont(size, baselineShift, baseChar) {
    LOGFONTW logFont;
    FillLogFont(face, &logFont, size, weight, italic, underline, charset, 0);
    CreateFromLogFont(&logFont, true);
}

// The size is raised to the source's minimum, but the shifts scale with the size asked: from size
// 10 to 20, a baseline shift of 60 becomes 120. For a source size of 0 MulDiv would return -1, so
// the shifts are then copied unscaled.
CSingleFont::CSingleFont(const CSingleFont& source, int sizeAsked)
    : CSingleFont(std::max(source.minimumSize, sizeAsked),
                  source.size ? MulDiv(source.baselineShift, sizeAsked, source.size) : source.baselineShift,
                  source.baseChar) {
    combiningAdjust =
        source.size ? MulDiv(source.combiningAdjust, sizeAsked, source.size) : source.combiningAdjust;
    minimumSize = source.minimumSize;
    coverage = source.coverage;
    if (coverage)
        coverage->AddReference();
}

// The coverage may still be in use by copies, so only this font's reference is given up.
CSingleFont::~CSingleFont() {
    if (ownsFont && font)
        DeleteObject(font);
    ReleaseReference(coverage);
}

// When GDI cannot create the font, font is null and the old handle is gone, but the face name, the
// escapement and the coverage keep their earlier values.
bool CSingleFont::CreateFromLogFont(const LOGFONTW* logFont, bool withCoverage) {
    if (ownsFont && font)
        DeleteObject(font);
    font = CreateFontIndirectW(logFont);
    ownsFont = font != nullptr;
    if (!font)
        return false;
    // wcsncpy writes no terminator when the name fills the space, so the last element is set
    // separately.
    wcsncpy(faceName, logFont->lfFaceName, LF_FACESIZE - 1);
    faceName[LF_FACESIZE - 1] = 0;
    escapement = logFont->lfEscapement;
    symbolCharset = logFont->lfCharSet == SYMBOL_CHARSET;
    // Glyph indexes of the previous font need not fit the new one, so they are dropped even when
    // no coverage is read.
    glyphMap.Reset();
    if (withCoverage) {
        // One reading of the map serves the coverage and the glyph indexes.
        CFontCmap cmap;
        ReadCmap(&cmap);
        // The new set is complete before the old one is released, so a throw while building it
        // leaves the coverage as it was.
        CBitSet* read = new CFontSet(cmap);
        glyphMap.Adopt(cmap);
        ReleaseReference(coverage);
        coverage = read;
    }
    return true;
}

// The caller gets a reference of its own; null means that the coverage is unlimited.
CBitSet* CSingleFont::GetCoverage() {
    if (coverage)
        coverage->AddReference();
    return coverage;
}

// Narrows the coverage to what lies outside set: coverage 65..90 with 70..75 excluded leaves
// 65..69 and 76..90. A font with no coverage set yet gets the complement alone. The result is
// false when no code point is left.
bool CSingleFont::ExcludeSet(CBitSet* set) {
    if (!set)
        throw CNullPointerException();
    // The complement leaves its pages where the set had them.
    set = CompactSet(ComplementSet(set));
    if (coverage) {
        // The intersection goes into set and not into the old coverage, which other copies of the
        // font may share.
        IntersectInto(coverage, set);
        ReleaseReference(coverage);
    }
    coverage = set;
    return coverage->ContainsAny(0, kLastCodePoint);
}

bool CSingleFont::GetStyle(int* weight, bool* italic, bool* underline) {
    LOGFONTW logFont{};
    // GetObjectW returns the number of bytes it wrote, so any other count means the description is
    // unusable and the normal, upright style is reported. Each output pointer may be null.
    bool known = font && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont;
    if (weight)
        *weight = known ? logFont.lfWeight : FW_NORMAL;
    if (italic)
        *italic = known && logFont.lfItalic;
    if (underline)
        *underline = known && logFont.lfUnderline;
    return known && logFont.lfItalic;
}

CStyleText CSingleFont::GetStyleText() {
    int weight;
    bool italic, underline;
    GetStyle(&weight, &italic, &underline);
    return MakeStyleText(weight, italic, underline);
}

int CSingleFont::AppendBaselineShiftText(CRefString& text) {
    // The shift is kept in twips and written in points: 60 appends 3.
    if (baselineShift != 0)
        text.AppendDecimal(baselineShift / 20);
    return text.Length();
}

const wchar_t* CSingleFont::GetCharsetName() {
    LOGFONTW logFont;
    if (!font || GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return L"";
    return CharsetName(logFont.lfCharSet);
}

int CSingleFont::AppendDescription(CRefString& text, bool withCharset, bool withAdjust) {
    text.AppendText(faceName);
    text.AppendText(L", ");
    text.AppendDecimal(GetNominalSize());
    text.AppendText(L", ");
    text.AppendText(GetStyleText().Chars());
    // AppendBaselineShiftText returns the whole length of its text, so an empty string of its own
    // is needed to tell whether a shift was written.
    CRefString shift;
    if (AppendBaselineShiftText(shift) > 0) {
        text.AppendText(L",");
        text.AppendText(shift.Chars());
    }
    const wchar_t* charset = GetCharsetName();
    // ANSI is written, unlike DEFAULT: read back without a keyword it would become DEFAULT.
    if (withCharset && *charset && wcscmp(charset, L"DEFAULT") != 0) {
        text.AppendText(L",");
        text.AppendText(charset);
    }
    if (withAdjust && combiningAdjust != 0) {
        text.AppendText(L", A=");
        text.AppendDecimal(combiningAdjust / 20);
    }
    return text.Length();
}

bool CSingleFont::GetMappedRange(int* first, int* last, int* offset) {
    *first = 0;
    *last = kLastCodePoint;
    *offset = 0;
    return false;
}

bool CSingleFont::IsEmbeddable() {
    // Without a GDI font there are no tables that could forbid embedding.
    if (!font)
        return true;
    CScreenFontSelection selection(font);
    return AllowsEmbedding(CSelectedFontData(selection.Dc()));
}

void CSingleFont::ReadCmap(CFontCmap* cmap) {
    cmap->SetFaceName(faceName);
    std::unique_ptr<CExcept> failure;
    {
        CScreenFontSelection selection(GetDrawHandle());
        failure = cmap->TryRead(CSelectedFontData(selection.Dc()));
    }
    // The box waits for the user: the screen context is given back first, since the other thread
    // may be waiting for it.
    if (failure)
        failure->Report(nullptr);
}

std::unique_ptr<CGlyphData> CSingleFont::ReadGlyphData(int glyph) {
    CScreenFontSelection selection(GetDrawHandle());
    return ::ReadGlyphData(CSelectedFontData(selection.Dc()), glyph);
}

CSingleFont* CSingleFont::CreateStyledCopy(int size, bool bold, bool italic, bool underline) {
    LOGFONTW logFont;
    if (!font || GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return nullptr;
    // A negative height asks GDI for the character height without internal leading; size 12 gives
    // -240. The minimum is applied here as in the copying constructor, so the field and the GDI
    // font agree.
    logFont.lfHeight = -20 * std::max(minimumSize, size);
    logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = italic;
    logFont.lfUnderline = underline;
    // NewCopyAt is virtual, so a COffsetFont yields a copy with the same mapping. Passing false
    // below keeps the shared coverage in that copy.
    CSingleFont* copy = NewCopyAt(size);
    copy->CreateFromLogFont(&logFont, false);
    if (copy->font)
        return copy;
    copy->Release();
    return nullptr;
}

CSingleFont* CSingleFont::NewCopyAt(int sizeAsked) {
    return new CSingleFont(*this, sizeAsked);
}

// For each argument -1 keeps the font's own value: (-1, 1, -1, -1) asks for a bold copy with the
// same size, slant and underline.
CFont* CSingleFont::CreateCopy(int newSize, int bold, int italic, int underline) {
    int weight;
    bool isItalic, isUnderlined;
    GetStyle(&weight, &isItalic, &isUnderlined);
    // Only exactly 700 counts as bold: a heavier font is copied at the normal weight.
    return CreateStyledCopy(newSize == -1 ? size : newSize, bold == -1 ? weight == FW_BOLD : bold != 0,
                            italic == -1 ? isItalic : italic != 0,
                            underline == -1 ? isUnderlined : underline != 0);
}

bool CSingleFont::EditInteractive(HWND owner) {
    LOGFONTW logFont;
    if (!font || GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont)
        return false;
    int pixelsPerInch;
    {
        // The context is given back before the modal chooser opens, so nobody waits for it while
        // the user decides.
        CSharedContextUse use;
        pixelsPerInch = GetDeviceCaps(use.Context().Handle(), LOGPIXELSY);
    }
    // The chooser works in screen pixels: at 96 pixels per inch a height of -240 becomes -16.
    logFont.lfHeight = MulDiv(logFont.lfHeight, pixelsPerInch, 1440);
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &logFont;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ModalSeam().ChooseFont(&choose))
        return false;
    // To the nearest whole point, at least one.
    int twips = std::abs(MulDiv(logFont.lfHeight, 1440, pixelsPerInch));
    // At 96 pixels per inch, 18 pixels are 270 twips, and (270 + 10) / 20 gives 14 points.
    int points = std::max(1, (twips + 10) / 20);
    logFont.lfHeight = -20 * points;
    if (!CreateFromLogFont(&logFont, true))
        return false;
    // The defaults are recorded only once the font exists, so a choice GDI rejects does not become
    // the last one.
    wcsncpy(g_LastChosenFace, logFont.lfFaceName, LF_FACESIZE - 1);
    g_LastChosenFace[LF_FACESIZE - 1] = 0;
    g_LastChosenSize = points;
    size = points;
    return true;
}
