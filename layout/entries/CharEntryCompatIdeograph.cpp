/*
 * Adds one line to the base's names-list lines, its text built in a buffer the entry owns, which
 * the destructor frees only after the lines that borrow it.
 */
#include "layout/entries/CharEntryCompatIdeograph.h"
#include "chardata/names/Item.h"
#include "chardata/variations/VariationData.h"
#include <cwchar>

CCharEntryCompatIdeograph::CCharEntryCompatIdeograph(CItem* item, CItem*& next, unsigned entryCode,
                                                     CBookFormat* format, const RECT& r)
    : CCharEntryItemInList(entryCode, item, next, r, format) {
    // The base took entryCode by reference, so this tests the code read from the item.
    if (entryCode < 0xF900 || entryCode > 0xFAFF)
        return;
    const wchar_t* sequence = FindStandardizedVariation(entryCode);
    if (!sequence)
        return;
    const size_t length = wcslen(sequence);
    // Two characters before the sequence, a no-break space and the terminator after it.
    variationText.reset(new wchar_t[length + 4]);
    wchar_t* out = variationText.get();
    out[0] = L'~';
    out[1] = L' ';
    wmemcpy(out + 2, sequence, length);
    out[length + 2] = 0x00A0;
    out[length + 3] = L'\0';
    AddLine(out, static_cast<int>(length + 3), ItemType::CrossRef);
}

CCharEntryCompatIdeograph::~CCharEntryCompatIdeograph() {
    DeleteLines();
}
