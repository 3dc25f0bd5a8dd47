// Builds one page of elements (a page frame with header, footer, page number, index tab and
// registration marks, and text lines in the body: a wrapped paragraph, code references and a tabbed
// line) and one chart page of a block (Greek and Coptic, its unassigned codes hatched, in the same
// frame), draws each into a memory bitmap at the dpi of the command line, writes the bitmaps as PNG
// files through the Windows Imaging Component, and times building and drawing the pages; then the
// first names-list page of that block in two columns from the real NamesList.txt, likewise; then the
// multi-source Han page of U+4E00 from the real Unihan IRG sources in the Noto Serif CJK faces, the
// compatibility-ideograph page of U+F900 from the names list with the real standardized variation
// sequences, and the first variation summary page of the Mathematical Operators, likewise.
// Prints pages_built_per_second=N, pages_drawn_per_second=N, chart_pages_built_per_second=N,
// chart_pages_drawn_per_second=N, names_pages_built_per_second=N, names_pages_drawn_per_second=N,
// han_pages_built_per_second=N, han_pages_drawn_per_second=N, compat_pages_built_per_second=N,
// compat_pages_drawn_per_second=N, variation_pages_built_per_second=N and
// variation_pages_drawn_per_second=N (at that dpi), one per line.
// Usage: page_png [dpi (default 600)] [output.png (default page.png)] [chart.png (default chart_page.png)]
//        [names.png (default names_page.png)] [han.png (default han_page.png)]
//        [compat.png (default compat_page.png)] [variation.png (default variation_page.png)]
// With --book, lays out the whole book of the real NamesList.txt in the default format and fonts
// and writes one of its pages: the page of that index, or for U+XXXX the first page showing that
// code point; prints page=N (the index).
// Usage: page_png --book INDEX|U+XXXX [dpi (default 600)] [output.png (default book_page.png)]
#include "bench/BenchBook.h"
#include "bench/BenchClock.h"
#include "bench/BenchFonts.h"
#include "bench/BenchPage.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/variations/VariationData.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/ui/DeferredMessages.h"
#include "core/sets/SetSlots.h"
#include "fonts/draw/DrawContext.h"
#include "layout/blocks/BlockHead.h"
#include "layout/chartpages/ExternalChartPage.h"
#include "layout/elements/TabbedLine.h"
#include "layout/elements/TextLabel.h"
#include "layout/format/BookFormat.h"
#include "layout/compatpages/CompatHanPage.h"
#include "layout/hanpages/MultihanPage.h"
#include "layout/pages/Page.h"
#include "layout/pages/PageFrame.h"
#include "layout/pages/RegisterMark.h"
#include "layout/tables/TablePage.h"
#include "layout/variationpages/VariationPage.h"
#include <string>
#include "tests/layout/HanFonts.h"
#include "tests/support/MemoryBitmap.h"
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace {

const wchar_t kParagraph[] =
    L"The characters of this block are arranged in the order of the standard's code charts; for "
    L"the compatibility forms see 00C0..00FF and the combining marks 0300-036F. A very long "
    L"word such as Donaudampfschifffahrtsgesellschaftskapitaenswitwe is cut where it must be.";
const wchar_t kReferences[] =
    L"\u2192 0041 latin capital letter a\n\u2192 00E9 latin small letter e with acute";
const int kTabs[] = {0, 1200, 3600};

wchar_t* NewText(const wchar_t* text) {
    wchar_t* copy = new wchar_t[wcslen(text) + 1];
    wcscpy(copy, text);
    return copy;
}

// The page: frame first, the marks before it, then the body's lines.
CPage* BuildPage(const CBookFormat& format, CDrawContext& context, int number) {
    CPage* page = new CPage(&format, GetModuleHandleW(nullptr), number);
    page->firstCode = 0x0100;
    page->lastCode = 0x017F;
    RECT body;
    format.GetBodyRectOnPaper(body);
    RECT row = {body.left, body.top + 600, body.right, body.top + 700};
    CTabbedLine* tabbed = new CTabbedLine(row, nullptr, kTabs, 3);
    tabbed->AddTextCell(NewText(L"0100"), 0);
    tabbed->AddTextCell(NewText(L"LATIN CAPITAL LETTER A WITH MACRON"), 1);
    tabbed->AddTextCell(NewText(L"\u0100"), 2);
    tabbed->SetRect(row);
    page->AddElementFirst(tabbed);
    RECT refs = {body.left + 360, body.top + 1800, body.left + 5400, body.top + 1900};
    page->AddElementFirst(
        new CTextLine(nullptr, kReferences, 0, refs, FixedFont::CodeInList, 24, 0, 20, 0, 0));
    RECT text = {body.left, body.top + 2800, body.left + 4320, body.top + 2900};
    page->AddElementFirst(
        new CTextLine(nullptr, kParagraph, 0, text, FixedFont::CodeInList, 24, 0, 20, 0, 360));
    BuildPageFrame(*page, L"Latin Extended-A", context, page->firstCode, page->lastCode);
    page->AddElementFirst(new CRegisterMark(format));
    return page;
}

// Draws the page into a white bitmap at the dpi, writes it to the file and prints how many pages of
// it are drawn per second under the name.
bool DrawAndTime(CPage& page, const CBookFormat& format, int dpi, const wchar_t* output, const char* name) {
    CMemoryBitmap bitmap(MulDiv(format.paperWidth, dpi, 1440), MulDiv(format.paperHeight, dpi, 1440));
    CDrawContext context;
    context.Attach(bitmap.Dc());
    SetViewportExtEx(bitmap.Dc(), dpi, dpi, nullptr);
    const RECT paper = {0, 0, format.paperWidth, format.paperHeight};
    page.Draw(context, paper);
    if (!bitmap.SavePng(output)) {
        std::fprintf(stderr, "the PNG could not be written\n");
        return false;
    }
    const int draws = dpi > 300 ? 20 : 100;
    const double start = Now();
    for (int i = 0; i < draws; ++i)
        page.Draw(context, paper);
    GdiFlush();
    std::printf("%s=%.1f\n", name, draws / (Now() - start));
    return true;
}

// The first chart page of the block, its blocks built.
CExternalChartPage* BuildChartPage(const CBookFormat& format, CDrawContext& context, const CBlockHead& block,
                                   int number) {
    CExternalChartPage* page = new CExternalChartPage(&format, GetModuleHandleW(nullptr), number, &block,
                                                      block.firstCode, block.lastCode);
    page->BuildBlocks(context);
    return page;
}

// The names-list page of the block from its first entry; cursor ends where the next page starts.
CTablePage* BuildNamesPage(CBookFormat& format, CDrawContext& context, const CBlockHead& block,
                           CItem*& cursor, int number) {
    return new CTablePage(block.firstCode, block.lastCode, &format, GetModuleHandleW(nullptr), context,
                          cursor, &block, number);
}

// The multi-source page from the block's first code, laid out.
CMultihanPage* BuildHanPage(CBookFormat& format, CDrawContext& context, const CBlockHead& block, int number) {
    CMultihanPage* page = new CMultihanPage(&format, GetModuleHandleW(nullptr), &block, block.firstCode,
                                            block.lastCode, nullptr, number);
    page->Layout(context);
    return page;
}

// Builds the page builds times, then once more to draw it (DrawAndTime); the figures under the names
// "<kind>_pages_built_per_second" and "<kind>_pages_drawn_per_second".
template <class Build>
bool BuildDrawAndTime(const char* kind, int builds, Build build, const CBookFormat& format, int dpi,
                      const wchar_t* output) {
    const double start = Now();
    for (int i = 0; i < builds; ++i)
        build()->Release();
    std::printf("%s_pages_built_per_second=%.0f\n", kind, builds / (Now() - start));
    CPage* page = build();
    const bool drawn =
        DrawAndTime(*page, format, dpi, output, (std::string(kind) + "_pages_drawn_per_second").c_str());
    page->Release();
    return drawn;
}

// The first variation summary (a Generated item) after the code's entry; null when none.
CItem* SummaryAfter(CItem* first, unsigned code) {
    for (CItem* item = FindCodeItem(first, code); item; item = item->next)
        if (item->type == ItemType::Generated)
            return item;
    return nullptr;
}

// The index of the first page from its argument: a decimal index or U+ and the hex code of a code
// point the page shows; -1 when there is none.
int FindBookPage(const wchar_t* which, int pages) {
    if (wcsncmp(which, L"U+", 2) != 0)
        return _wtoi(which) < pages ? _wtoi(which) : -1;
    const unsigned code = wcstoul(which + 2, nullptr, 16);
    for (int i = 0; i < pages; ++i) {
        const CPageMaker* maker = GetPageMaker(i);
        if (maker && maker->HasCodes() && maker->firstCode <= code && code <= maker->lastCode)
            return i;
    }
    return -1;
}

int WriteBookPage(int argc, wchar_t** argv) {
    const int dpi = argc > 3 ? _wtoi(argv[3]) : 600;
    const wchar_t* output = argc > 4 ? argv[4] : L"book_page.png";
    if (argc < 3 || dpi < 10 || dpi > 2400) {
        std::fprintf(stderr, "usage: page_png --book INDEX|U+XXXX [dpi] [output.png]\n");
        return 2;
    }
    CBenchBook book;
    const int pages = book.LayOut();
    const int index = FindBookPage(argv[2], pages);
    if (index < 0) {
        std::fprintf(stderr, "the book of %d pages has no such page\n", pages);
        return 1;
    }
    PagePtr page(GetLaidOutPage(index));
    if (!page) {
        std::fprintf(stderr, "page %d could not be made\n", index);
        return 1;
    }
    const CBookFormat& format = book.Format();
    CMemoryBitmap bitmap(MulDiv(format.paperWidth, dpi, 1440), MulDiv(format.paperHeight, dpi, 1440));
    CDrawContext context;
    context.Attach(bitmap.Dc());
    SetViewportExtEx(bitmap.Dc(), dpi, dpi, nullptr);
    page->Draw(context, RECT{0, 0, format.paperWidth, format.paperHeight});
    if (!bitmap.SavePng(output)) {
        std::fprintf(stderr, "the PNG could not be written\n");
        return 1;
    }
    std::printf("page=%d\n", index);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1 && wcscmp(argv[1], L"--book") == 0)
        return WriteBookPage(argc, argv);
    const int dpi = argc > 1 ? _wtoi(argv[1]) : 600;
    const wchar_t* output = argc > 2 ? argv[2] : L"page.png";
    const wchar_t* chartOutput = argc > 3 ? argv[3] : L"chart_page.png";
    const wchar_t* namesOutput = argc > 4 ? argv[4] : L"names_page.png";
    const wchar_t* hanOutput = argc > 5 ? argv[5] : L"han_page.png";
    const wchar_t* compatOutput = argc > 6 ? argv[6] : L"compat_page.png";
    const wchar_t* variationOutput = argc > 7 ? argv[7] : L"variation_page.png";
    if (dpi < 10 || dpi > 2400) {
        std::fprintf(stderr, "dpi must lie in 10..2400\n");
        return 2;
    }
    CBookFormat format;
    format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
    format.paperWidth = format.pageWidth + 2160;
    format.paperHeight = format.pageHeight + 2160;
    format.layoutFlags |= LayoutFlag::HeadersOnScreen | LayoutFlag::AutomaticHeaders | LayoutFlag::IndexTab |
                          LayoutFlag::RegistrationMarks | LayoutFlag::PageNumberInFooter |
                          LayoutFlag::DateInFooter;
    wcscpy(format.pageNumberPattern, L"Page ##");
    wcscpy(format.datePattern, L"dd MMM yyyy");
    wcscpy(format.runningText, L"Tessera code charts");

    CBenchPage measure(96, 1, 1);
    CPage* page = BuildPage(format, measure.context, 27);
    const int builds = 200;
    double start = Now();
    for (int i = 0; i < builds; ++i) {
        CPage* built = BuildPage(format, measure.context, 27 + i);
        RECT bounds;
        for (CPageElem* e = built->Elements(); e; e = e->GetNext())
            e->GetBounds(measure.context, bounds);
        built->Release();
    }
    std::printf("pages_built_per_second=%.0f\n", builds / (Now() - start));
    const bool drawn = DrawAndTime(*page, format, dpi, output, "pages_drawn_per_second");
    page->Release();
    if (!drawn)
        return 1;

    CBenchChartFonts fonts;
    CBitSet* unassigned = new CBitSet;
    for (auto range : {std::pair<unsigned, unsigned>{0x0378, 0x0379},
                       {0x0380, 0x0383},
                       {0x038B, 0x038B},
                       {0x038D, 0x038D},
                       {0x03A2, 0x03A2}})
        unassigned->AddRange(range.first, range.second);
    StoreInSetSlot(unassigned, SetSlot::NotInNamesList);
    format.displayFlags |= DisplayFlag::MarkUnassigned;
    const CBlockHead greek(L"Greek and Coptic", 16, 0x0370, 0x03FF);
    const bool chartDrawn = BuildDrawAndTime(
        "chart", 50, [&] { return BuildChartPage(format, measure.context, greek, 28); }, format, dpi,
        chartOutput);
    StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    if (!chartDrawn)
        return 1;

    CDeferredMessages kept;
    CDeferringModalSeam answering(kept);
    CNamelist names;
    LoadRealNamesList(names);
    CItem* first = FindCodeItem(names.First(), greek.firstCode);
    if (!first) {
        std::fprintf(stderr, "NamesList.txt has no entry of U+%04X\n", greek.firstCode);
        return 1;
    }
    format.namelistColumns = 2;
    const auto namesPage = [&] {
        CItem* cursor = first;
        return BuildNamesPage(format, measure.context, greek, cursor, 29);
    };
    const bool namesDrawn = BuildDrawAndTime("names", 50, namesPage, format, dpi, namesOutput);
    if (!namesDrawn)
        return 1;

    if (!LoadUnihanDatabase(TESSERA_UNIHAN_DATA L"\\Unihan_IRGSources.txt")) {
        std::fprintf(stderr, "the Unihan data could not be loaded\n");
        return 1;
    }
    InstallHanFonts();
    const CBlockHead unified(L"CJK Unified Ideographs", 16, 0x4E00, 0x9FFF);
    const bool hanDrawn = BuildDrawAndTime(
        "han", 50, [&] { return BuildHanPage(format, measure.context, unified, 30); }, format, dpi,
        hanOutput);
    if (!hanDrawn)
        return 1;

    {
        CTextFile file(TESSERA_UNICODE_DATA L"\\StandardizedVariants.txt", false, CP_UTF8);
        ReadVariationData(file);
    }
    const CBlockHead compatibility(L"CJK Compatibility Ideographs", 28, 0xF900, 0xFAFF);
    CItem* compatFirst = FindCodeItem(names.First(), compatibility.firstCode);
    const CBlockHead operators(L"Mathematical Operators", 22, 0x2200, 0x22FF);
    CItem* summary = SummaryAfter(names.First(), operators.firstCode);
    if (!compatFirst || !summary) {
        std::fprintf(stderr, "NamesList.txt has no entry of U+F900 or no summary after U+2200\n");
        return 1;
    }
    const auto compatPage = [&] {
        CItem* at = compatFirst;
        return new CCompatHanPage(compatibility.firstCode, compatibility.lastCode, &format,
                                  GetModuleHandleW(nullptr), measure.context, at, &compatibility, 31);
    };
    const auto variationPage = [&] {
        CItem* at = summary;
        return new CVariationPage(operators.firstCode, operators.lastCode, &format, GetModuleHandleW(nullptr),
                                  measure.context, at, names.First(), &operators, 32);
    };
    const bool pagesDrawn = BuildDrawAndTime("compat", 20, compatPage, format, dpi, compatOutput) &&
                            BuildDrawAndTime("variation", 20, variationPage, format, dpi, variationOutput);
    FreeUnihanData();
    return pagesDrawn ? 0 : 1;
}
