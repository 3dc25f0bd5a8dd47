#pragma once
#include "layout/elements/PageElem.h"

// Appends elements at the end of a chain whose head it keeps up to date.
class CChainBuilder {
public:
    // head: the chain's head (borrowed), null for an empty chain.
    explicit CChainBuilder(CPageElem*& head) : head(head), tail(head) {
        while (tail && tail->GetNext())
            tail = tail->GetNext();
    }

    // Takes the element, which heads no chain; null adds nothing.
    void Append(CPageElem* element) {
        if (!element)
            return;
        if (tail)
            tail->SetNext(element);
        else
            head = element;
        tail = element;
    }

    CPageElem* Tail() const { return tail; } // borrowed

private:
    CPageElem*& head;
    CPageElem* tail;
};
