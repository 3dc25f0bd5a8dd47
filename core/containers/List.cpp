#include "core/containers/List.h"

// Chains of page elements run to thousands of nodes; deleting them one by one here instead of each
// destructor deleting its successor keeps the stack depth constant.
CList::~CList() {
    CList* node = next;
    while (node) {
        CList* following = node->next;
        node->next = nullptr;
        delete node;
        node = following;
    }
}

void CList::SetNext(CList* node) {
    if (node == next)
        return;
    CList* old = next;
    next = node;
    delete old;
}

CList* CList::DetachNext() {
    CList* chain = next;
    next = nullptr;
    return chain;
}
