/*
 * Picks the class of a single entry by testing the code against one range after another, and walks
 * the item list only for codes that no rule-made class has taken, so the order of the tests
 * matters.
 */
#include "layout/entries/CharEntryFromList.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "core/sets/SetSlots.h"
#include "layout/entries/CharEntryCompatIdeograph.h"
#include "layout/entries/CharEntryGenerated.h"
#include "layout/entries/CharEntryIdeograph.h"
#include <new>

CCharEntry* CreateCharEntryFromList(unsigned code, CItem* from, CBookFormat* format, const RECT& r) {
    // A null answer can also mean that there was no memory for the entry object, here and in the
    // other branches.
    if (IsHangulSyllable(code))
        return new (std::nothrow) CCharEntryHangul(code, format, r);
    if (IsCjkUnifiedIdeograph(code) && !IsNotInNamesList(code))
        return new (std::nothrow) CCharEntryIdeograph(code, format, r);
    if (IsSealIdeograph(code))
        return new (std::nothrow) CCharEntrySeal(code, format, r);
    if (IsTangutIdeograph(code))
        return new (std::nothrow) CCharEntryTangut(code, format, r);
    if (IsNushuCharacter(code))
        return new (std::nothrow) CCharEntryNushu(code, format, r);
    if (IsKhitanCharacter(code))
        return new (std::nothrow) CCharEntryKhitan(code, format, r);
    CItem* item = FindCodeItem(from, code);
    if (!item)
        return nullptr;
    // The constructors report where the entry ends; a single entry has no use for it.
    CItem* next = nullptr;
    if (code >= 0xF900 && code <= 0xFAFF && !IsNotInNamesList(code))
        return new (std::nothrow) CCharEntryCompatIdeograph(item, next, code, format, r);
    unsigned itemCode = code;
    return new (std::nothrow) CCharEntryItem(itemCode, item, next, r, format);
}
