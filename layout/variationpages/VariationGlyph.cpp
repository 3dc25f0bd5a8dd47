#include "layout/variationpages/VariationGlyph.h"
#include "chardata/names/GeneratedNames.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/Font.h"
#include "layout/elements/Locate.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/grids/CharGrid.h"
#include "layout/grids/GridOptions.h"
#include <algorithm>
#include <new>
#include <optional>

namespace {

constexpr unsigned kCellOptions =
    GridOption::HatchUnassigned | GridOption::BlankMissingGlyphs | GridOption::NoHighlightColours;
constexpr unsigned short kLabelFlags = 30; // baseline, centred
// The bottom of a label's placing rectangle: a line with an empty rectangle at the top of the
// page would not lay itself out.
constexpr int kLabelRoom = 0x10000;

} // namespace

CVariationGlyph::CVariationGlyph(const RECT& r, CBookFormat* format, unsigned code, FontId fontId,
                                 wchar_t* label)
    : format(format), code(code), fontId(fontId) {
    rect = r;
    if (label) {
        child = new (std::nothrow) CTextLabel(nullptr, label, r, FixedFont::UnihanInfo, kLabelFlags);
        if (!child)
            delete[] label;
    }
}

void CVariationGlyph::AddLabelFirst(CPageElem* label) {
    AddChildFirst(label);
    laidOut = false;
}

void CVariationGlyph::SetRect(const RECT& r) {
    rect = r;
    laidOut = false;
}

void CVariationGlyph::Offset(int dx, int dy) {
    OffsetRect(&rect, dx, dy);
    for (CPageElem* label = child; label; label = label->GetNext())
        label->Offset(dx, dy);
}

RECT CVariationGlyph::CellRect() const {
    const int left = (rect.left + rect.right - kCellWidth) / 2;
    return RECT{left, rect.top, left + kCellWidth, rect.top + kCellHeight};
}

void CVariationGlyph::MakeGrid(std::optional<CCharGrid>& grid) {
    unsigned shown = code;
    FontId font = fontId;
    unsigned options = kCellOptions;
    GetGlyph(shown, font, options);
    const RECT cell = CellRect();
    grid.emplace(CGridFormat{kCellWidth, kCellHeight, cell.left, cell.top, 1, 1}, font, shown, options);
    grid->AttachSets(font);
}

// A glyph taller than its cell pushes the labels down, within half and twice the cell's height.
void CVariationGlyph::EnsureLaidOut(CDrawContext& context) {
    if (laidOut)
        return;
    laidOut = true;
    if (!child) {
        rect.bottom = rect.top + kCellHeight + kLabelGap;
        heightToFirstLabel = 0;
        return;
    }
    std::optional<CCharGrid> grid;
    MakeGrid(grid);
    RECT glyph;
    grid->GetGlyphBounds(context, glyph);
    const int glyphHeight = std::clamp<int>(glyph.bottom - rect.top, kCellHeight / 2, 2 * kCellHeight);
    int top = rect.top + glyphHeight + kLabelGap;
    int bottom = top;
    for (CPageElem* label = child; label; label = label->GetNext()) {
        label->SetRect(RECT{rect.left, top, rect.right, top + kLabelRoom});
        RECT bounds;
        label->GetBounds(context, bounds);
        if (label == child)
            heightToFirstLabel = kLabelGap + static_cast<int>(bounds.bottom - bounds.top) + glyphHeight;
        bottom = bounds.bottom;
        top = bottom + kLineGap;
    }
    rect.bottom = bottom;
}

// A label left under the cell would part the cell from the labels below it.
int CVariationGlyph::PlaceFirstLabelBeside(CDrawContext& context, int left, int right) {
    EnsureLaidOut(context);
    CPageElem* first = child;
    if (!first)
        return rect.top;
    RECT stacked;
    first->GetBounds(context, stacked);
    first->SetRect(RECT{left, rect.top, right, rect.top + kLabelRoom});
    RECT beside;
    first->GetBounds(context, beside);
    const int height = beside.bottom - beside.top;
    if (height < kCellHeight)
        first->Offset(0, (kCellHeight - height) / 4);
    first->GetBounds(context, beside);
    const int rise = stacked.bottom + kLineGap - stacked.top;
    rect.bottom = first->GetNext() ? rect.bottom - rise : stacked.top;
    for (CPageElem* label = first->GetNext(); label; label = label->GetNext())
        label->Offset(0, -rise);
    return beside.bottom;
}

void CVariationGlyph::GetBounds(CDrawContext& context, RECT& out) {
    EnsureLaidOut(context);
    out = rect;
    for (CPageElem* label = child; label; label = label->GetNext()) {
        RECT bounds;
        label->GetBounds(context, bounds);
        UnionRect(&out, &out, &bounds);
    }
}

int CVariationGlyph::GetBaseline(CDrawContext& context, RECT& out) {
    GetBounds(context, out);
    return child ? heightToFirstLabel : static_cast<int>(out.bottom - out.top);
}

// Without a font of its own, or one that lacks the code, the cell shows a stand-in that says so:
// the geta mark for a compatibility ideograph, a shade for anything else.
void CVariationGlyph::GetGlyph(unsigned& shown, FontId& font, unsigned& cellOptions) {
    if (!format->BlanksMissingGlyphs())
        cellOptions &= ~GridOption::BlankMissingGlyphs;
    shown = code;
    font = fontId;
    if (fontId != kDefaultFontId) {
        CFont* drawn = CFontTable::GetInstance()->GetFont(fontId);
        if (drawn && drawn->Covers(code))
            return;
    }
    shown = IsCjkCompatibilityIdeograph(code) ? 0x3013 : 0x2591;
    font = FixedFont::ChartFont;
}

void CVariationGlyph::Draw(CDrawContext& context, const RECT& clip) {
    EnsureLaidOut(context);
    std::optional<CCharGrid> grid;
    MakeGrid(grid);
    grid->Draw(context, clip);
    CPageElem::Draw(context, clip);
}

CLocate* CVariationGlyph::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    return new (std::nothrow) CLocate(this, code, rect);
}
