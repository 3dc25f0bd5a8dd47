/*
 * Builds and draws the code labels of a chart. The constructor turns the digit count and the
 * options into a printf pattern once; CellLabel then picks and masks the code of a cell, and
 * FormatLabel prints it and shifts the digits to their glyphs. The mask and the pattern must
 * agree, since the width in the pattern is only a minimum.
 */
#include "layout/grids/CodeGrid.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/TextFunctions.h"
#include "fonts/draw/DrawContext.h"
#include "layout/grids/GridFonts.h"
#include <cstdio>

namespace {

constexpr int kProposalDigitsShown = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);

} // namespace

CCodeGrid::CCodeGrid(int digits, const CGridFormat& format, FontId fontId, unsigned firstCode,
                     unsigned options, int codePage)
    : CGrid(format), CTextGrid(format, fontId, firstCode, options, codePage), digits(digits), pattern{} {
    colors[0] = RGB(0, 0, 0);
    int at = 0;
    if (options & GridOption::ProposalCodes) {
        // Five digits with two shown give the pattern xxx%02X, so 0x1F600 is labelled xxx00. The
        // member is counted down, not the parameter of the same name.
        const int shown = IsOneRowLabelFont() ? 1 : kProposalDigitsShown;
        for (; this->digits > shown; --this->digits)
            pattern[at++] = L'x';
    }
    if (options & GridOption::DecimalCodes) {
        CopyTextN(pattern + at, L"%3d ", 4);
        this->digits = 4;
    } else {
        pattern[at++] = L'%';
        pattern[at++] = L'0';
        pattern[at++] = static_cast<wchar_t>(L'0' + this->digits);
        pattern[at++] = L'X';
    }
}

bool CCodeGrid::IsOneRowLabelFont() const {
    return rows == 1 && fontId == FixedFont::RowColumnLabel;
}

int CCodeGrid::FormatLabel(unsigned code, wchar_t* out) const {
    int length = _snwprintf(out, kLabelCapacity, pattern, code);
    // On truncation _snwprintf returns a negative value, and at exactly ten units it writes no
    // terminator; both cases end with length 10 and the NUL in the eleventh unit.
    length = length < 0 || length > kLabelCapacity ? kLabelCapacity : length;
    out[length] = 0;
    if (g_HexDigitGlyphBase)
        for (int i = 0; i < length; ++i)
            if (IsUpperHexDigit(out[i]))
                out[i] = static_cast<wchar_t>(out[i] + g_HexDigitGlyphBase);
    return length;
}

int CCodeGrid::CellLabel(int column, int row, wchar_t* out) const {
    unsigned code = CodeAtCell(column, row);
    *out = 0;
    if ((IsRaw() || !IsNoncharacter(code)) && IsCellBlank(code))
        return 0;
    // Such a grid holds codes without their last digit: 0xE02 becomes 0xE020, and the mask below
    // leaves 0x20.
    if ((options & GridOption::ProposalCodes) && IsOneRowLabelFont())
        code *= 16;
    // Four digits give the mask 0xFFFF. From eight digits on the shift would reach the width of
    // unsigned, which is undefined, so all bits are kept.
    const unsigned mask = options & (GridOption::ProposalCodes | GridOption::DecimalCodes)
                              ? 0xFFu
                              : (digits >= 8 ? ~0u : (1u << (4 * digits)) - 1);
    return FormatLabel(code & mask, out);
}

void CCodeGrid::DrawCell(CDrawContext& context, int x, int y, int column, int row) {
    wchar_t label[kLabelCapacity + 1];
    const int length = CellLabel(column, row, label);
    if (!length)
        return;
    HDC dc = context.Handle();
    const bool noncharacter = !IsRaw() && IsNoncharacter(CodeAtCell(column, row));
    // White stands out on the black cell of a noncharacter; other labels use the grid's first
    // colour.
    const COLORREF previous = SetTextColor(dc, noncharacter ? kWhite : colors[0]);
    DrawCentredText(context, x, y, label, length);
    SetTextColor(dc, previous);
}

void CCodeGrid::LocateCell(CCellLocation& out, POINT point) const {
    CPgElement::LocateCell(out, point);
}
