/*
 * Flows names-list items into one column, from a cursor down to the bottom of the rectangle, and
 * hands back the cursor where the next column resumes. Fill loops over item types: virtual hooks
 * build and filter the entries, and AddToColumn links an accepted element and moves fillArea.top
 * down. Headings stay provisional until an entry, side bar or cross reference closes their group;
 * if the closer does not fit, DropGroup unwinds to the last closed state. BeginFill resets that
 * state, so it must run before the first AddToColumn. The framed variant builds its frame as
 * children at construction, and filling appends behind them.
 */
#include "layout/tables/Column.h"
#include "chardata/names/Item.h"
#include "core/sets/SetSlots.h"
#include "layout/elements/TextLabel.h"
#include "layout/entries/CharEntryItem.h"
#include "layout/format/BookFormat.h"
#include "layout/tables/Rule.h"
#include "layout/tables/SideBar.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <new>

namespace {

constexpr unsigned short kLineFlags = LineAlign::Baseline;
constexpr unsigned short kHeadingFlags = 30; // baseline, centred
constexpr int kSideBarGap = 60;              // between two side bars of one column
constexpr int kFramedInsetX = 90;
constexpr int kFramedInsetY = 90;
// The heading labels run from 50 to 253 below the box's top, inside this row of 270.
constexpr int kIsoHeadingRow = 270;
constexpr int kIsoHeadingTop = 50;
constexpr int kIsoHeadingBottom = 253;
constexpr int kFrameWidth = 4; // one point

// A new heading of an ISO column: the string-table text, or the format's own.
CPageElem* NewIsoHeading(const CBookFormat& format, const RECT& r, CPageElem* next, unsigned stringId,
                         const wchar_t* text) {
    if (format.UsesDefaultSettingsForAll())
        return new (std::nothrow)
            CTextLabelFromIDS(FixedFont::IsoTableHeader, r, next, stringId, kHeadingFlags);
    CTextLabel* label = new (std::nothrow) CTextLabelFromStringAndInts(r, next, text, {}, kHeadingFlags);
    if (label)
        label->SetStyle(FixedFont::IsoTableHeader, kHeadingFlags, 0, 0, 0, 0);
    return label;
}

} // namespace

CColumn::CColumn(CPageElem* next, const RECT& r, CBookFormat* format)
    : fillArea(), format(format), extraSpacing(0) {
    SetNext(next);
    rect = r;
    format->GetBodyRectOnPaper(body);
}

void CColumn::GetBounds(CDrawContext&, RECT& out) {
    out = rect;
}

bool CColumn::IsEmpty() {
    // A framed column has children before any filling, so the fill position is tested too. Side
    // bars do not move it, so a column holding nothing else counts as empty.
    return !child || fillArea.top <= rect.top;
}

CItem* CColumn::Fill(CDrawContext&, unsigned&, unsigned&, CItem* cursor) {
    return cursor;
}

CTableColumn::CTableColumn(CPageElem* next, const RECT& r, CBookFormat* format) : CColumn(next, r, format) {}

int CTableColumn::GetSpacingBefore(const CItem* item, bool crossReference) {
    const CItem* following = item->next;
    if (!following || following->type == ItemType::BareCrossRef)
        return 0;
    // Half the subhead spacing below a cross reference, a quarter below a notice: with 40 that is
    // 20 or 10, plus lineSpacing[1] when an entry follows.
    int spacing = format->subheadSpacing / (crossReference ? 2 : 4);
    if (following->type == ItemType::CharCode)
        spacing += format->lineSpacing[1];
    return spacing;
}

CCharEntry* CTableColumn::CreateEntry(CItem*& cursor, unsigned& code) {
    CItem* item = cursor;
    CCharEntry* entry = new (std::nothrow) CCharEntryItemInList(code, item, cursor, fillArea, format);
    // Without an entry the cursor still moves on by one item, otherwise Fill would meet the same
    // item forever.
    if (!entry)
        cursor = item->next;
    return entry;
}

bool CTableColumn::IsHiddenEntry(CCharEntry& entry) {
    return entry.IsReservedName() && (format->viewFlags & ViewFlag::ProposalStyle);
}

bool CTableColumn::SkipHeaderNode(CItem*& cursor, bool flag) {
    if (flag)
        cursor = cursor->next;
    return flag;
}

bool CTableColumn::AcceptNode(CItem*, bool flag) {
    return flag;
}

void CTableColumn::DropGroup() {
    // With no closed element and no frame the whole chain goes. A frame's last child serves as
    // closedTail, so the frame survives.
    if (closedTail)
        closedTail->SetNext(nullptr);
    else {
        delete child;
        child = nullptr;
    }
    tail = closedTail;
    contentBottom = closedBottom;
    fillArea.top = closedFillTop;
}

