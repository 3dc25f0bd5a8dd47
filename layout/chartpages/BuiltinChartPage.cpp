/*
 * Lays out one chart page from a table of block sizes, counted in columns of 16 codes. BuildBlocks
 * turns the page number into an index, finds the rows and columns that belong to it, adds a chart
 * block for each piece of a row, and then sets the code range and the frame. Codes are not stored
 * but counted: the first code of a row is 16 times the columns of all rows before it. An index
 * outside the table adds no block and leaves the page empty.
 */
#include "layout/chartpages/BuiltinChartPage.h"
#include "core/text/CodePage.h"
#include "layout/blocks/BuiltinBlocks.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/pages/PageFrame.h"
#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

// FormatCodePageName writes the number as "%5d " in front of the name.
constexpr int kNumberColumn = 6;
constexpr int kChartColumns = 16;

} // namespace

int IndexViewCodePageName(int codePage, wchar_t* buffer, int length) {
    wchar_t name[200];
    const int count = FormatCodePageName(200, codePage, name);
    if (count <= kNumberColumn || length < 1)
        return 0;
    // wcsncpy writes no terminator when the name fills the space it is given, so the last element
    // is set separately.
    wcsncpy(buffer, name + kNumberColumn, length - 1);
    buffer[length - 1] = 0;
    return static_cast<int>(wcslen(buffer));
}

CBuiltinChartPage::CBuiltinChartPage(const CBookFormat* format, HINSTANCE module, int pageNumber)
    : CChartPage(format, module, pageNumber, nullptr, 0x110000, 0x110000) {}

bool CBuiltinChartPage::FindChartViewPage(int page, int& row, int& firstColumn, int& columns) const {
    int column = 0;
    for (row = 0; row < kBuiltinBlockCount; ++row) {
        const int size = g_BuiltinBlocks[row];
        // Rounded up to count a part-filled last page: a row of 20 columns takes 2 pages, and the
        // second starts 16 columns in and has min(16, 20 - 16) = 4 columns.
        const int pages = (size + kChartColumns - 1) / kChartColumns;
        if (page < pages) {
            firstColumn = column + page * kChartColumns;
            columns = std::min(kChartColumns, size - page * kChartColumns);
            return true;
        }
        // From here page counts from the start of the next row, and column is that row's first
        // column in the whole table.
        page -= pages;
        column += size;
    }
    return false;
}

void CBuiltinChartPage::AddRowBlock(int row, int firstColumn, int columns, POINT origin, unsigned options) {
    std::unique_ptr<wchar_t[]> name(CTextLabel::NewResourceText(module, IDS_BLOCK_FIRST + row));
    const ChartBlockRecord record = BlockRecord(origin, columns, kUnicodeCodePage, options);
    AddBlock(CreateChartBlock(name.get(), *format, record, firstColumn * 16u), false);
}

void CBuiltinChartPage::AddFrame(CDrawContext& context, const wchar_t* header) {
    if (format->ShowsHeadersOnScreen())
        BuildPageFrame(*this, header, context, firstCode, lastCode);
}

int CBuiltinChartPage::BuildBlocks(CDrawContext& context) {
    const int page = pageNumber - format->startingPage;
    const SIZE cell = {format->cellWidth, format->cellHeight};
    const unsigned options = format->displayFlags;
    if (format->ShowsCharts()) {
        int row, firstColumn, columns;
        if (page >= 0 && FindChartViewPage(page, row, firstColumn, columns)) {
            POINT origin;
            PlaceBlocks(origin, cell, columns);
            AddRowBlock(row, firstColumn, columns, origin, options);
            firstCode = firstColumn * 16u;
            lastCode = (firstColumn + columns) * 16u - 1;
            std::unique_ptr<wchar_t[]> name(CTextLabel::NewResourceText(module, IDS_BLOCK_FIRST + row));
            AddFrame(context, name.get());
        }
    } else if (page >= 0 && page < 0x110000 / 256) {
        // Pages are cut at fixed columns here, whatever rows meet there: page 2 is columns 32 to
        // 47, codes 0x200 to 0x2FF.
        const int pageStart = page * kChartColumns, pageEnd = pageStart + kChartColumns;
        POINT origin;
        PlaceBlocks(origin, cell, kChartColumns);
        origin.y += cell.cy / 4;
        int row = 0, rowStart = 0;
        // Passes over the rows that end at or before the page's start, which leaves rowStart at
        // the beginning of the row that holds pageStart.
        while (row < kBuiltinBlockCount && rowStart + g_BuiltinBlocks[row] <= pageStart)
            rowStart += g_BuiltinBlocks[row++];
        int column = pageStart;
        while (row < kBuiltinBlockCount && column < pageEnd && blockCount < kMaxBlocks) {
            // A row begun on an earlier page continues at pageStart, because its block runs from
            // column, not from rowStart.
            const int rowEnd = std::min(rowStart + int(g_BuiltinBlocks[row]), pageEnd);
            // Only the row at the page's start may run on past its end.
            if (column > pageStart && rowEnd == pageEnd && rowStart + g_BuiltinBlocks[row] > pageEnd)
                break;
            POINT at = {origin.x + (column - pageStart) * cell.cx, origin.y};
            AddRowBlock(row, column, rowEnd - column, at, options | DisplayFlag::Frames10);
            column = rowEnd;
            rowStart += g_BuiltinBlocks[row++];
        }
        firstCode = pageStart * 16u;
        // column stands where the last block ended, so the range follows the blocks added: a page
        // from column 16 that stops at column 24 ends at 24 * 16 - 1 = 0x17F.
        lastCode = column * 16u - 1;
        wchar_t header[kFormatTextSize];
        if (format->headerCenter[0])
            wcscpy(header, format->headerCenter);
        else
            IndexViewCodePageName(format->codePage, header, kFormatTextSize);
        AddFrame(context, header);
    }
    empty = blockCount == 0;
    return blockCount;
}
