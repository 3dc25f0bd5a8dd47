/*
 * Builds a block head either by walking names list items or by copying a given name and range. The
 * walk leaves the shared cursor where the caller resumes, and its name stays owned by the list;
 * only the copying constructor sets ownsName, which the destructor checks.
 */
#include "layout/blocks/BlockHead.h"
#include "chardata/names/GeneratedNames.h"
#include "core/text/HexCodes.h"
#include "core/text/TextFunctions.h"

CBlockHead::CBlockHead(CItem*& cursor, const CBookFormat& format) {
    for (; cursor; cursor = cursor->next) {
        if (cursor->type == ItemType::BlockName) {
            name = cursor->Text();
            nameLength = cursor->length;
        } else if (cursor->type == ItemType::BlockStart) {
            firstCode = ParseHexCode(cursor->Text(), nullptr, nullptr);
        } else if (cursor->type == ItemType::BlockEnd) {
            lastCode = ParseHexCode(cursor->Text(), nullptr, nullptr);
            // Stepped by hand because break skips the loop's own increment.
            cursor = cursor->next;
            break;
        } else {
            break;
        }
    }
    // Setting the low four bits reaches the column's end: a last code of D7A3 becomes D7AF, and
    // one already ending in F is unchanged.
    if (IsChartedToColumnEnd(lastCode, format.UsesMultiColumnHan()))
        lastCode |= 0xF;
}

CBlockHead::CBlockHead(const wchar_t* name, int length, unsigned firstCode, unsigned lastCode)
    : firstCode(firstCode), lastCode(lastCode), ownsName(true) {
    // A zero or negative length still gets one unit, for the terminator.
    wchar_t* copy = new wchar_t[(length > 0 ? length : 0) + 1];
    nameLength = CopyTextN(copy, name, length);
    this->name = copy;
}

CBlockHead::~CBlockHead() {
    if (ownsName)
        delete[] name;
}

bool IsChartedToColumnEnd(unsigned lastCode, bool multiColumnHan) {
    bool han = IsCjkUnifiedIdeograph(lastCode) || IsSealIdeograph(lastCode) || IsTangutRange(lastCode);
    return (han && !multiColumnHan) || (lastCode >= 0xD800 && lastCode <= 0xDFFF) || IsPrivateUse(lastCode) ||
           (lastCode >= 0xAC00 && lastCode <= 0xD7AF);
}
