/*
 * Stacks the shading, rule, glyph and code layers of a chart block over one shared cell geometry,
 * and builds two kinds of block on top of them. The constructor gives the glyph and shading layers
 * the same glyph point and the code layer a lower baseline; drawing then runs layer by layer,
 * later layers over earlier ones. Questions about codes and cells go to the character layer. The
 * framed block adds heading grids outside the cells, a frame and a caption, and turns headings and
 * caption grey when the character layer reports the block wholly unassigned.
 */
#include "layout/grids/CharBlock.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/PenGuard.h"
#include "layout/grids/GridFonts.h"
#include <new>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kUnassignedGrey = RGB(192, 192, 192);
constexpr int kFrameTwips = 30;
// Inside a cell: the glyphs' inset and the part of the cell kept for the code under them.
constexpr int kGlyphInset = 20;

// The hex digits that write every code of a plane range: 4 in the BMP, 5 up to plane 15, else 6.
int CodeDigits(unsigned code) {
    return code < 0x10000 ? 4 : code <= 0xFFFFF ? 5 : 6;
}

} // namespace

CCharBlock::CCharBlock(const ChartBlockRecord& record, unsigned firstCode)
    : CGrid(record.format), CCodeGrid(CodeDigits(firstCode), record.format, record.labelFontId, firstCode,
                                      record.options, record.codePage),
      CCharGrid(record.format, record.glyphFontId, firstCode, record.options, record.codePage),
      CShadeGrid(record.format, record.glyphFontId, firstCode, record.options, record.codePage),
      CLineGrid(record.format, PS_SOLID, 1, kBlack) {
    AttachSets(0);
    // A cell 440 high puts the glyph baseline at 280 and the code baseline, set below, at 418; the
    // glyphs' bottom inset is 73. MulDiv rounds to the nearest unit, while the plain divisions
    // truncate.
    const int glyphBaseline = MulDiv(cellHeight, 14, 22);
    // Each text layer has its own CTextGrid part with its own metrics, so the block is first cast
    // to the layer; a direct conversion to CTextGrid would be ambiguous.
    CTextGrid* const glyphLayers[2] = {static_cast<CCharGrid*>(this), static_cast<CShadeGrid*>(this)};
    for (CTextGrid* layer : glyphLayers) {
        layer->halfWidth = cellWidth / 2;
        layer->baselineY = glyphBaseline;
        layer->bottomInset = cellHeight / 6;
        layer->inset = kGlyphInset;
    }
    CCodeGrid::halfWidth = cellWidth / 2;
    CCodeGrid::baselineY = MulDiv(cellHeight, 19, 20);
}

void CCharBlock::AttachSets(FontId coverageFontId) {
    CCharGrid::AttachSets(coverageFontId);
    CShadeGrid::AttachSets(coverageFontId);
    CCodeGrid::AttachSets(coverageFontId);
}

void CCharBlock::Draw(CDrawContext& context, const RECT& clip) {
    // The shading goes first because anything drawn before it could be covered by its fill.
    CShadeGrid::Draw(context, clip);
    CLineGrid::Draw(context, clip);
    CCharGrid::Draw(context, clip);
    CCodeGrid::Draw(context, clip);
}

void CCharBlock::GetExtent(CDrawContext& context, RECT& out, bool glyphBounds) {
    if (glyphBounds)
        GetGlyphBounds(context, out);
    else
        CGrid::GetExtent(context, out, false);
}

void CCharBlock::LocateCell(CCellLocation& out, POINT point) const {
    int column, row;
    // Outside the grid the base class fills in the answer, so out does not depend on the column
    // and row, which CellAt may have left unset.
    if (!CellAt(point, column, row)) {
        CPgElement::LocateCell(out, point);
        return;
    }
    out.code = CCharGrid::CodeAtCell(column, row);
    out.fontId = CCharGrid::fontId;
    out.cell = CellRect(column, row);
}

// Compares cell by cell, so the cost grows with the size of the grid. When no cell shows the code,
// out is left untouched.
bool CCharBlock::FindCodeRect(RECT& out, unsigned code) const {
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            if (CCharGrid::CodeAtCell(column, row) == code) {
                out = CellRect(column, row);
                return true;
            }
    return false;
}

bool CCharBlock::GetCodeRange(unsigned& first, unsigned& last) const {
    return CCharGrid::GetCodeRange(first, last);
}

bool CCharBlock::IsEmpty() const {
    return CCharGrid::IsEmpty();
}

void CCharBlock::DrawCaption(CDrawContext& context, const wchar_t* caption, FontId captionFontId) {
    HDC dc = context.Handle();
    CGridFontSelection font(context, captionFontId);
    // DrawTextW lays the text out from the rectangle's top whatever the alignment says; with
    // TA_BASELINE it would place the first line's baseline at the top.
    const UINT align = SetTextAlign(dc, TA_TOP | TA_LEFT);
    // An opaque background would wipe out the frame and headings the caption's room overlaps.
    const int mode = SetBkMode(dc, TRANSPARENT);
    // With cells 480 high the room starts 456 above the grid (120 - 576) and ends at its top edge.
    // DT_NOCLIP lets a longer caption run on below that edge instead of being cut, and DT_NOPREFIX
    // prints an ampersand as itself.
    RECT room = {originX + cellWidth / 12, originY + cellHeight * 2 / 8 - cellHeight * 6 / 5,
                 originX + columns * cellWidth - cellWidth / 12, originY};
    DrawTextW(dc, caption, -1, &room, DT_NOPREFIX | DT_NOCLIP | DT_WORDBREAK);
    SetBkMode(dc, mode);
    SetTextAlign(dc, align);
}

