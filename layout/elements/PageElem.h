#pragma once
#include "core/containers/List.h"
#include "fonts/fonttable/FontIds.h"
#include <windows.h>

class CDrawContext;
class CLocate;

// Everything placed on a page: a rectangle in twips that measures, draws, moves and hit-tests itself,
// a link in its parent's chain (the successor is owned) and the owner of a chain of children.
class CPageElem : public CListType<CPageElem> {
public:
    CPageElem() : rect(), child(nullptr) {}
    // Deletes the children one after another, so that a long chain never recurses.
    ~CPageElem() override;

    // The children, in chain order.
    virtual void Draw(CDrawContext& context, const RECT& clip);
    // The rectangle the element needs for placement; the bounds unless an element measures otherwise.
    virtual void Measure(CDrawContext& context, RECT& out);
    // The union of the element's rectangle and its children's bounds.
    virtual void GetBounds(CDrawContext& context, RECT& out);
    // Fills the bounds and answers the distance from the element's top to its first baseline: the
    // bounds' height for an element without text.
    virtual int GetBaseline(CDrawContext& context, RECT& out);
    // Every child gets the rectangle first, then the element.
    virtual void SetRect(const RECT& r);
    virtual void Offset(int dx, int dy);
    // Null outside the rectangle; otherwise a new CLocate (the caller's) whose inner link is the
    // first hit among the children.
    virtual CLocate* HitTest(POINT point);
    // True when some child shows the code; that child stores its rectangle.
    virtual bool FindCodeRect(RECT& out, unsigned code);
    // The children's texts one after another within capacity - 1 units and a NUL; the units written
    // (0, nothing written, when capacity is below 1).
    virtual int CopyText(wchar_t* buffer, int capacity);
    // The first child's font ID that is not kDefaultFontId; kDefaultFontId when none.
    virtual FontId GetFontId();
    virtual bool IsEmpty() { return child == nullptr; }
    virtual bool IsOverflowing() { return false; }
    virtual bool IsWrapped() { return false; }
    // An extra rectangle an element may keep for its owner; the base keeps none (four zeros).
    virtual void GetExtraRect(RECT& out);
    virtual bool SetExtraRect(int left, int top, int right, int bottom);

    const RECT& Rect() const { return rect; }
    CPageElem* Child() const { return child; } // borrowed
    // Takes the element (and the chain it heads) as the first child; the children before it follow
    // its chain's end.
    void AddChildFirst(CPageElem* element);

protected:
    RECT rect;
    CPageElem* child; // owned chain
};

// Links the chain (taken) in front of head; answers the new head (head itself for a null chain).
CPageElem* PrependChain(CPageElem* chain, CPageElem* head);

// Unlinks the element from the chain that starts at head and deletes it (its successor link cut
// first); answers the new head. A null element leaves the chain unchanged; an element not in the
// chain is not deleted.
CPageElem* RemoveFromChain(CPageElem* element, CPageElem* head);

// True for the names list's "<reserved...>" names.
bool IsReservedText(const wchar_t* text);
