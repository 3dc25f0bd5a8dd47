/*
 * Turns a run of names-list items into the entry's chain of lines: the base reads the code from
 * the first item, BuildLines finds where the run ends and makes the lines, and the caller gets the
 * end back to go on from. An entry in a column also draws itself in the highlight colours,
 * background before text.
 */
#include "layout/entries/CharEntryItem.h"
#include "chardata/names/Item.h"
#include "core/text/HexCodes.h"
#include "layout/entries/CharEntryHighlighter.h"

namespace {

// A code item is not among these types, so the next code ends the run.
bool BelongsToEntry(int type) {
    switch (type) {
    case ItemType::CharName:
    case ItemType::Alias:
    case ItemType::CrossRef:
    case ItemType::Comment:
    case ItemType::Notice:
    case ItemType::CompatDecomposition:
    case ItemType::CanonDecomposition:
    case ItemType::SkippedTitle:
    case ItemType::Variation:
        return true;
    default:
        return false;
    }
}

} // namespace

CCharEntryItemBase::CCharEntryItemBase(unsigned& itemCode, CItem* item, const RECT& r, CBookFormat* format)
    : CCharEntry(r, format), item(item) {
    // For any other first item, code stays 0x110000 and the caller's value is untouched.
    if (item && item->type == ItemType::CharCode) {
        itemCode = ParseHexCode(item->Text(), nullptr, nullptr);
        code = itemCode;
    }
}

// The lines are made from the last item back to the first, so that the name decides whether the
// code line shows the reserved glyph.
void CCharEntryItemBase::BuildLines(CItem*& next) {
    next = nullptr;
    if (!item)
        return;
    CItem* last = item;
    int count = 1;
    while (last->next && BelongsToEntry(last->next->type)) {
        last = last->next;
        ++count;
    }
    next = last->next;
    CItem* stack[64];
    CItem** taken = count <= 64 ? stack : new CItem*[count];
    int n = 0;
    for (CItem* i = item; n < count; i = i->next)
        taken[n++] = i;
    // For code, name and alias items the alias line is made first with no successor, then the name
    // line before it, then the code line, which becomes the head.
    CPageElem* chain = nullptr;
    while (n > 0) {
        CItem* i = taken[--n];
        chain = CreateLine(chain, i->Text(), i->length, i->type, rect, code);
    }
    if (taken != stack)
        delete[] taken;
    lines = chain;
}

CCharEntryItem::CCharEntryItem(unsigned& itemCode, CItem* item, CItem*& next, const RECT& r,
                               CBookFormat* format)
    : CCharEntryItemBase(itemCode, item, r, format) {
    BuildLines(next);
}

CCharEntryItemInList::CCharEntryItemInList(unsigned& itemCode, CItem* item, CItem*& next, const RECT& r,
                                           CBookFormat* format)
    : CCharEntryItemHighlightBase(itemCode, item, next, r, format) {
    // Unlike the base, this hands back 0x110000 when the item is no code item.
    itemCode = code;
}

void CCharEntryItemInList::Draw(CDrawContext& context, const RECT& clip) {
    EnsureLaidOut(context);
    CCharEntryHighlighterBk(*this).Draw(context, clip);
    CCharEntryHighlighterFg(*this).Draw(context, clip);
}
