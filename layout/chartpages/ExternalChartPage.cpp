/*
 * Turns a range of codes into a single chart block and adds the page's furniture around it. The
 * range is rounded up to whole columns, limited by what the format can hold, and the cell width,
 * origin and continuation flags follow from that column count. Building the chart also rewrites
 * the page's last code, which the page frame and table header then use, so the chart has to come
 * first.
 */
#include "layout/chartpages/ExternalChartPage.h"
#include "core/text/TextFunctions.h"
#include "layout/blocks/BlockHead.h"
#include "layout/chartpages/ChartColumns.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/IsoTableHeader.h"
#include "layout/pages/PageFrame.h"
#include "resources/ResourceIds.h"
#include <new>

namespace {

// Right-aligned on the baseline, in "Block Header".
constexpr unsigned short kIsoLabelFlags = 26;

bool IsExtensionB(unsigned code) {
    return code >= 0x20000 && code <= 0x2A6DF;
}

} // namespace

CExternalChartPage::CExternalChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber,
                                       const CBlockHead* block, unsigned firstCode, unsigned lastCode)
    : CChartPage(format, module, pageNumber, block, firstCode, lastCode) {}

int CExternalChartPage::WidestChart(const CBookFormat& format, unsigned firstCode) {
    if (format.IsIsoStyle())
        return IsExtensionB(firstCode) ? 8 : 11;
    return format.HasAdjustableWidth() ? 16 : 14;
}

int CExternalChartPage::AddIsoCellLabels(CDrawContext& context, unsigned first, int columns, int widest) {
    RECT area = BodyOnPaper();
    // A chart narrower than the widest one ends further left: 5 columns of 11 with cells 100 wide
    // bring the right edge in by 300.
    area.right -= (widest - columns) * format->cellWidth / 2;
    // A starting plane of zero counts as not set, and the plane then comes from the code: 0x20000
    // >> 16 = 2.
    const int plane = format->startingPlane ? format->startingPlane : static_cast<int>(first >> 16);
    const CFormatArg planeArgs[] = {plane};
    CTextLabel* group = new (std::nothrow)
        CTextLabelFromIDSAndInts(area, nullptr, IDS_CHART_GROUP_LABEL, CFormatArgs{}, kIsoLabelFlags);
    CTextLabel* planeLabel = new (std::nothrow)
        CTextLabelFromIDSAndInts(area, nullptr, IDS_CHART_PLANE_LABEL, FormatArgs(planeArgs), kIsoLabelFlags);
    // Both labels or neither: if one allocation fails the other is released, and the zero width
    // makes the chart keep its place.
    if (!group || !planeLabel) {
        delete group;
        delete planeLabel;
        return 0;
    }
    RECT bounds;
    group->GetBounds(context, bounds);
    const int height = bounds.bottom - bounds.top;
    const int width = bounds.right - bounds.left;
    const int middle = (area.top + area.bottom) / 2;
    // Subtracting bounds.top turns a wanted top edge into a distance to move. In an area from 0 to
    // 1000 with a label 40 high, the first label starts at 480 and the second right below it at
    // 520.
    group->Offset(0, middle - height / 2 - bounds.top);
    planeLabel->GetBounds(context, bounds);
    planeLabel->Offset(0, middle - height / 2 + height - bounds.top);
    AddElementFirst(planeLabel);
    AddElementFirst(group);
    return width;
}

void CExternalChartPage::BuildChartForRange(CDrawContext& context, unsigned first, unsigned last) {
    DWORD display = format->displayFlags;
    if ((display & DisplayFlag::ProposalStyle) && !IsPrivateUse(first))
        display &= ~DisplayFlag::ProposalStyle;
    const int widest = WidestChart(*format, first);
    // Adding 16 before the shift counts a partly used column in full: 0x100 to 0x17F gives (0x7F +
    // 16) >> 4 = 8.
    const int columns = ChooseChartColumns(widest, static_cast<int>((last - first + 16) >> 4));
    if (columns <= 0)
        return;
    SIZE cell = {format->cellWidth, format->cellHeight};
    if (columns > 14) {
        display |= DisplayFlag::AdjustableWidth;
        // Keeps the chart as wide as 14 full cells: 16 columns of 320 become 16 of 280, both 4480.
        cell.cx = MulDiv(cell.cx, 14, columns);
    }
    const unsigned end = first + 16u * columns; // one past the page's last column
    lastCode = end - 1;
    if (block && first != block->firstCode)
        display |= DisplayFlag::ContinueLeft;
    // Only a page the block goes on from loses its right side: the last page of a block that ends
    // inside its last column keeps it.
    if (block && end <= block->lastCode)
        display |= DisplayFlag::ContinueRight;
    POINT origin;
    PlaceBlocks(origin, cell, columns);
    // Moves the chart by half the label's width, and must come before the record copies the
    // origin.
    if (display & DisplayFlag::IsoCells)
        origin.x -= AddIsoCellLabels(context, first, columns, widest) / 2;
    ChartBlockRecord record = BlockRecord(origin, columns, kUnicodeCodePage, display);
    // The record starts with the format's full cell width, which would not fit the origin computed
    // for narrowed cells.
    record.format.cellWidth = cell.cx;
    AddBlock(CreateChartBlock(block ? block->name : nullptr, *format, record, first), true);
}

int CExternalChartPage::BuildBlocks(CDrawContext& context) {
    BuildChartForRange(context, firstCode, lastCode);
    if (format->ShowsHeadersOnScreen()) {
        if (!format->IsIndexView())
            BuildPageFrame(*this, block ? block->name : nullptr, context, firstCode, lastCode);
        if (format->TestLayoutBit31()) {
            RECT footer;
            format->GetFooterRectOnPaper(footer);
            MirrorOnEvenPage(footer);
            if (CIsoTableHeader* header =
                    BuildIsoTableHeader(nullptr, pageNumber, *format, block, firstCode, lastCode, footer))
                AddElementFirst(header);
        }
    }
    empty = blockCount == 0;
    return blockCount;
}
