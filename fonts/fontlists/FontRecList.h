#pragma once
#include "core/containers/DynArray.h"
#include "core/text/OwnedString.h"
#include "fonts/fontlists/FontRec.h"

// The records of one combined font list, in file order, each held with one reference. The cursor is
// where FindFontRec and RemoveFontRec start their search.
class CFontRecList {
public:
    // name: copied; null for none.
    explicit CFontRecList(const wchar_t* name = nullptr) : cursor(0), name(name) {}
    CFontRecList(const CFontRecList&) = delete;
    CFontRecList& operator=(const CFontRecList&) = delete;
    // Releases every record.
    ~CFontRecList();

    int GetCount() const { return records.GetCount(); }
    // Borrowed.
    CFontRec* At(int index) { return records.At(index); }

    int cursor;
    CDynArray<CFontRec*> records; // one reference each
    COwnedString name;
};

// Releases every record and empties the list.
void ReleaseFontRecs(CFontRecList& list);
// Appends the record with one more reference and returns its index; -1 when the list holds it
// already. Null throws CNullPointerException.
int AddFontRec(CFontRec* record, CFontRecList& list);
// Searches from the cursor on; a match leaves the cursor just after it and answers that position
// (the index + 1). -1 when not found.
int FindFontRec(CFontRecList& list, const CFontRec* record);
// Exchanges the positions of a and b; true when both are in the list.
bool SwapFontRecs(CFontRecList& list, const CFontRec* a, const CFontRec* b);
// Searches from the cursor on, releases the record and removes its entry; true when found.
bool RemoveFontRec(CFontRecList& list, const CFontRec* record);
