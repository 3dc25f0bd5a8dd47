/*
 * Gives page elements their default behaviour, which is mostly to pass a call down the chain of
 * children and combine the answers. Moving and placing change the children as well as the element,
 * so the tree stays together. The free functions at the end relink chains and answer the new head,
 * which the caller must store because the old head may be gone.
 */
#include "layout/elements/PageElem.h"
#include "layout/elements/Locate.h"
#include <new>

CPageElem::~CPageElem() {
    while (child) {
        // Cut the link first: an element owns its successor, so deleting it while linked would
        // take the rest of the chain along.
        CPageElem* following = child->DetachNext();
        delete child;
        child = following;
    }
}

void CPageElem::Draw(CDrawContext& context, const RECT& clip) {
    for (CPageElem* e = child; e; e = e->GetNext())
        e->Draw(context, clip);
}

void CPageElem::Measure(CDrawContext& context, RECT& out) {
    GetBounds(context, out);
}

void CPageElem::GetBounds(CDrawContext& context, RECT& out) {
    out = rect;
    for (CPageElem* e = child; e; e = e->GetNext()) {
        RECT bounds;
        e->GetBounds(context, bounds);
        // UnionRect ignores an empty rectangle, so an element that was never placed still answers
        // its children's bounds.
        UnionRect(&out, &out, &bounds);
    }
}

int CPageElem::GetBaseline(CDrawContext& context, RECT& out) {
    GetBounds(context, out);
    return out.bottom - out.top;
}

void CPageElem::SetRect(const RECT& r) {
    for (CPageElem* e = child; e; e = e->GetNext())
        e->SetRect(r);
    rect = r;
}

void CPageElem::Offset(int dx, int dy) {
    for (CPageElem* e = child; e; e = e->GetNext())
        e->Offset(dx, dy);
    OffsetRect(&rect, dx, dy);
}

CLocate* CPageElem::HitTest(POINT point) {
    if (!PtInRect(&rect, point))
        return nullptr;
    CLocate* inner = nullptr;
    for (CPageElem* e = child; e && !inner; e = e->GetNext())
        inner = e->HitTest(point);
    CLocate* hit = new (std::nothrow) CLocate(this, 0x110000, rect);
    if (!hit) {
        // Without a record of its own the element reports no hit, and the inner chain would have
        // no owner.
        delete inner;
        return nullptr;
    }
    hit->SetNext(inner);
    return hit;
}

bool CPageElem::FindCodeRect(RECT& out, unsigned code) {
    for (CPageElem* e = child; e; e = e->GetNext())
        if (e->FindCodeRect(out, code))
            return true;
    return false;
}

int CPageElem::CopyText(wchar_t* buffer, int capacity) {
    if (capacity < 1)
        return 0;
    int written = 0;
    // Stands when no child writes anything. Otherwise each child starts on the NUL of the one
    // before: with capacity 10 and 4 units written, the next child gets capacity 6 at offset 4.
    buffer[0] = L'\0';
    for (CPageElem* e = child; e && written < capacity - 1; e = e->GetNext())
        written += e->CopyText(buffer + written, capacity - written);
    return written;
}

FontId CPageElem::GetFontId() {
    for (CPageElem* e = child; e; e = e->GetNext()) {
        FontId id = e->GetFontId();
        if (id != kDefaultFontId)
            return id;
    }
    return kDefaultFontId;
}

void CPageElem::GetExtraRect(RECT& out) {
    out = RECT();
}

bool CPageElem::SetExtraRect(int, int, int, int) {
    return false;
}

void CPageElem::AddChildFirst(CPageElem* element) {
    child = PrependChain(element, child);
}

CPageElem* PrependChain(CPageElem* chain, CPageElem* head) {
    if (!chain)
        return head;
    CPageElem* last = chain;
    while (last->GetNext())
        last = last->GetNext();
    last->SetNext(head);
    return chain;
}

CPageElem* RemoveFromChain(CPageElem* element, CPageElem* head) {
    if (!element || !head)
        return head;
    if (element == head) {
        CPageElem* following = head->DetachNext();
        delete head;
        return following;
    }
    for (CPageElem* e = head; e->GetNext(); e = e->GetNext()) {
        if (e->GetNext() == element) {
            e->DetachNext();
            // The predecessor takes over the element's successor, which leaves the element alone
            // when it is deleted.
            e->SetNext(element->DetachNext());
            delete element;
            break;
        }
    }
    return head;
}

bool IsReservedText(const wchar_t* text) {
    return text && text[0] == L'<' && text[1] == L'r';
}