bool CTableColumn::AddToColumn(CDrawContext& context, CPageElem* element, int spacing, bool closesGroup) {
    RECT bounds;
    element->GetBounds(context, bounds);
    // Until a group has closed, elements are taken even when they overflow. An entry taller than
    // the column is thus placed once instead of being passed from column to column without end.
    if (closedCount > 0 && bounds.bottom > fillArea.bottom) {
        delete element;
        DropGroup();
        return false;
    }
    if (tail)
        tail->SetNext(element);
    else
        child = element;
    tail = element;
    contentBottom = std::max(contentBottom, static_cast<int>(bounds.bottom));
    // Clamped so that the fill area never turns inside out: with the bottom at 1000, an element
    // ending at 990 and spacing 20 give 1000, not 1010.
    fillArea.top = std::min(bounds.bottom + spacing + extraSpacing, fillArea.bottom);
    if (closesGroup) {
        closedTail = element;
        closedBottom = contentBottom;
        closedFillTop = fillArea.top;
        ++closedCount;
    }
    return true;
}

void CTableColumn::BeginFill() {
    fillArea = rect;
    tail = nullptr;
    for (CPageElem* e = child; e; e = e->GetNext())
        tail = e;
    // Children already present count as closed, which keeps DropGroup from deleting them, but
    // closedCount stays 0 so that the first group is still accepted.
    closedTail = tail;
    closedCount = 0;
    contentBottom = closedBottom = closedFillTop = rect.top;
}

CItem* CTableColumn::Fill(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, CItem* cursor) {
    BeginFill();
    // Saved first, because lastCode is overwritten with the code of each entry placed.
    const unsigned stopCode = lastCode;
    const bool iso = format->IsIsoStyle();
    bool placedEntry = false;
    CItem* groupStart = nullptr; // the first item of the headings waiting for their element
    CSideBar* lastBar = nullptr;
    const auto line = [&](const CItem* item, FontId font, short maxHeight, short spacing, short indent) {
        return new (std::nothrow) CTextLine(nullptr, item->Text(), item->length, fillArea, font, kLineFlags,
                                            maxHeight, spacing, indent, indent);
    };
    while (cursor) {
        CItem* item = cursor;
        int spacing = format->lineSpacing[0];
        // Where the next column starts if this item does not fit. For subhead A, notice B and
        // entry C, groupStart stays at A, so an overflowing C sends all three onward from A.
        CItem* resume = groupStart ? groupStart : item;
        switch (item->type) {
        case ItemType::CharCode: {
            // One past the last code point, so a code that CreateEntry leaves unset lies above any
            // real stop code.
            unsigned code = 0x110000;
            CCharEntry* entry = CreateEntry(cursor, code);
            if (!entry)
                continue;
            // The entry belongs to a later fill: it and its waiting headings are discarded here,
            // and the cursor goes back to the first of them.
            if (StopsAtLastCode() && code > stopCode) {
                delete entry;
                DropGroup();
                cursor = resume;
                goto done;
            }
            const CBitSet* controls = g_SetSlots.GetAt(SetSlot::Controls);
            // A suppressed entry takes its waiting headings with it. The cursor is already past
            // them, so no later column shows them either.
            if (IsHiddenEntry(*entry) ||
                (iso && format->GraysControlCodes() && controls && controls->Contains(code))) {
                delete entry;
                DropGroup();
                groupStart = nullptr;
                continue;
            }
            // On false the entry is already deleted, together with its headings, and must not be
            // touched again.
            if (!AddToColumn(context, entry, spacing, true)) {
                cursor = resume;
                goto done;
            }
            if (!placedEntry)
                firstCode = code;
            lastCode = code;
            placedEntry = true;
            groupStart = nullptr;
            continue;
        }
        case ItemType::Generated:
            // The base AcceptNode answers the flag, so this column ends at a generated item; only
            // an override that answers false lets it be set as a subhead.
            if (AcceptNode(cursor, true))
                goto done;
            [[fallthrough]];
        case ItemType::Subhead:
        case ItemType::Notice:
        case ItemType::CrossRef:
        case ItemType::BareCrossRef: {
            // In the ISO style headings and cross references are stepped over, leaving only
            // entries and side bars.
            if (SkipHeaderNode(cursor, iso))
                continue;
            // A stray cross reference stands for itself; subheads and notices announce what follows.
            const bool closesGroup = item->type == ItemType::CrossRef || item->type == ItemType::BareCrossRef;
            CTextLine* text;
            if (closesGroup) {
                text = line(item, FixedFont::OtherLine, format->maxLineHeight, format->lineSpacing[2],
                            format->indents[2]);
                spacing += GetSpacingBefore(item, true);
            } else if (item->type == ItemType::Notice) {
                text = line(item, FixedFont::Notice, format->maxLineHeight, format->lineSpacing[2] / 2, 0);
                spacing += GetSpacingBefore(item, false);
            } else {
                // Extra space above a subhead, except at the column's top. DropGroup takes it back
                // with the heading, since it restores the earlier fill position.
                if (fillArea.top > rect.top)
                    fillArea.top = std::min(fillArea.top + format->subheadSpacing, fillArea.bottom);
                text = line(item, FixedFont::SubheadFont, 0, 0, 0);
                if (text)
                    text->SetTextColor(format->subheadColor == static_cast<COLORREF>(-1)
                                           ? RGB(0, 0, 0)
                                           : format->subheadColor);
                spacing += format->subheadSpacing / 7;
            }
            cursor = item->next;
            if (!text)
                continue;
            if (!AddToColumn(context, text, spacing, closesGroup)) {
                cursor = resume;
                goto done;
            }
            // The first heading of a run is remembered, not the latest, so that consecutive
            // headings move together.
            groupStart = closesGroup ? nullptr : resume;
            continue;
        }
        case ItemType::SkippedTitle:
            cursor = item->next;
            continue;
        case ItemType::Sidebar: {
            // Keeps this bar clear of the previous one: if that ends at 500 and the fill position
            // is 520, this bar starts at 560.
            if (lastBar && fillArea.top > rect.top && lastBar->LinesBottom() + kSideBarGap > fillArea.top)
                fillArea.top =
                    std::min(lastBar->LinesBottom() + kSideBarGap, static_cast<int>(fillArea.bottom));
            CSideBar* bar = new (std::nothrow) CSideBar(nullptr, cursor, *format, body, fillArea);
            if (!bar) {
                // The whole run of side bar items is passed over, as they would have formed one
                // bar.
                while (cursor && cursor->type == ItemType::Sidebar)
                    cursor = cursor->next;
                continue;
            }
            // A bar takes no height: the fill position stays where the bar starts.
            const LONG top = fillArea.top;
            if (!AddToColumn(context, bar, 0, true)) {
                cursor = resume;
                goto done;
            }
            // closedFillTop is reset as well, because AddToColumn has just saved a position below
            // the bar and a later DropGroup would return there. The bar's bottom still counts in
            // contentBottom.
            fillArea.top = closedFillTop = top;
            lastBar = bar;
            groupStart = nullptr;
            continue;
        }
        case ItemType::PageBreak:
            // Stepped over before leaving, or the next column would stop at the same break at
            // once.
            cursor = item->next;
            goto done;
        default: // BlockStart and every item a names-list column cannot place
            // The cursor stays on the item for the caller to handle. Headings still waiting here
            // remain in this column, since nothing calls DropGroup.
            goto done;
        }
    }
done:
    EndFill();
    return cursor;
}

