// Chart blocks drawn per second: a framed block of 8 columns by 16 rows (Greek and Coptic, with
// hatched unassigned cells, highlight splits and combining marks on their base in the block beside
// it) in DejaVu Sans 22 pt with the program's symbol fonts for the quoted code points and the
// label digits, drawn whole on a memory DC mapped as a 600-dpi and a 96-dpi device. Prints
// name=value lines.
// Usage: chart_bench
#include "bench/BenchClock.h"
#include "bench/BenchPage.h"
#include "core/sets/SetSlots.h"
#include "core/win/CriticalSectionLock.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/FillLogFont.h"
#include "layout/grids/CharBlock.h"
#include <cstdio>
#include <string>

namespace {

const wchar_t* const kSymbolFiles[] = {L"Specials.ttf", L"SpecialsUC4.ttf", L"SpecialsUC5.ttf",
                                       L"SpecialsUC6.ttf"};

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

CSingleFont* Element(const wchar_t* face, int size, int charset) {
    LOGFONTW logFont;
    FillLogFont(face, &logFont, size, FW_NORMAL, false, false, charset, 0);
    return new CSingleFont(logFont, true);
}

// DejaVu Sans with the elements of the faces, as a project's font list builds it.
CFont* Combined(int size, std::initializer_list<const wchar_t*> symbolFaces) {
    CCombinedFont* font = new CCombinedFont(L"DejaVu Sans", size);
    for (const wchar_t* face : symbolFaces)
        font->AddElement(Element(face, size, wcscmp(face, L"Specials") ? SYMBOL_CHARSET : DEFAULT_CHARSET),
                         font->AddSlot(), true);
    return font;
}

void Install(CFontTable& table, CFont* font, FontId id) {
    table.SetFont(font, id);
    font->Release();
}

void StoreRanges(int slot, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
    CBitSet* set = new CBitSet;
    for (const auto& range : ranges)
        set->AddRange(range.first, range.second);
    StoreInSetSlot(set, slot);
}

} // namespace

int wmain() {
    for (const wchar_t* file : kSymbolFiles)
        AddFontResourceExW((ProgramFolder() + file).c_str(), FR_PRIVATE, nullptr);
    CFontTable table;
    g_FontTable = &table;
    {
        CCriticalSectionLock lock(g_FontTableLock.Get());
        Install(table, Combined(22, {L"SpecialsUC4", L"SpecialsUC5", L"SpecialsUC6"}), FixedFont::ChartFont);
        Install(table, Combined(6, {L"Specials"}), FixedFont::CodePoint);
        Install(table, Combined(10, {L"Specials"}), FixedFont::RowColumnLabel);
    }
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
    g_FontTable = nullptr;
    for (const wchar_t* file : kSymbolFiles)
        RemoveFontResourceExW((ProgramFolder() + file).c_str(), FR_PRIVATE, nullptr);
    return 0;
}
