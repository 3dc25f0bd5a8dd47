/*
 * Decides which blocks of the names list get laid out and which suit combined pages. NextBlockHead
 * builds a head at the cursor, then tests the head's last code against the view flags and, if it
 * is hidden, scans the block's entries before dropping it.
 */
#include "layout/pagination/BlockRules.h"
#include "chardata/names/GeneratedNames.h"
#include "chardata/names/Item.h"
#include "core/text/HexCodes.h"
#include "layout/blocks/BlockHead.h"
#include "layout/format/BookFormat.h"

namespace {

struct HiddenRange {
    unsigned first;
    unsigned last;
    DWORD bit;
};

// A clear bit hides its range. The plane ranges stop at FFFD because the noncharacters after them
// follow the EmptyCharts flag instead.
const HiddenRange kHiddenRanges[] = {
    {0xD800, 0xDFFF, ViewFlag::Surrogates},
    {0xE000, 0xF8FF, ViewFlag::PrivateUse},
    {0xF0000, 0xFFFFD, ViewFlag::PrivateUsePlanes},
    {0x100000, 0x10FFFD, ViewFlag::PrivateUsePlanes},
    {0xAC00, 0xD7AF, ViewFlag::Hangul},
    {0x17000, 0x187FF, ViewFlag::Tangut},
    {0x18D00, 0x18D7F, ViewFlag::Tangut},
    {0x38000, 0x3AB5F, ViewFlag::SealScript},
    {0x4E00, 0x9FFF, ViewFlag::CjkUnified},
    {0x3400, 0x4DBF, ViewFlag::CjkExtensionA},
    {0x20000, 0x2A6DF, ViewFlag::CjkExtensionB},
    {0x2A700, 0x2B73F, ViewFlag::CjkExtensionC},
    {0x2B740, 0x2B81F, ViewFlag::CjkExtensionD},
    {0x2B820, 0x2CEAF, ViewFlag::CjkExtensionE},
    {0x2CEB0, 0x2EBEF, ViewFlag::CjkExtensionF},
    {0x30000, 0x323AF, ViewFlag::CjkExtensionG},
};

} // namespace

bool IsHiddenByViewFlags(DWORD viewFlags, unsigned code) {
    constexpr DWORD anyCjk = ViewFlag::CjkUnified | ViewFlag::CjkExtensionsAToD;
    // Comes before the table, so it hides an ideograph whatever the bit of its own range says.
    if ((viewFlags & anyCjk) == 0 && IsCjkUnifiedIdeograph(code))
        return true;
    for (const HiddenRange& range : kHiddenRanges)
        if (range.first <= code && code <= range.last && (viewFlags & range.bit) == 0)
            return true;
    return IsNoncharacter(code) && (viewFlags & ViewFlag::EmptyCharts) == 0;
}

bool SkipNoncharacterBlock(CItem*& cursor, unsigned code, DWORD viewFlags) {
    if (!IsNoncharacter(code) || (viewFlags & ViewFlag::EmptyCharts))
        return false;
    CItem* item = cursor;
    // The scan ends at the first BlockStart, so the cursor must already be past the block's own.
    // Entries of other types are ignored.
    for (; item && item->type != ItemType::BlockStart; item = item->next)
        if (item->type == ItemType::CharCode && !IsNoncharacter(ParseHexCode(item->Text(), nullptr, nullptr)))
            return false;
    cursor = item;
    return true;
}

bool IsCombinationBlock(DWORD viewFlags, unsigned lastCode, unsigned firstCode) {
    // 2070 to 20AF passes: the difference is 63 and the last digit F. A last code below the first
    // wraps to a huge difference and fails.
    return (viewFlags & ViewFlag::Combination) && (viewFlags & ViewFlag::IsoStyle) == 0 &&
           lastCode - firstCode < 64 && (lastCode & 0xF) == 0xF;
}

CBlockHead* NextBlockHead(CItem*& cursor, const CBookFormat& format, DWORD viewFlags) {
    while (cursor) {
        CBlockHead* head = new CBlockHead(cursor, format);
        // Being hidden is not enough to drop a block: a Hangul block with its bit clear still
        // comes back, as its last code is no noncharacter.
        if (!IsHiddenByViewFlags(viewFlags, head->lastCode) ||
            !SkipNoncharacterBlock(cursor, head->lastCode, viewFlags))
            return head;
        delete head;
    }
    return nullptr;
}