// As the most derived class this one must build the virtual CGrid base itself; the CGrid
// initializer in CCharBlock's constructor is skipped here.
CBareBlock::CBareBlock(const ChartBlockRecord& record, unsigned firstCode, const wchar_t* caption)
    : CGrid(record.format), CCharBlock(record, firstCode), caption(caption), blockOptions(record.options),
      captionFontId(record.captionFontId) {}

void CBareBlock::Draw(CDrawContext& context, const RECT& clip) {
    // The layers are called directly because CCharBlock::Draw would add the shading and the rules.
    CCharGrid::Draw(context, clip);
    CCodeGrid::Draw(context, clip);
    if (!caption.IsEmpty())
        DrawCaption(context, caption.Chars(), captionFontId);
}

CFramedBlock::CFramedBlock(unsigned firstCode, const ChartBlockRecord& record, const wchar_t* caption)
    : CGrid(record.format), CCharBlock(record, firstCode), caption(caption), blockOptions(record.options),
      captionFontId(record.captionFontId) {
    CGridFormat headings = record.format;
    // The heading row starts eight tenths of a cell above the grid, so its lower part reaches over
    // the first row of cells.
    headings.originY -= record.format.cellHeight * 8 / 10;
    headings.rows = 1;
    const unsigned headingOptions = GridOption::RawCells | (record.options & GridOption::ProposalCodes);
    // Dropping the last hex digit turns first code 0x0600 into 0x060, shown with three digits. A
    // failed allocation leaves a null pointer, which Draw tests before use.
    columnHeadings.reset(new (std::nothrow) CCodeGrid(CodeDigits(firstCode) - 1, headings,
                                                      record.headerFontId, firstCode >> 4, headingOptions));
    if (!record.rowHeadings)
        return;
    CGridFormat rowFormat = record.format;
    rowFormat.originX -= record.format.cellWidth * 3 / 4;
    rowFormat.columns = 1;
    // Labels start at 0 and show one hex digit; the mask in CellLabel makes a seventeenth row
    // start again at 0.
    rowHeadings.reset(new (std::nothrow)
                          CCodeGrid(1, rowFormat, record.headerFontId, 0, GridOption::RawCells));
}

int CFramedBlock::FrameRise() const {
    // The caption bit is tested first, so FrameDoesNotRise has no effect on a block with a
    // caption. Cells 480 high give a rise of 600 with a caption and 180 without.
    if (blockOptions & GridOption::HasCaption)
        return cellHeight * 10 / 8;
    return blockOptions & GridOption::FrameDoesNotRise ? 0 : cellHeight * 3 / 8;
}

void CFramedBlock::Draw(CDrawContext& context, const RECT& clip) {
    const bool unassigned = CCharGrid::IsWhollyUnassigned();
    if (columnHeadings) {
        // Set again on each drawing, so the headings follow the current answer of the character
        // layer.
        columnHeadings->colors[0] = unassigned ? kUnassignedGrey : kBlack;
        columnHeadings->Draw(context, clip);
    }
    CCharBlock::Draw(context, clip);
    if (rowHeadings)
        rowHeadings->Draw(context, clip);
    DrawFrame(context);
    // The option bit and a non-empty text are both needed; the bit alone still raises the frame.
    if (!(blockOptions & GridOption::HasCaption) || caption.IsEmpty())
        return;
    HDC dc = context.Handle();
    // DrawCaption uses the text colour current on the DC, so the colour is set around the call and
    // then put back.
    const COLORREF previous = SetTextColor(dc, unassigned ? kUnassignedGrey : kBlack);
    DrawCaption(context, caption.Chars(), captionFontId);
    SetTextColor(dc, previous);
}

void CFramedBlock::DrawFrame(CDrawContext& context) {
    HDC dc = context.Handle();
    CPenGuard pen(-kFrameTwips, context, kBlack);
    const int x = originX, y = originY, width = columns * cellWidth, height = rows * cellHeight;
    const int rise = FrameRise();
    if (!(blockOptions & GridOption::NoLeftFrameSide)) {
        MoveToEx(dc, x, y - rise, nullptr);
        LineTo(dc, x, y + height);
    }
    if (!(blockOptions & GridOption::NoRightFrameSide)) {
        MoveToEx(dc, x + width, y - rise, nullptr);
        LineTo(dc, x + width, y + height);
    }
    // The top rule lies on the grid's upper edge, not at the raised ends of the sides, so the part
    // above stays open. Top and bottom are drawn whatever the side options say.
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + width, y);
    MoveToEx(dc, x, y + height, nullptr);
    LineTo(dc, x + width, y + height);
}
