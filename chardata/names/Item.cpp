/*
 * Builds names-list items in g_NamelistArena and links them into forward chains. MakeItem and
 * InsertAfterN turn a null text into an empty one and measure a text of negative length; NewItem
 * then cuts the text, takes one block for header and text and copies the text in. The append
 * functions compose their text first and insert through the same path. No item is freed by itself,
 * so pointers to items hold until the arena is reset or deleted.
 */
#include "chardata/names/Item.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/base/Except.h"
#include "core/text/HexCodes.h"
#include "core/parse/ParseReports.h"
#include "core/text/RefString.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

// Item texts are a few dozen units: copied here in 16-byte pieces (the last ones overlapping), they
// cost less than a call of the C library's memcpy per item.
void CopyUnits(wchar_t* to, const wchar_t* from, int count) {
    if (count >= 8) {
        // The loop leaves the last piece to the tail copy: 20 units go as 0 to 7, 8 to 15 and then
        // 12 to 19, while exactly 8 need the tail alone.
        for (int i = 0; i + 8 < count; i += 8)
            memcpy(to + i, from + i, 16);
        memcpy(to + count - 8, from + count - 8, 16);
    } else if (count >= 4) {
        memcpy(to, from, 8);
        memcpy(to + count - 4, from + count - 4, 8);
    } else if (count >= 2) {
        memcpy(to, from, 4);
        memcpy(to + count - 2, from + count - 2, 4);
    } else if (count == 1) {
        to[0] = from[0];
    }
}

// MakeItem for a text and a length already settled; InsertAfterN calls it for every item of a load.
inline CItem* NewItem(CItem* next, int type, const wchar_t* text, int length) {
    if (!g_NamelistArena)
        throw CExcept(IDS_EXCEPTION_ERROR);
    // The cut comes before sizing and storing, because the signed 16-bit length field cannot hold
    // more than 32767.
    length = FittingItemLength(text, length);
    auto* item = static_cast<CItem*>(g_NamelistArena->Allocate(ItemSize(length)));
    if (!item)
        return nullptr;
    item->type = static_cast<std::uint16_t>(type);
    item->length = static_cast<std::int16_t>(length);
    item->next = next;
    auto* itemText = const_cast<wchar_t*>(item->Text());
    CopyUnits(itemText, text, length);
    itemText[length] = 0;
    return item;
}

} // namespace

int FittingItemLength(const wchar_t* text, int length) {
    if (length <= kMaxItemLength)
        return length;
    // Unit 32767 can be read, since length is greater here. With a high surrogate at 32766 and its
    // low half at 32767, the item keeps 32766 units and drops both halves.
    bool splitsPair = text[kMaxItemLength - 1] >= 0xD800 && text[kMaxItemLength - 1] <= 0xDBFF &&
                      text[kMaxItemLength] >= 0xDC00 && text[kMaxItemLength] <= 0xDFFF;
    return splitsPair ? kMaxItemLength - 1 : kMaxItemLength;
}

CItem* MakeItem(CItem* next, int type, const wchar_t* text, int length) {
    if (!text)
        text = L"";
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    return NewItem(next, type, text, length);
}

CItem* CItem::InsertAfter(int itemType, const wchar_t* text) {
    return InsertAfterN(itemType, text, -1);
}

CItem* CItem::InsertAfterN(int itemType, const wchar_t* text, int textLength, CParseContext* context,
                           unsigned code) {
    if (!text)
        text = L"";
    if (textLength < 0)
        textLength = static_cast<int>(wcslen(text));
    CItem* item = NewItem(next, itemType, text, textLength);
    if (!item)
        return nullptr;
    // The new item already carries the old successor; linking it only after success leaves the
    // chain unchanged when the arena is full.
    next = item;
    if (context && textLength > item->length)
        ReportParseCodeError(text, *context, IDS_LINE_TOO_LONG, code);
    return item;
}

CItem* AppendCountComment(const wchar_t* label, CItem* after, int number) {
    std::unique_ptr<wchar_t[]> count(FormatIntAligned8(number));
    CRefString text(label);
    text.AppendText(count.get());
    return after->InsertAfterN(ItemType::Comment, text.Chars(), text.Length());
}

CItem* AppendGeneratedItem(int length, const wchar_t* text, CItem* after, int stringId) {
    if (text && length > 0)
        return after->InsertAfterN(ItemType::Generated, text, length);
    CRefString resource;
    resource.AppendResString(stringId);
    return after->InsertAfterN(ItemType::Generated, resource.Chars(), resource.Length());
}

CItem* FindCodeItem(CItem* first, unsigned code) {
    for (CItem* item = first; item; item = item->next) {
        if (item->type != ItemType::CharCode)
            continue;
        unsigned itemCode = ParseHexCode(item->Text(), nullptr, nullptr);
        // Codes ascend, so the first one at or above the wanted code settles it: looking for 0041
        // among 0040 and 0042 stops at 0042 with null.
        if (itemCode >= code)
            return itemCode == code ? item : nullptr;
    }
    return nullptr;
}
