/*
 * Checks how the cell widths of a source format turn into labelled header cells, and that each
 * entry of the format table keeps the rules tying its flags, sources and widths together. The
 * first test compares chosen headers written out as text; the second walks the whole table and
 * then tries lookups inside and outside its range.
 */
#include "layout/hansources/SrcFormat.h"
#include "layout/hansources/HanSource.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The header row as "label:first+span" cells joined by blanks.
std::wstring HeaderRow(int index) {
    const CSrcFormat& format = g_SrcFormats[index];
    // GetSrcHeaderCells returns how many of these cells it filled, and only those are read.
    CSrcHeaderCell cells[16];
    int n = GetSrcHeaderCells(format, cells);
    std::wstring row;
    for (int i = 0; i < n; ++i) {
        row += (i ? L" " : L"") + std::wstring(cells[i].label) + L":" + std::to_wstring(cells[i].firstCell) +
               L"+" + std::to_wstring(cells[i].span);
    }
    return row;
}

} // namespace

// Each first cell is the sum of the spans before it: in format 13 the spans 3 + 1 + 2 + 1 fill the
// 7 cells, and V starts at 3 + 1 + 2 = 6.
TEST(SrcFormat, HeaderCellsComeFromTheWidthsAndNeverFromTheSourceIndexes) {
    const struct {
        int index;
        const wchar_t* row;
    } cases[] = {
        // 11 sources over 7 cells: the labels of C, J, K and V; H, T, KP and the rest stand under
        // the label before them.
        {13, L"C:0+3 J:3+1 K:4+2 V:6+1"},
        {12, L"C:0+4 J:4+1 K:5+2 V:7+1 U:8+2 S:10+1"},
        {11, L"C:0+3 J:3+1 K:4+2"},
        {5, L"C:0+2 J:2+1 K:3+1 V:4+1 H:5+1"},
        {4, L"C:0+2 J:2+1 K:3+2 V:5+1"},
        {6, L""}, // all widths 0: neither a header nor packing
        {9, L""}, // variable
        {15, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderRow(c.index), c.row) << "format " << c.index;
}

TEST(SrcFormat, EveryHeaderTilesTheGlyphCellsAndTheFlagsFollowTheWidths) {
    for (int index = 0; index < kSrcFormatCount; ++index) {
        SCOPED_TRACE(index);
        const CSrcFormat& format = g_SrcFormats[index];
        for (int i = 0; i < format.count; ++i)
            EXPECT_TRUE(GetHanSource(format.sources[i])) << format.sources[i];
        CSrcHeaderCell cells[16];
        int n = GetSrcHeaderCells(format, cells);
        // Holds the cell where the coming label must start, so that a gap or an overlap fails at
        // once.
        int next = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(cells[i].firstCell, next);
            EXPECT_GT(cells[i].span, 0);
            next += cells[i].span;
        }
        EXPECT_EQ(next, format.hasHeader ? format.cells : 0) << "the header ends at the last stop";
        // The expected flags are spelled out by index, so reordering g_SrcFormats means changing
        // these conditions too.
        bool variable = index <= 3 || index == 8 || index == 9;
        EXPECT_EQ(format.variable, variable);
        EXPECT_FALSE(format.variable && format.hasHeader);
        EXPECT_EQ(format.hasHeader, !variable && index != 6 && index < 14);
    }
    EXPECT_EQ(g_SrcFormats[9].sources[0], kUcs2003Source);
    // The count is the first index past the end; it gives null, as a negative index does.
    EXPECT_EQ(GetSrcFormat(kSrcFormatCount), nullptr);
    EXPECT_EQ(GetSrcFormat(-1), nullptr);
    EXPECT_EQ(GetSrcFormat(13), &g_SrcFormats[13]);
}
