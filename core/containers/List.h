#pragma once

// A node of an intrusive singly linked chain; each node owns its successor, so deleting the head
// deletes the whole chain.
class CList {
public:
    CList() : next(nullptr) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    // Deletes the chain that follows, node after node, each through its own virtual destructor.
    virtual ~CList();

    CList* GetNext() const { return next; } // borrowed
    // Takes ownership of node (and of its chain); the chain that followed this node is deleted.
    void SetNext(CList* node);
    // Unlinks the chain that follows this node and hands it to the caller.
    CList* DetachNext();

protected:
    CList* next; // owned
};

// The typed layer of a chain of T, which derives from CListType<T>.
template <class T> class CListType : public CList {
public:
    T* GetNext() const { return static_cast<T*>(next); } // borrowed
    T* DetachNext() { return static_cast<T*>(CList::DetachNext()); }
};
