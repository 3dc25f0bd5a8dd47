#include "layout/grids/TextGrid.h"
#include "core/base/GlyphSettings.h"
#include "core/sets/SetSlots.h"
#include "core/text/TextFunctions.h"
#include "fonts/draw/DrawContext.h"
#include "layout/grids/GridFonts.h"

namespace {

// Marks are placed centred on the glyph point; right-to-left marks follow their font's overhang.
unsigned MarkFlags(bool rtl) {
    return TA_CENTER | (rtl ? kMarkFollowsOnlyOverhang : 0);
}

// A borrowed slot's set with a reference of its own. The interface thread replaces slots only while
// no layout run is under way, and grids are attached on that thread or by a layout run, so the slot
// cannot be replaced between reading it and taking the reference.
CBitSet* TakeSlot(int slot) {
    CBitSet* set = g_SetSlots.GetAt(slot);
    if (set)
        set->AddReference();
    return set;
}

bool HasLeadByte(int codePage, unsigned firstCode) {
    CPINFO info;
    const BYTE lead = static_cast<BYTE>(firstCode >> 8);
    return GetCPInfo(codePage, &info) && info.MaxCharSize == 2 && IsDBCSLeadByteEx(codePage, lead);
}

} // namespace

bool IsControlCode(unsigned code) {
    return code <= 0x1F || (code >= 0x7F && code <= 0x9F);
}

CTextGrid::CTextGrid(const CGridFormat& format, FontId fontId, unsigned firstCode, unsigned options,
                     int codePage)
    : CGrid(format), halfWidth(format.cellWidth / 2), baselineY(format.cellHeight * 7 / 11), fontId(fontId),
      firstCode(firstCode), options(options), codePage(codePage), colors{0, 0, 0, 0}, bottomInset(0),
      inset(0), hasFont(false) {}

void CTextGrid::AttachSets(FontId coverageFontId) {
    sets[Unassigned].Reset(TakeSlot(SetSlot::NotInNamesList));
    sets[Marks].Reset(TakeSlot(SetSlot::CombiningMarks));
    sets[RtlMarks].Reset(TakeSlot(SetSlot::CombiningRtl));
    for (int i = 0; i < 4; ++i)
        sets[Highlight + i].Reset(TakeSlot(SetSlot::Highlight1 + i));
    sets[VariationBases].Reset(TakeSlot(SetSlot::VariationBases));
    sets[AlternateBases].Reset(TakeSlot(SetSlot::AlternateGlyphBases));
    CBitSet* fontCoverage = nullptr;
    hasFont = GridFontCoverage(coverageFontId, fontCoverage);
    coverage.Reset(fontCoverage);
}

bool CTextGrid::IsRaw() const {
    return (options & GridOption::RawCells) != 0;
}

unsigned CTextGrid::CodeAtCell(int column, int row) const {
    const unsigned code = firstCode + static_cast<unsigned>(column * rows + row);
    if (IsUnicode() || IsRaw())
        return code;
    char bytes[2];
    int count = 0;
    if (HasLeadByte(codePage, firstCode))
        bytes[count++] = static_cast<char>(firstCode >> 8);
    bytes[count++] = static_cast<char>(code & 0xFF);
    wchar_t unit = 0;
    if (MultiByteToWideChar(codePage, MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS, bytes, count,
                            &unit, 1) != 1)
        return 0xFFFD;
    return unit;
}

bool CTextGrid::IsUnconvertible(unsigned code) const {
    return !IsUnicode() && !IsRaw() && code == 0xFFFD;
}

bool CTextGrid::Holds(HeldSet which, unsigned code) const {
    return sets[which].Get() && sets[which]->Contains(code);
}

bool CTextGrid::IsUnassigned(unsigned code) const {
    if ((options & GridOption::PrivateUseAssigned) && IsPrivateUse(code))
        return false;
    return Holds(Unassigned, code);
}

bool CTextGrid::IsCovered(unsigned code) const {
    if (!hasFont)
        return false;
    if (!coverage.Get())
        return true;
    return coverage->Contains(code <= g_AsciiQuoteLimit ? code + g_AsciiQuoteOffset : code);
}

