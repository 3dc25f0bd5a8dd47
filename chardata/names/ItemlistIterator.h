#pragma once
#include "chardata/names/Item.h"

// A text an iterator hands out: the text of an item, or one the iterator made.
struct CItemText {
    // owned: text is a new[] array that goes with the record.
    CItemText(const wchar_t* text, int length, int type, bool owned)
        : text(text), length(length), type(type), owned(owned) {}
    CItemText(const CItemText&) = delete;
    CItemText& operator=(const CItemText&) = delete;
    ~CItemText() { FreeText(); }

    // A new record with the same text, an owned text duplicated.
    CItemText* Clone() const;
    // Installs text (owned: taken over), freeing an owned text held before.
    void Replace(const wchar_t* newText, int newLength, int newType, bool newOwned);

    const wchar_t* text;
    int length;
    int type; // an ItemType
    bool owned;

private:
    void FreeText();
};

// Walks a chain of items forwards. Three saved slots keep texts beyond the current item.
class CItemlistIterator {
public:
    static constexpr int kSavedSlots = 3;

    // From first (borrowed; null: at the end at once).
    explicit CItemlistIterator(CItem* first);
    CItemlistIterator(const CItemlistIterator&) = delete;
    CItemlistIterator& operator=(const CItemlistIterator&) = delete;
    virtual ~CItemlistIterator();

    // Nothing at the end; else on to the next item, the current text record freed.
    virtual void Next();
    virtual bool AtEnd() const;
    // The saved-slot operations fail (false or null) for a slot outside 0..2 and touch nothing.
    virtual bool HasSaved(int slot) const;
    // Slot to = a copy of slot from.
    virtual bool CopySaved(int to, int from);
    // The slot = a copy of the current text; false at the end.
    virtual bool SaveCurrent(int slot);
    virtual bool ClearSaved(int slot);
    // Borrowed; null for an empty or invalid slot.
    virtual CItemText* GetSaved(int slot) const;
    // The current text becomes a record of the current item's own text and type (borrowed); null
    // at the end.
    virtual CItemText* TakeCurrent();
    // Null at the end.
    virtual const wchar_t* GetText() const;
    virtual int GetLength() const;
    // Empty at the end.
    virtual int GetType() const;

protected:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSavedSlots; }
    // Installs a record as the current text: one the iterator keeps elsewhere (kept), or one that
    // goes with the next move.
    void SetCurrentText(CItemText* record, bool kept);
    void DropCurrentText();

    CItem* current;                // borrowed
    CItemText* currentText;        // null while the item's own text is used
    bool currentTextKept;          // currentText belongs to the subclass's holders
    CItemText* saved[kSavedSlots]; // owned
};
