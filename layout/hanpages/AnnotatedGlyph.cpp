#include "layout/hanpages/AnnotatedGlyph.h"
#include "layout/elements/Locate.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/grids/CharGrid.h"
#include "layout/grids/GridOptions.h"
#include <algorithm>
#include <cwchar>
#include <new>

namespace {

constexpr unsigned kGlyphCellFlags =
    GridOption::NoHighlightColours | GridOption::BlankMissingGlyphs | GridOption::HatchUnassigned;
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

} // namespace

CAnnotatedGlyph::CAnnotatedGlyph(const RECT& r, CPageElem* next, CBookFormat* format, unsigned code,
                                 int cellWidth, int cellHeight, bool measuring)
    : format(format), code(code), labels(nullptr), cellWidth(cellWidth), cellHeight(cellHeight),
      firstBaseline(0), measuring(measuring), laidOut(false) {
    rect = r;
    SetNext(next);
}

// Once laid out the labels are the children, which the base would delete a second time.
CAnnotatedGlyph::~CAnnotatedGlyph() {
    child = nullptr;
    delete labels;
}

void CAnnotatedGlyph::AddLabel(wchar_t* text, unsigned short flags) {
    if (!text || !text[0]) {
        delete[] text;
        return;
    }
    CTextLabel* label = new (std::nothrow) CTextLabel(nullptr, text, rect, GetLabelFont(), flags);
    if (!label) {
        delete[] text;
        return;
    }
    if (!labels)
        labels = label;
    else {
        CPageElem* last = labels;
        while (last->GetNext())
            last = last->GetNext();
        last->SetNext(label);
    }
    laidOut = false;
}

wchar_t* CAnnotatedGlyph::GetLabelText() {
    const wchar_t* text = labels ? labels->Text() : L"";
    const size_t length = wcslen(text);
    wchar_t* copy = new (std::nothrow) wchar_t[length + 1];
    if (copy)
        std::copy(text, text + length + 1, copy);
    return copy;
}

void CAnnotatedGlyph::GetGlyph(unsigned& drawn, FontId& fontId, unsigned&) {
    drawn = code;
    fontId = GetFontId();
}

void CAnnotatedGlyph::SetCellSize(int width, int height) {
    cellWidth = width;
    cellHeight = height;
    laidOut = false;
}

void CAnnotatedGlyph::GetCellSize(int& width, int& height) {
    width = cellWidth;
    height = cellHeight;
}

bool CAnnotatedGlyph::IsWrapped() {
    return labels && labels->IsWrapped();
}

CAnnotatedGlyph::GlyphCellSpec CAnnotatedGlyph::GetGlyphCellSpec() {
    GlyphCellSpec spec = {
        {cellWidth, cellHeight, rect.left + (rect.right - rect.left - cellWidth) / 2, rect.top, 1, 1},
        kDefaultFontId,
        code,
        kGlyphCellFlags};
    GetGlyph(spec.drawn, spec.fontId, spec.flags);
    return spec;
}

int CAnnotatedGlyph::GlyphHeight(CDrawContext& context) {
    if (!measuring || IsAbsent())
        return cellHeight;
    const GlyphCellSpec spec = GetGlyphCellSpec();
    CCharGrid grid(spec.geometry, spec.fontId, spec.drawn, spec.flags);
    RECT bounds;
    grid.GetGlyphBounds(context, bounds);
    return std::clamp(static_cast<int>(bounds.bottom - rect.top), cellHeight / 2, 2 * cellHeight);
}

void CAnnotatedGlyph::LayOut(CDrawContext& context) {
    if (laidOut)
        return;
    laidOut = true;
    child = nullptr;
    if (!labels) {
        rect.bottom = rect.top + cellHeight + GetLabelGap();
        firstBaseline = 0;
        return;
    }
    const int glyphHeight = GlyphHeight(context);
    int top = rect.top + glyphHeight + GetLabelGap();
    bool first = true;
    for (CPageElem* label = labels; label; label = label->GetNext()) {
        label->SetRect(RECT{rect.left, top, rect.right, top});
        RECT bounds;
        const int labelBaseline = label->GetBaseline(context, bounds);
        // The first line's baseline, not the label's bottom: a label that wraps must not lift its
        // glyph above the others of its row.
        if (first)
            firstBaseline = bounds.top - rect.top + labelBaseline;
        first = false;
        rect.bottom = bounds.bottom;
        top = bounds.bottom + GetLineGap();
    }
    child = labels;
}

void CAnnotatedGlyph::Draw(CDrawContext& context, const RECT& clip) {
    LayOut(context);
    if (!IsAbsent()) {
        const GlyphCellSpec spec = GetGlyphCellSpec();
        CCharGrid grid(spec.geometry, spec.fontId, spec.drawn, spec.flags);
        for (int i = 0; i < 4; ++i)
            if (format && format->highlightFg[i] != kNoColor)
                grid.colors[i] = format->highlightFg[i];
        grid.AttachSets(spec.fontId);
        grid.Draw(context, clip);
    }
    CPageElem::Draw(context, clip);
}

void CAnnotatedGlyph::GetBounds(CDrawContext& context, RECT& out) {
    LayOut(context);
    out = rect;
}

int CAnnotatedGlyph::GetBaseline(CDrawContext& context, RECT& out) {
    LayOut(context);
    out = rect;
    return firstBaseline;
}

void CAnnotatedGlyph::SetRect(const RECT& r) {
    rect = r;
    child = nullptr;
    laidOut = false;
}

CLocate* CAnnotatedGlyph::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    return new (std::nothrow) CLocate(this, code, rect);
}