bool CTextGrid::IsCellBlank(unsigned code) const {
    if (IsRaw())
        return false;
    bool blank = false;
    if (!IsUnicode()) {
        const wchar_t unit = static_cast<wchar_t>(code);
        char bytes[4];
        BOOL usedDefault = FALSE;
        const bool defaultAllowed = codePage != CP_UTF7 && codePage != CP_UTF8;
        blank = WideCharToMultiByte(codePage, WC_COMPOSITECHECK, &unit, 1, bytes, sizeof bytes, nullptr,
                                    defaultAllowed ? &usedDefault : nullptr) <= 0 ||
                usedDefault;
    }
    if ((options & GridOption::BlankUnassigned) && !blank)
        blank = IsUnassigned(code);
    if ((options & GridOption::BlankControls) && IsControlCode(code))
        blank = true;
    if ((options & GridOption::BlankMissingGlyphs) && !blank)
        blank = !IsCovered(code);
    return blank;
}

RECT CTextGrid::CellInnerRect(int column, int row) const {
    RECT inner = CellRect(column, row);
    inner.bottom -= bottomInset;
    InflateRect(&inner, -inset, -inset);
    return inner;
}

bool CTextGrid::GetCodeRange(unsigned& first, unsigned& last) const {
    first = kNoCodePoint;
    last = 0;
    bool any = false;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const unsigned code = CodeAtCell(column, row);
            if (IsCellBlank(code))
                continue;
            any = true;
            first = code < first ? code : first;
            last = code > last ? code : last;
        }
    return any;
}

bool CTextGrid::IsEmpty() const {
    unsigned first, last;
    return !GetCodeRange(first, last);
}

void CTextGrid::Draw(CDrawContext& context, const RECT& clip) {
    HDC dc = context.Handle();
    SetTextAlign(dc, TA_BASELINE | TA_CENTER);
    CGridFontSelection font(context, fontId);
    const int previousMode = SetBkMode(dc, TRANSPARENT);
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const RECT cell = CellRect(column, row);
            if (cell.right <= clip.left || cell.left >= clip.right || cell.bottom <= clip.top ||
                cell.top >= clip.bottom)
                continue;
            DrawCell(context, cell.left + halfWidth, cell.top + baselineY, column, row);
        }
    SetBkMode(dc, previousMode);
}

void CTextGrid::LocateCell(CCellLocation& out, POINT point) const {
    CPgElement::LocateCell(out, point);
    out.fontId = fontId;
}

unsigned CTextGrid::HighlightMask(unsigned code) const {
    unsigned mask = 0;
    for (int i = 0; i < 4; ++i)
        if (Holds(static_cast<HeldSet>(Highlight + i), code))
            mask |= 1u << i;
    return mask;
}

bool CTextGrid::IsCombiningMark(unsigned code) const {
    return Holds(Marks, code);
}

bool CTextGrid::IsRtlMark(unsigned code) const {
    return Holds(RtlMarks, code);
}

bool CTextGrid::IsVariationBase(unsigned code) const {
    return Holds(VariationBases, code);
}

bool CTextGrid::IsAlternateGlyphBase(unsigned code) const {
    return Holds(AlternateBases, code);
}

bool CTextGrid::IsWhollyUnassigned() const {
    if (!IsUnicode() || !sets[Unassigned].Get() || firstCode > kLastCodePoint)
        return false;
    unsigned last = firstCode + static_cast<unsigned>(columns * rows) - 1;
    last = last > kLastCodePoint ? kLastCodePoint : last;
    return sets[Unassigned]->FirstNonMember(firstCode, last) == kNoCodePoint;
}

CGlyphBox CTextGrid::PlaceGlyph(CDrawContext& context, unsigned code, int x, int y) const {
    CGlyphBox box(code, x, y);
    if (IsUnicode() && IsCombiningMark(code))
        box.Place(context, MarkFlags(IsRtlMark(code)), GetMarkLayoutClass(code));
    else
        box.MeasureBlackBox(context, TA_CENTER);
    return box;
}
