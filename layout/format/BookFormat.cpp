/*
 * Sets the format's values for the book style and keeps the layout and display flags in step when
 * the view flags change. The constructor initialises the members and then calls SetBookDefaults,
 * which resets only part of them; SetViewFlags applies the ISO rules and answers whether the
 * requested bits differed.
 */
#include "layout/format/BookFormat.h"
#include <initializer_list>

namespace {

constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

// The leading entries of a list of shorts.
void SetShorts(short* values, std::initializer_list<short> list) {
    // The array must hold at least as many shorts as the list; entries past the list keep their
    // values.
    for (short value : list)
        *values++ = value;
}

} // namespace

CBookFormat::CBookFormat()
    : viewFlags(0), layoutFlags(0), displayFlags(0), cellWidth(0), cellHeight(0), namelistColumns(0),
      gutterWidth(0), isoCodeColumnWidth(0), chartOffsetX(0), chartOffsetY(0), frameInsetX(0), frameInsetY(0),
      indents(), tabs(), lineSpacing(), subheadSpacing(0), maxLineHeight(0), startingPlane(0),
      startingPage(0), startingChapter(0), startingTable(0), codePage(0), highlightFg(), highlightBg(),
      useHighlight(), subheadColor(kNoColor), titleColor(kNoColor), blockHeadColor(kNoColor),
      footerColor(kNoColor), isoHeaderLeft(), isoHeaderRight(), reservedText(), reservedIsoText(),
      nonCharacterIsoText(), rowIsoText(), hexIsoText(), nameIsoText(), planeIsoText(), groupIsoText(),
      singleRowText(), multiRowText() {
    for (int i = 0; i < 4; ++i)
        highlightFg[i] = highlightBg[i] = kNoColor;
    SetBookDefaults();
}

void CBookFormat::SetBookDefaults() {
    // Both flag words are overwritten whole, while viewFlags, the colours and the texts keep what
    // they have.
    layoutFlags = 0xC0C0;
    displayFlags = 0;
    cellWidth = 633;
    cellHeight = 792;
    namelistColumns = 2;
    gutterWidth = 135;
    isoCodeColumnWidth = 504;
    chartOffsetX = chartOffsetY = 0;
    frameInsetX = frameInsetY = 90;
    SetShorts(indents, {115, 180, 360, 360});
    SetShorts(tabs, {120, 240, 360, 720});
    SetShorts(lineSpacing, {20, 15, -30});
    subheadSpacing = 90;
    maxLineHeight = 0;
    startingPlane = 0;
    startingPage = 1;
    startingChapter = 7;
    startingTable = 12;
    codePage = 1200;
    for (BYTE& use : useHighlight)
        use = 0;
}

// Gray control codes is the user's choice in every style, so the style rules leave it alone:
// otherwise it would be lost on each load and on every temporary switch out of ISO style.
bool CBookFormat::SetViewFlags(DWORD value, DWORD mask) {
    // Only the bits in mask are compared. A call that changes none leaves the format alone, except
    // that ISO style gets its table header flag back if layoutFlags lost it.
    if ((viewFlags & mask) == (value & mask)) {
        if (IsIsoStyle())
            layoutFlags |= LayoutFlag::IsoTableHeader;
        return false;
    }
    // Bits outside mask survive: flags 5, mask 6 and value 2 give 3, as far as ViewFlag::All
    // admits those bits.
    viewFlags = ((viewFlags & ~mask) | (value & mask)) & ViewFlag::All;
    // AllBlocksShown is derived from the other flags, so a value passed in for it is overwritten.
    bool allBlocksShown = !IsIndexView() || (viewFlags & ViewFlag::AllBlocks);
    viewFlags = allBlocksShown ? viewFlags | ViewFlag::AllBlocksShown : viewFlags & ~ViewFlag::AllBlocksShown;

    constexpr DWORD isoLayout = LayoutFlag::FrameColumns | LayoutFlag::IsoCodeColumnRule |
                                LayoutFlag::IsoHeadingRow | LayoutFlag::IsoTableHeader;
    constexpr DWORD isoDisplay = DisplayFlag::NoStems | DisplayFlag::IsoCells;
    if (IsIsoStyle()) {
        layoutFlags &= ~(LayoutFlag::ChapterInPageNumber | LayoutFlag::ColumnDividers |
                         LayoutFlag::LastDividerMatchesColumn);
        layoutFlags |= isoLayout;
        displayFlags = (displayFlags & ~DisplayFlag::Frames10) | isoDisplay;
    } else {
        // Leaving ISO style removes what it added but does not bring back the chapter number,
        // divider and Frames10 flags it cleared.
        layoutFlags &= ~isoLayout;
        displayFlags &= ~isoDisplay;
    }
    return true;
}
