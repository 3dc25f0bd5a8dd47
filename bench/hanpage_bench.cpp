// Builds the multi-source Han pages of the unified ideographs U+4E00..U+9FFF one after another, as
// the pagination makes them, from the real Unihan IRG sources and radical-stroke values, with the
// source glyphs in the Noto Serif CJK faces: each page is laid out (entries measured, rows and
// labels placed) on a 96 dpi reference context and released. A report of the data load ends the run.
// Prints pages=N, ms=N (all pages, built once each), page_ms_max=N and page_ms_median=N (of each
// page's fastest of three builds), pages_per_second=N and page_ms_max_first_build=N (the slowest
// page as first built, which other processes on the machine may have held up), one per line.
// Usage: hanpage_bench [Unihan_IRGSources.txt (default: the build's copy)]
#include "bench/BenchClock.h"
#include "bench/PrintingSeam.h"
#include "bench/BenchFonts.h"
#include "bench/BenchPage.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "layout/format/BookFormat.h"
#include "layout/hanpages/MultihanPage.h"
#include "tests/layout/HanFonts.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr unsigned kFirst = 0x4E00;
constexpr unsigned kLast = 0x9FFF;
// Each page is built this often and timed by its fastest build, so that a page that another process
// held up on a shared machine does not count as slow.
constexpr int kRuns = 3;

} // namespace

int wmain(int argc, wchar_t** argv) {
    CPrintingSeam seam;
    SetModalSeam(&seam);
    const wchar_t* sources = argc > 1 ? argv[1] : TESSERA_UNIHAN_DATA L"\\Unihan_IRGSources.txt";
    if (!LoadUnihanDatabase(sources)) {
        std::fprintf(stderr, "the Unihan data could not be loaded\n");
        return 1;
    }
    CBenchChartFonts fonts;
    InstallHanFonts();
    CBookFormat format;
    format.SetBookDefaults();
    format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
    CBenchPage measure(96, 1, 1);

    std::vector<double> times;
    double total = 0;
    double firstBuildMax = 0;
    for (unsigned first = kFirst; first <= kLast;) {
        unsigned next = first;
        double best = 0;
        for (int run = 0; run < kRuns; ++run) {
            const double pageStart = Now();
            CMultihanPage* page = new CMultihanPage(&format, GetModuleHandleW(nullptr), nullptr, first, kLast,
                                                    nullptr, static_cast<int>(times.size()) + 1);
            page->Layout(measure.context);
            next = page->lastCode + 1;
            page->Release();
            const double seconds = Now() - pageStart;
            best = run == 0 ? seconds : std::min(best, seconds);
            if (run == 0) {
                total += seconds;
                firstBuildMax = std::max(firstBuildMax, seconds);
            }
        }
        times.push_back(best * 1000.0);
        if (next <= first) {
            std::fprintf(stderr, "no entry placed on the page of U+%04X\n", first);
            return 1;
        }
        first = next;
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("pages=%zu\n", times.size());
    std::printf("ms=%.0f\n", total * 1000.0);
    std::printf("page_ms_max=%.2f\n", sorted.back());
    std::printf("page_ms_median=%.2f\n", sorted[sorted.size() / 2]);
    std::printf("pages_per_second=%.1f\n", times.size() / total);
    std::printf("page_ms_max_first_build=%.2f\n", firstBuildMax * 1000.0);
    FreeUnihanData();
    return 0;
}
