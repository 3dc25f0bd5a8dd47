/*
 * Builds the footer of an ISO-style table page from text labels that share one rectangle and
 * differ in text and flags. The constructor works out the plane and row from the page's first
 * code. GetBounds measures the labels when asked, as the rectangle given to the constructor is not
 * cut to the height of the text.
 */
#include "layout/tables/IsoTableFooter.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "resources/ResourceIds.h"
#include <new>

namespace {

constexpr int kFooterDrop = 30;

} // namespace

CIsoTableFooter::CIsoTableFooter(const CBookFormat& format, const RECT& r, CPageElem* next,
                                 unsigned firstCode) {
    SetNext(next);
    rect = r;
    OffsetRect(&rect, 0, kFooterDrop);
    // A starting plane of 0 in the format means that the plane comes from the code: 0x1F600 gives
    // plane 1 and row 0xF6.
    const int plane = format.startingPlane != 0 ? format.startingPlane : static_cast<int>(firstCode >> 16);
    const int row = (firstCode >> 8) & 0xFF;
    const struct {
        unsigned stringId;
        const wchar_t* pattern;
        int value;
        unsigned short flags;
    } labels[] = {
        {IDS_GROUP_ISO_TEXT, format.groupIsoText, 0, 24},
        {IDS_PLANE_ISO_TEXT, format.planeIsoText, plane, 30},
        {IDS_ROW_ISO_TEXT, format.rowIsoText, row, 26},
    };
    for (const auto& label : labels) {
        const CFormatArg values[] = {label.value};
        CTextLabel* line;
        if (format.UsesDefaultSettingsForAll())
            line = new (std::nothrow)
                CTextLabelFromIDSAndInts(rect, nullptr, label.stringId, FormatArgs(values), label.flags);
        else
            line = new (std::nothrow)
                CTextLabelFromStringAndInts(rect, nullptr, label.pattern, FormatArgs(values), label.flags);
        AddChildFirst(line);
    }
}

void CIsoTableFooter::GetBounds(CDrawContext& context, RECT& out) {
    // Starts with no height, and UnionRect ignores an empty rectangle, so the first label with an
    // area replaces this start value.
    out = {rect.left, rect.top, rect.right, rect.top};
    for (CPageElem* label = child; label; label = label->GetNext()) {
        RECT bounds;
        label->GetBounds(context, bounds);
        UnionRect(&out, &out, &bounds);
    }
}
