/*
 * Builds one page of a legacy code page's chart. The page index, counted from the format's
 * starting page, chooses between the 256 single bytes and the codes of one lead byte. Single bytes
 * come from a constant table as blocks side by side; a lead byte gives one block, with its range
 * taken from LeadBytePageRange. The frame comes last because it needs the code range that either
 * branch sets.
 */
#include "layout/chartpages/CharsetChartPage.h"
#include "core/text/CodePage.h"
#include "layout/chartpages/LeadBytes.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/PageFrame.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <memory>

namespace {

struct CByteBlock {
    unsigned firstCode;
    int columns;
    unsigned nameId;
};

// In both tables the columns add up to the 16 that PlaceBlocks is given, and each first code is 16
// times the columns before it: 2 + 6 = 8 columns lead to 0x80.
const CByteBlock kAreaBlocks[] = {{0x00, 2, IDS_C0_CONTROLS},
                                  {0x20, 6, IDS_G0_GRAPHIC_CHARACTERS},
                                  {0x80, 2, IDS_C1_CONTROLS},
                                  {0xA0, 6, IDS_G1_GRAPHIC_CHARACTERS}};
const CByteBlock kPlainBlocks[] = {
    {0x00, 2, IDS_BLOCK_FIRST + 0}, {0x20, 6, IDS_BLOCK_FIRST + 1}, {0x80, 8, IDS_EXTENDED_CHARACTERS}};

} // namespace

CCharsetChartPage::CCharsetChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber)
    : CChartPage(format, module, pageNumber, nullptr, 0x110000, 0x110000) {}

void CCharsetChartPage::AddBytesBlock(unsigned first, int columns, POINT origin, unsigned nameId) {
    std::unique_ptr<wchar_t[]> name(CTextLabel::NewResourceText(module, nameId));
    const ChartBlockRecord record = BlockRecord(origin, columns, format->codePage, format->displayFlags);
    AddBlock(CreateChartBlock(name.get(), *format, record, first), false);
}

int CCharsetChartPage::BuildBlocks(CDrawContext& context) {
    const int page = pageNumber - format->startingPage;
    const SIZE cell = {format->cellWidth, format->cellHeight};
    POINT origin;
    if (page == 0) {
        PlaceBlocks(origin, cell, 16);
        // Bit 24 names the single bytes by the areas of the ISO code structure.
        const bool areas = (format->layoutFlags & LayoutFlag::NoFooterLine) != 0;
        const CByteBlock* blocksOfPage = areas ? kAreaBlocks : kPlainBlocks;
        const int count = areas ? 4 : 3;
        int column = 0;
        for (int i = 0; i < count; ++i) {
            const CByteBlock& b = blocksOfPage[i];
            AddBytesBlock(b.firstCode, b.columns, POINT{origin.x + column * cell.cx, origin.y}, b.nameId);
            column += b.columns;
        }
        firstCode = 0;
        lastCode = 0xFF;
    } else {
        unsigned first = 0, last = 0;
        const int columns = LeadBytePageRange(format->codePage, page, first, last);
        // Without columns nothing is placed and no code range is set, so the page ends up empty
        // and gets no frame.
        if (columns > 0) {
            PlaceBlocks(origin, cell, columns);
            origin.y += cell.cy / 4;
            // A block starts on a column boundary while firstCode keeps the exact value: a first
            // code of 0x81A1 gives a block from 0x81A0.
            AddBytesBlock(first & ~0xFu, columns, origin, IDS_DOUBLE_BYTE_CHARACTERS);
            firstCode = first;
            lastCode = last;
        }
    }
    if (blockCount > 0 && format->ShowsHeadersOnScreen()) {
        wchar_t header[kFormatTextSize];
        // The format's own header text wins, and the code page name is asked for only without one.
        // When that answers 0, the copy still gives header a defined content.
        if (format->headerCenter[0] || !FormatCodePageName(kFormatTextSize, format->codePage, header))
            wcscpy(header, format->headerCenter);
        BuildPageFrame(*this, header, context, firstCode, lastCode);
    }
    empty = blockCount == 0;
    return blockCount;
}
