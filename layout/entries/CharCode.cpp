/*
 * Builds the code line at the head of a character entry: hex digits drawn by the text line, a hit
 * area of fixed width, and in the book style a glyph cell to the right of the digits. The cell
 * takes its height from the measured digits and its top from their first baseline, so measuring
 * must precede placing. Draw sees to that by calling GetBounds itself while the cell height is
 * still 0.
 */
#include "layout/entries/CharCode.h"
#include "chardata/names/GeneratedNames.h"
#include "core/base/GlyphSettings.h"
#include "layout/elements/Locate.h"
#include "layout/format/BookFormat.h"
#include "layout/grids/CharGrid.h"
#include "layout/grids/GridOptions.h"
#include <new>

namespace {

// Glyphs the font lacks and unassigned code points stay blank; the entry's highlighters colour it.
constexpr unsigned kGlyphCellOptions =
    GridOption::HatchUnassigned | GridOption::BlankMissingGlyphs | GridOption::NoHighlightColours;

// The glyph cell's offset from the line's left edge: supplementary codes have wider digits.
int GlyphOffset(const CBookFormat& format, unsigned code) {
    // The steps add up: a code of 0x10FFFF passes both tests and lands at tabs[0] + 200, one of
    // 0x1F600 at tabs[0] + 80.
    int offset = format.tabs[0];
    if (code > 0xFFFF)
        offset += 80;
    if (code >= 0x100000)
        offset += 120;
    return offset;
}

} // namespace

CCharCode::CCharCode(CPageElem* next, const wchar_t* digits, int length, const RECT& r, FontId fontId,
                     int hitWidth, unsigned code)
    : CTextLine(next, digits, length, r, fontId, LineAlign::Baseline, 0, 0, 0, 0), hitWidth(hitWidth),
      code(code) {}

RECT CCharCode::HitRect() const {
    RECT r = rect;
    if (r.right < r.left + hitWidth)
        r.right = r.left + hitWidth;
    return r;
}

void CCharCode::GetBounds(CDrawContext& context, RECT& out) {
    CTextLine::GetBounds(context, out);
    // The fixed width replaces the measured one, so what follows starts in the same column however
    // many digits the code has.
    out.right = out.left + hitWidth;
}

CLocate* CCharCode::HitTest(POINT point) {
    RECT area = HitRect();
    if (!PtInRect(&area, point))
        return nullptr;
    return new (std::nothrow) CLocate(this, code, area);
}

bool CCharCode::FindCodeRect(RECT& out, unsigned wanted) {
    if (wanted != code)
        return false;
    out = HitRect();
    return true;
}

CUniChar::CUniChar(CPageElem* next, const wchar_t* digits, int length, const RECT& r, unsigned code,
                   bool reserved, CBookFormat* format)
    : CCharCode(next, digits, length, r, FixedFont::CodeInList, format->tabs[2], code), halfWidth(0),
      cellHeight(0), reserved(reserved), format(format) {}

void CUniChar::GetBounds(CDrawContext& context, RECT& out) {
    // CTextLine's version is called directly because CCharCode's would already have overwritten
    // the digits' measured right edge.
    CTextLine::GetBounds(context, out);
    if (cellHeight == 0) {
        // Digits 440 twips high give 2 * 360 = 720.
        cellHeight = 2 * MulDiv(out.bottom - out.top, 36, 44);
        halfWidth = (out.right - out.left) / 2;
    }
    out.right = out.left + format->tabs[2];
}

unsigned CUniChar::ShownCode() const {
    // A noncharacter keeps its own glyph even when the entry is also reserved.
    if (IsNoncharacter(code))
        return g_NotACharGlyph;
    return reserved ? g_ReservedGlyph : code;
}

RECT CUniChar::GlyphCell() {
    const int offset = GlyphOffset(*format, code);
    RECT cell;
    cell.left = rect.left + offset;
    cell.right = rect.left + format->tabs[2];
    // Puts the baseline 28/44 of the way down the cell: at a height of 720 the top lies 458 twips
    // above it.
    cell.top = rect.top + GetFirstBaseline() - cellHeight * 28 / 44;
    cell.bottom = cell.top + cellHeight;
    return cell;
}

void CUniChar::Draw(CDrawContext& context, const RECT& clip) {
    CTextLine::Draw(context, clip);
    if (!Segments())
        return;
    if (cellHeight == 0) {
        RECT bounds;
        GetBounds(context, bounds);
    }
    const RECT cell = GlyphCell();
    CCharGrid grid(CGridFormat{cell.right - cell.left, cell.bottom - cell.top, cell.left, cell.top, 1, 1},
                   FixedFont::NamelistFont, ShownCode(), kGlyphCellOptions, kUnicodeCodePage);
    grid.AttachSets(FixedFont::NamelistFont);
    grid.Draw(context, clip);
}
