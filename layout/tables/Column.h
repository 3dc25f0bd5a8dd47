#pragma once
#include "layout/elements/PageElem.h"

class CBookFormat;
class CCharEntry;
struct CItem;

// A column of a page into which the names list flows. After filling, the rectangle's bottom is the
// bottom of the last element placed.
class CColumn : public CPageElem {
public:
    // The format is borrowed and outlives the column.
    CColumn(CPageElem* next, const RECT& r, CBookFormat* format);

    // The column's own rectangle.
    void GetBounds(CDrawContext& context, RECT& out) override;
    // Nothing placed, or the fill position still at the top.
    bool IsEmpty() override;

    // Places items from cursor on while they fit and answers the cursor where the next column starts.
    // The last code passed in is the last the column may show; first and last become the codes of
    // the first and latest entry placed (left as they are without one). The base places nothing.
    virtual CItem* Fill(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, CItem* cursor);

    const RECT& FillArea() const { return fillArea; }
    // The body whose margins take the column's side bars: the format's on the paper until set.
    void SetBody(const RECT& r) { body = r; }

protected:
    RECT fillArea;
    RECT body;
    CBookFormat* format; // borrowed
    int extraSpacing;
};

// The names-list column: subheads, notices, stray cross references, side bars and entries, with a
// subhead or notice always kept in the column of the element it announces.
class CTableColumn : public CColumn {
public:
    CTableColumn(CPageElem* next, const RECT& r, CBookFormat* format);

    CItem* Fill(CDrawContext& context, unsigned& firstCode, unsigned& lastCode, CItem* cursor) override;

    // The spacing below the item, chosen by the item after it.
    virtual int GetSpacingBefore(const CItem* item, bool crossReference);
    // A new entry (the caller's; null when memory runs out) at the fill position; cursor moves past
    // its items.
    virtual CCharEntry* CreateEntry(CItem*& cursor, unsigned& code);
    virtual bool IsHiddenEntry(CCharEntry& entry);
    // With flag set, steps over the item and answers true.
    virtual bool SkipHeaderNode(CItem*& cursor, bool flag);
    virtual bool AcceptNode(CItem* cursor, bool flag);
    virtual bool StopsAtLastCode() { return true; }

protected:
    // Starts a fill at the column's top, after the children already there (a frame).
    void BeginFill();
    // Ends the column at the bottom of the elements placed.
    void EndFill() { rect.bottom = contentBottom; }
    // Appends the element unless a group-closing element is already placed and the element reaches
    // below the fill area; then it and the headings of its group are deleted and the answer is
    // false. An element that closes its group (entry, side bar, stray cross reference) becomes the
    // anchor the next back-out returns to.
    bool AddToColumn(CDrawContext& context, CPageElem* element, int spacing, bool closesGroup);
    // Deletes the headings placed after the last group-closing element and moves the fill position
    // back to where it was after that element.
    void DropGroup();

private:
    CPageElem* tail = nullptr;       // borrowed: the last child
    CPageElem* closedTail = nullptr; // borrowed: the last group-closing child, or the last frame child
    int closedCount = 0;             // group-closing elements placed
    int contentBottom = 0;           // of the elements placed
    int closedBottom = 0;            // of the elements up to closedTail
    int closedFillTop = 0;           // the fill position after closedTail
};

// The column of the ISO style: inside a box, with a rule beside the code column and a heading row
// as the format's layout bits ask.
class CFramedIsoColumn : public CTableColumn {
public:
    // The outer rectangle is the box; the column fills it less the framed-column inset.
    CFramedIsoColumn(const RECT& outer, CBookFormat* format, CPageElem* next);
};
