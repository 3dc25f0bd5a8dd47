#include "layout/pages/IsoTableHeader.h"
#include "layout/blocks/BlockHead.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "resources/ResourceIds.h"
#include <new>

namespace {

constexpr unsigned short kLabelFlags = 30; // baseline, centred

int FloorHalf(int n) {
    return n >= 0 ? n / 2 : -((1 - n) / 2);
}

} // namespace

int IsoTableNumber(const CBookFormat& format, int pageNumber) {
    const int pages = pageNumber - format.startingPage;
    if (format.startingPage % 2 == 0)
        return format.startingTable + FloorHalf(pages);
    return format.startingTable + FloorHalf(pages + 1) - 1;
}

CIsoTableHeader* BuildIsoTableHeader(CPageElem* next, int pageNumber, const CBookFormat& format,
                                     const CBlockHead* block, unsigned firstCode, unsigned lastCode,
                                     const RECT& r) {
    CIsoTableHeader* header = new (std::nothrow) CIsoTableHeader(next);
    if (!header)
        return nullptr;
    const int table = IsoTableNumber(format, pageNumber);
    const int firstRow = (firstCode >> 8) & 0xFF, lastRow = (lastCode >> 8) & 0xFF;
    const wchar_t* name = block ? block->name : L"";
    const bool single = firstCode >> 8 == lastCode >> 8;
    const CFormatArg singleArgs[] = {table, firstRow, name};
    const CFormatArg multiArgs[] = {table, firstRow, lastRow, name};
    const CFormatArgs args = single ? FormatArgs(singleArgs) : FormatArgs(multiArgs);
    CTextLabel* label;
    if (format.UsesDefaultSettingsForAll())
        label = new (std::nothrow) CTextLabelFromIDSAndInts(
            r, nullptr, single ? IDS_SINGLE_ROW_TEXT : IDS_MULTI_ROW_TEXT, args, kLabelFlags);
    else
        label = new (std::nothrow) CTextLabelFromStringAndInts(
            r, nullptr, single ? format.singleRowText : format.multiRowText, args, kLabelFlags);
    header->AddChildFirst(label);
    return header;
}
