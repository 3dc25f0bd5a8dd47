/*
 * Walks a chain of items and presents either the current item's own text or a record put in its
 * place. The getters ask currentText first and fall back to the item, so a subclass can hand out
 * made texts through SetCurrentText. Saved slots hold separate records that outlast a move, but a
 * record that does not own its text needs the arena to stay alive.
 */
#include "chardata/names/ItemlistIterator.h"
#include "core/text/TextFunctions.h"

CItemText* CItemText::Clone() const {
    return new CItemText(owned ? DupTextN(text, length) : text, length, type, owned);
}

void CItemText::Replace(const wchar_t* newText, int newLength, int newType, bool newOwned) {
    // Freeing comes first, so newText must not be the owned text already held here.
    FreeText();
    text = newText;
    length = newLength;
    type = newType;
    owned = newOwned;
}

void CItemText::FreeText() {
    if (owned)
        delete[] text;
    text = nullptr;
    owned = false;
}

CItemlistIterator::CItemlistIterator(CItem* first)
    : current(first), currentText(nullptr), currentTextKept(false), saved{} {}

CItemlistIterator::~CItemlistIterator() {
    DropCurrentText();
    for (CItemText* record : saved)
        delete record;
}

void CItemlistIterator::SetCurrentText(CItemText* record, bool kept) {
    DropCurrentText();
    currentText = record;
    currentTextKept = kept;
}

void CItemlistIterator::DropCurrentText() {
    // A kept record is only let go of, for its owner to reuse; one made by TakeCurrent is deleted,
    // so the borrowed pointer to it ends with the next move.
    if (!currentTextKept)
        delete currentText;
    currentText = nullptr;
    currentTextKept = false;
}

void CItemlistIterator::Next() {
    if (AtEnd())
        return;
    current = current->next;
    DropCurrentText();
}

bool CItemlistIterator::AtEnd() const {
    return !current;
}

bool CItemlistIterator::HasSaved(int slot) const {
    return IsSlot(slot) && saved[slot] && saved[slot]->text;
}

bool CItemlistIterator::CopySaved(int to, int from) {
    if (!IsSlot(to) || !IsSlot(from))
        return false;
    // A slot copied to itself is left alone, as the delete would destroy the source before it is
    // cloned.
    if (to != from) {
        delete saved[to];
        saved[to] = saved[from] ? saved[from]->Clone() : nullptr;
    }
    return true;
}

bool CItemlistIterator::SaveCurrent(int slot) {
    if (!IsSlot(slot) || AtEnd())
        return false;
    // Without a record, current is not null here: CNamelistIterator can go on past the last item,
    // but then it has a record installed.
    CItemText* copy = currentText ? currentText->Clone()
                                  : new CItemText(current->Text(), current->length, current->type, false);
    delete saved[slot];
    saved[slot] = copy;
    return true;
}

bool CItemlistIterator::ClearSaved(int slot) {
    if (!IsSlot(slot))
        return false;
    delete saved[slot];
    saved[slot] = nullptr;
    return true;
}

CItemText* CItemlistIterator::GetSaved(int slot) const {
    return IsSlot(slot) ? saved[slot] : nullptr;
}

CItemText* CItemlistIterator::TakeCurrent() {
    if (!current)
        return nullptr;
    SetCurrentText(new CItemText(current->Text(), current->length, current->type, false), false);
    return currentText;
}

const wchar_t* CItemlistIterator::GetText() const {
    if (currentText)
        return currentText->text;
    return current ? current->Text() : nullptr;
}

int CItemlistIterator::GetLength() const {
    if (currentText)
        return currentText->length;
    return current ? current->length : 0;
}

int CItemlistIterator::GetType() const {
    if (currentText)
        return currentText->type;
    return current ? current->type : static_cast<int>(ItemType::Empty);
}
