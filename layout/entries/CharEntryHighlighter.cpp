/*
 * Colours one entry by clipping. The constructor collects the colours of the sets that hold the
 * code, Draw divides the entry's rectangle by their number, and Apply, which the two subclasses
 * supply, handles the whole entry once for each part while the clip lets only that part through.
 * Draw refreshes the shared rectangle before the parts and the background use it.
 */
#include "layout/entries/CharEntryHighlighter.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetSlots.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "fonts/draw/DrawContext.h"
#include "layout/entries/CharEntry.h"
#include "layout/format/BookFormat.h"

namespace {

// All bits set, which no RGB value has, since RGB leaves the top byte zero; it marks a colour left
// to the default.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
constexpr COLORREF kWhite = RGB(255, 255, 255);

const COLORREF kDefaultText[4] = {RGB(0, 0, 0), RGB(0, 88, 176), RGB(80, 0, 64), RGB(0, 100, 0)};
const COLORREF kDefaultBack[4] = {RGB(255, 255, 145), RGB(200, 220, 255), RGB(255, 165, 230),
                                  RGB(190, 240, 185)};

} // namespace

// The interface thread may replace a set while a page is drawn: the set is asked under a reference
// of its own.
CCharEntryHighlighter::CCharEntryHighlighter(CCharEntry& entry, COLORREF defaultColor,
                                             const COLORREF* formatColors, const COLORREF* defaults)
    : entry(entry), rect(entry.Rect()), type(0), defaultColor(defaultColor), count(0), code(entry.Code()),
      colors() {
    for (int i = 0; i < 4; ++i) {
        CBitSet* slot = g_SetSlots.GetAt(SetSlot::Highlight1 + i);
        if (!slot)
            continue;
        slot->AddReference();
        CReleaseReference<CBitSet> set(slot);
        if (!set->Contains(code))
            continue;
        // type keeps the set's position while colors closes the gaps: with the first and third
        // sets holding the code, type is 5, count is 2 and colors[1] is the third set's colour.
        type |= 1u << i;
        colors[count++] = formatColors && formatColors[i] != kNoColor ? formatColors[i] : defaults[i];
    }
}

// Cuts away the strips of the entry around keep instead of intersecting with it, so this adds no
// clipping to what a line draws beyond the entry's rectangle. RestoreDC must undo the exclusions,
// or they would shut out the next part.
void CCharEntryHighlighter::ApplyInside(CDrawContext& context, const RECT& clip, COLORREF color,
                                        const RECT& keep) {
    HDC dc = context.Handle();
    const int saved = SaveDC(dc);
    if (keep.left > rect.left)
        ExcludeClipRect(dc, rect.left, rect.top, keep.left, rect.bottom);
    if (keep.right < rect.right)
        ExcludeClipRect(dc, keep.right, rect.top, rect.right, rect.bottom);
    if (keep.top > rect.top)
        ExcludeClipRect(dc, rect.left, rect.top, rect.right, keep.top);
    if (keep.bottom < rect.bottom)
        ExcludeClipRect(dc, rect.left, keep.bottom, rect.right, rect.bottom);
    Apply(context, clip, color);
    RestoreDC(dc, saved);
}

void CCharEntryHighlighter::ApplySplit(CDrawContext& context, const RECT& clip, const RECT& part,
                                       COLORREF first, COLORREF second) {
    // Both halves share this edge, so an odd width leaves no gap: 0 to 101 gives 0 to 50 and 50 to
    // 101.
    const int middle = part.left + (part.right - part.left) / 2;
    ApplyInside(context, clip, first, RECT{part.left, part.top, middle, part.bottom});
    ApplyInside(context, clip, second, RECT{middle, part.top, part.right, part.bottom});
}

void CCharEntryHighlighter::Draw(CDrawContext& context, const RECT& clip) {
    // Placing the lines may have changed the rectangle since construction.
    rect = entry.Rect();
    const int height = rect.bottom - rect.top;
    switch (count) {
    case 0:
        Apply(context, clip, defaultColor);
        break;
    case 1:
        Apply(context, clip, colors[0]);
        break;
    case 2:
        ApplySplit(context, clip, rect, colors[0], colors[1]);
        break;
    case 3: {
        const int lowerTop = rect.bottom - height / 3;
        ApplySplit(context, clip, RECT{rect.left, rect.top, rect.right, rect.top + MulDiv(2, height, 3)},
                   colors[0], colors[1]);
        ApplyInside(context, clip, colors[2], RECT{rect.left, lowerTop, rect.right, rect.bottom});
        break;
    }
    default: {
        const int middle = rect.top + height / 2;
        ApplySplit(context, clip, RECT{rect.left, rect.top, rect.right, middle}, colors[0], colors[1]);
        ApplySplit(context, clip, RECT{rect.left, middle, rect.right, rect.bottom}, colors[2], colors[3]);
        break;
    }
    }
}

CCharEntryHighlighterFg::CCharEntryHighlighterFg(CCharEntry& entry)
    : CCharEntryHighlighter(entry, RGB(0, 0, 0), entry.GetFormat() ? entry.GetFormat()->highlightFg : nullptr,
                            kDefaultText) {}

void CCharEntryHighlighterFg::Apply(CDrawContext& context, const RECT& clip, COLORREF color) {
    HDC dc = context.Handle();
    const COLORREF oldColor = SetTextColor(dc, color);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // The qualified call bypasses an override such as CCharEntryItemInList::Draw, which would make
    // new highlighters and recurse without end.
    entry.CCharEntry::Draw(context, clip);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

CCharEntryHighlighterBk::CCharEntryHighlighterBk(CCharEntry& entry)
    : CCharEntryHighlighter(entry, kWhite, entry.GetFormat() ? entry.GetFormat()->highlightBg : nullptr,
                            kDefaultBack) {}

void CCharEntryHighlighterBk::Apply(CDrawContext& context, const RECT&, COLORREF color) {
    // Masking with white changes nothing, so an entry in no set needs no background drawing.
    if (color == kWhite)
        return;
    HDC dc = context.Handle();
    DeleteGdiObject brush(CreateSolidBrush(color));
    DeleteGdiObject pen(CreatePen(PS_SOLID, 0, color));
    // Declared after the brush and the pen, the selections are destroyed first; a GDI object must
    // not be deleted while selected.
    CSelectObject brushSelection(dc, brush.Get());
    CSelectObject penSelection(dc, pen.Get());
    // R2_MASKPEN ands the colour with the pixels: white paper takes the colour, black marks stay
    // black.
    const int oldMix = SetROP2(dc, R2_MASKPEN);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetROP2(dc, oldMix);
}