CFramedIsoColumn::CFramedIsoColumn(const RECT& outer, CBookFormat* format, CPageElem* next)
    : CTableColumn(next, outer, format) {
    // Only the fill rectangle shrinks; the frame below is drawn from outer. With outer.top at 1000
    // and a heading row, entries start at 1000 + 90 + 270 = 1360.
    InflateRect(&rect, -kFramedInsetX, -kFramedInsetY);
    const bool headingRow = format->TestLayoutBit18();
    if (headingRow)
        rect.top += kIsoHeadingRow;
    const int codeRight = outer.left + format->isoCodeColumnWidth;
    CPageElem* frame = new (std::nothrow) CBoxRule(nullptr, kFrameWidth, PS_SOLID, outer);
    if (format->TestLayoutBit17())
        frame = PrependChain(new (std::nothrow) CRule(nullptr, kFrameWidth, PS_SOLID, codeRight, outer.top,
                                                      codeRight, outer.bottom),
                             frame);
    if (headingRow) {
        const int y = outer.top + kIsoHeadingRow;
        frame = PrependChain(
            new (std::nothrow) CRule(nullptr, kFrameWidth, PS_SOLID, outer.left, y, outer.right, y), frame);
        const RECT hex = {outer.left, outer.top + kIsoHeadingTop, codeRight, outer.top + kIsoHeadingBottom};
        const RECT name = {codeRight, hex.top, outer.right, hex.bottom};
        frame =
            PrependChain(NewIsoHeading(*format, hex, nullptr, IDS_HEX_ISO_TEXT, format->hexIsoText), frame);
        frame = PrependChain(NewIsoHeading(*format, name, nullptr, IDS_NAME_ISO_TEXT, format->nameIsoText),
                             frame);
    }
    // Set before any fill, so that BeginFill finds the frame and appends the entries after it.
    child = frame;
}
