#pragma once
#include "layout/entries/CharEntry.h"

struct CItem;

// An entry built from the names-list items that start with a CharCode item.
class CCharEntryItemBase : public CCharEntry {
public:
    // When the item is a CharCode item its code becomes the entry's and the caller's. The item and
    // the format are borrowed and outlive the entry.
    CCharEntryItemBase(unsigned& code, CItem* item, const RECT& r, CBookFormat* format);

    CItem* FirstItem() const { return item; } // borrowed

protected:
    // The lines of the item and of the entry's items after it, in item order; next = the first item
    // that belongs to no entry line (null at the list's end).
    void BuildLines(CItem*& next);

    CItem* item; // borrowed
};

// An entry on its own: pop-up boxes, navigation.
class CCharEntryItem : public CCharEntryItemBase {
public:
    // next = the first item after the entry.
    CCharEntryItem(unsigned& code, CItem* item, CItem*& next, const RECT& r, CBookFormat* format);

protected:
    // No lines yet: a subclass with line makers of its own builds them (BuildLines) in its own
    // constructor, since a base's constructor calls only the base's makers.
    CCharEntryItem(unsigned& code, CItem* item, const RECT& r, CBookFormat* format)
        : CCharEntryItemBase(code, item, r, format) {}
};

class CCharEntryItemHighlightBase : public CCharEntryItem {
public:
    using CCharEntryItem::CCharEntryItem;
};

// An entry in a names-list column, coloured by the highlight sets that hold its code.
class CCharEntryItemInList : public CCharEntryItemHighlightBase {
public:
    CCharEntryItemInList(unsigned& code, CItem* item, CItem*& next, const RECT& r, CBookFormat* format);

    void Draw(CDrawContext& context, const RECT& clip) override;
};
