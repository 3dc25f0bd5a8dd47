/*
 * Keeps a row of character blocks in front of an ordinary page and deletes them with it. Hit tests
 * and code lookups ask the blocks in index order and fall back to CPage when none answers, while
 * drawing paints the page first and the blocks over it. A derived page fills the row in a fixed
 * order: place the origin, make a record from it, create a block from the record, hand the block
 * to AddBlock.
 */
#include "layout/chartpages/ChartPage.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/ChartLocate.h"
#include "layout/pages/RegisterMark.h"
#include <new>

CChartPage::CChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber, const CBlockHead* block,
                       unsigned firstCode, unsigned lastCode)
    : CPage(format, module, pageNumber) {
    this->block = block;
    this->firstCode = firstCode;
    this->lastCode = lastCode;
    // No blocks are built here: BuildBlocks is pure virtual at this level, so a derived
    // constructor has to run it.
    if (format->ShowsRegistrationMarks())
        AddElementFirst(new CRegisterMark(*format));
}

CChartPage::~CChartPage() {
    for (int i = 0; i < blockCount; ++i)
        delete blocks[i];
}

void CChartPage::Draw(CDrawContext& context, const RECT& clip) {
    CPage::Draw(context, clip);
    for (int i = 0; i < blockCount; ++i)
        blocks[i]->Draw(context, clip);
}

CLocate* CChartPage::HitTest(POINT point) {
    for (int i = 0; i < blockCount; ++i) {
        CCellLocation cell;
        blocks[i]->LocateCell(cell, point);
        // 0x110000 is one past the last Unicode code point and stands for no code; such a cell
        // leaves the point to the next block.
        if (cell.code != 0x110000) {
            const CCharBlock& hit = *blocks[i];
            // With originX 100, cells 50 wide and a cell starting at 200 this gives column 2; the
            // test keeps a zero width from dividing.
            const int column = hit.cellWidth > 0 ? (cell.cell.left - hit.originX) / hit.cellWidth : 0;
            return new CChartLocate(cell.code, column, cell.cell);
        }
    }
    return CPage::HitTest(point);
}

unsigned CChartPage::CodeAtPoint(POINT point) {
    for (int i = 0; i < blockCount; ++i) {
        const unsigned code = blocks[i]->CodeAtPoint(point);
        if (code != 0x110000)
            return code;
    }
    return CPage::CodeAtPoint(point);
}

bool CChartPage::FindCodeRect(RECT& out, unsigned code) {
    for (int i = 0; i < blockCount; ++i)
        if (blocks[i]->FindCodeRect(out, code))
            return true;
    return CPage::FindCodeRect(out, code);
}

bool CChartPage::IsEmptyPage() {
    empty = blockCount == 0;
    return empty;
}

void CChartPage::PlaceBlocks(POINT& origin, SIZE cell, int columns) {
    RECT body;
    format->GetBodyRectOnPaper(body);
    origin.x = body.left + format->chartOffsetX + (body.right - body.left - columns * cell.cx) / 2;
    origin.y = body.bottom - format->chartOffsetY - 16 * cell.cy;
    // On even pages the side margins change places: on paper 1000 wide a body from 100 to 800
    // becomes 200 to 900, so the chart moves by 1000 - 800 - 100 = 100.
    if (format->UsesMirrorMargins() && IsEvenPage())
        origin.x += format->paperWidth - body.right - body.left;
    if (format->TestLayoutBit31()) {
        // Compares 16.75 cell heights with the body height: cells 40 high take 670, so in a body
        // 650 high the chart moves down by 20.
        const int overlap = MulDiv(335, cell.cy, 20) + body.top - body.bottom;
        if (overlap > 0)
            origin.y += overlap;
    } else if (!format->IsIndexView() && !(format->displayFlags & DisplayFlag::Frames10)) {
        origin.y -= cell.cy / 6;
    }
}

ChartBlockRecord CChartPage::BlockRecord(POINT origin, int columns, int codePage, unsigned options) const {
    // Row headings depend on the block count at this moment, so a record must be made after the
    // block before it was added.
    ChartBlockRecord record = {};
    record.format = {format->cellWidth, format->cellHeight, origin.x, origin.y, columns, 16};
    record.codePage = codePage;
    record.glyphFontId = FixedFont::ChartFont;
    record.labelFontId = FixedFont::CodePoint;
    record.options = options;
    record.captionFontId = FixedFont::BlockHeader;
    record.headerFontId = FixedFont::RowColumnLabel;
    // Row headings sit in the last column of the block before: only the first block has them.
    record.rowHeadings = blockCount == 0;
    return record;
}

bool CChartPage::AddBlock(CCharBlock* added, bool dropEmpty) {
    // The block belongs to this method from the call on; after a false answer the caller must not
    // use the pointer again.
    if (!added)
        return false;
    if (blockCount == kMaxBlocks || (dropEmpty && added->IsEmpty() && !format->ShowsEmptyCharts())) {
        delete added;
        return false;
    }
    blocks[blockCount++] = added;
    return true;
}

CCharBlock* CreateChartBlock(const wchar_t* name, const CBookFormat& format, const ChartBlockRecord& record,
                             unsigned firstCode) {
    CCharBlock* block = nullptr;
    if (record.options & DisplayFlag::BareChart)
        block = new (std::nothrow) CBareBlock(record, firstCode, name);
    else
        block = new (std::nothrow) CFramedBlock(firstCode, record, name);
    if (!block)
        return nullptr;
    for (int i = 0; i < 4; ++i) {
        // CLR_INVALID marks a colour that is not set and leaves the block's own in place.
        if (format.highlightFg[i] != CLR_INVALID)
            block->CCharGrid::colors[i] = format.highlightFg[i];
        if (format.highlightBg[i] != CLR_INVALID)
            block->CShadeGrid::colors[i] = format.highlightBg[i];
    }
    block->AttachSets(record.glyphFontId);
    return block;
}
