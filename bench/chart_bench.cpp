// Chart blocks drawn per second: a framed block of 8 columns by 16 rows (Greek and Coptic, with
// hatched unassigned cells, highlight splits and combining marks on their base in the block beside
// it) in DejaVu Sans 22 pt with the program's symbol fonts for the quoted code points and the
// label digits, drawn whole on a memory DC mapped as a 600-dpi and a 96-dpi device. Prints
// name=value lines.
// Usage: chart_bench
#include "bench/BenchClock.h"
#include "bench/BenchFonts.h"
#include "bench/BenchPage.h"
#include "core/sets/SetSlots.h"
#include "fonts/draw/DrawContext.h"
#include "layout/grids/CharBlock.h"
#include <cstdio>

namespace {

void StoreRanges(int slot, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
    CBitSet* set = new CBitSet;
    for (const auto& range : ranges)
        set->AddRange(range.first, range.second);
    StoreInSetSlot(set, slot);
}

} // namespace

int wmain() {
    CBenchChartFonts fonts;
    StoreRanges(SetSlot::NotInNamesList, {{0x0378, 0x0379}, {0x0380, 0x0383}, {0x038B, 0x038B}});
    StoreRanges(SetSlot::Highlight1, {{0x0391, 0x03A9}});
    StoreRanges(SetSlot::Highlight2, {{0x03A0, 0x03AF}});
    StoreRanges(SetSlot::CombiningMarks, {{0x0300, 0x036F}});

    ChartBlockRecord record = {};
    record.format = {633, 792, 1440, 2 * 1440, 8, 16};
    record.codePage = kUnicodeCodePage;
    record.glyphFontId = FixedFont::ChartFont;
    record.labelFontId = FixedFont::CodePoint;
    record.options = GridOption::BlankUnassigned | GridOption::HatchUnassigned | GridOption::HasCaption;
    record.captionFontId = FixedFont::BlockHeader;
    record.headerFontId = FixedFont::RowColumnLabel;
    record.rowHeadings = true;
    const int cells = record.format.columns * record.format.rows;
    for (int dpi : {600, 96}) {
        CBenchPage page(dpi, 8, 11);
        CFramedBlock greek(0x0370, record, L"Greek and Coptic");
        CFramedBlock marks(0x0300, record, L"Combining Diacritical Marks");
        const RECT all = {0, 0, 1 << 20, 1 << 20};
        greek.Draw(page.context, all);
        const int rounds = dpi == 600 ? 10 : 40;
        double start = Now();
        for (int i = 0; i < rounds; ++i) {
            greek.Draw(page.context, all);
            marks.Draw(page.context, all);
        }
        const double seconds = (Now() - start) / (2 * rounds);
        std::printf("block_ms_%d_dpi=%.2f\n", dpi, 1000 * seconds);
        std::printf("cells_per_second_%d_dpi=%.0f\n", dpi, cells / seconds);
    }
    for (int slot :
         {SetSlot::NotInNamesList, SetSlot::Highlight1, SetSlot::Highlight2, SetSlot::CombiningMarks})
        StoreInSetSlot(nullptr, slot);
    return 0;
}
