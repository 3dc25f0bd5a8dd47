// Lays out the whole book of the real NamesList.txt in the default format and fonts on the layout
// thread, then re-makes every page from its page maker and draws each into a letter-size bitmap at
// 96 and at 600 dpi.
// Prints pages=N, ms=N (the run), remake_ms_max=N and remake_ms_median=N (a page re-made from its
// maker, the fastest of three, a use of the reference context held), remake_with_context_ms_max=N
// and remake_with_context_ms_median=N (the context made and closed around each page), and
// pages_per_second_96=N and pages_per_second_600=N (pages drawn per second, the median over the
// book), one per line.
#include "bench/BenchBook.h"
#include "bench/BenchClock.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/draw/SharedContext.h"
#include "layout/pages/Page.h"
#include "tests/support/MemoryBitmap.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of GetLaidOutPage for each page, the fastest of the tries, so that a page that the
// shared machine interrupted once does not count as slow.
std::vector<double> RemakeTimes(int pages, int tries) {
    std::vector<double> times;
    for (int i = 0; i < pages; ++i) {
        double fastest = 1e9;
        for (int t = 0; t < tries; ++t) {
            const double start = Now();
            PagePtr page(GetLaidOutPage(i));
            fastest = std::min(fastest, (Now() - start) * 1000);
        }
        times.push_back(fastest);
    }
    return times;
}

// The median over the pages of the pages drawn per second at the dpi.
double DrawRate(const CBookFormat& format, int pages, int dpi) {
    CMemoryBitmap bitmap(MulDiv(format.paperWidth, dpi, 1440), MulDiv(format.paperHeight, dpi, 1440));
    CDrawContext context;
    context.Attach(bitmap.Dc());
    SetViewportExtEx(bitmap.Dc(), dpi, dpi, nullptr);
    const RECT paper = {0, 0, format.paperWidth, format.paperHeight};
    std::vector<double> rates;
    for (int i = 0; i < pages; ++i) {
        PagePtr page(GetLaidOutPage(i));
        if (!page)
            continue;
        const double start = Now();
        page->Draw(context, paper);
        GdiFlush();
        rates.push_back(1 / (Now() - start));
    }
    return Median(rates);
}

} // namespace

int wmain() {
    CBenchBook book;
    const int pages = book.LayOut();
    if (pages <= 0) {
        std::fprintf(stderr, "the book was not laid out\n");
        return 1;
    }
    std::printf("pages=%d\n", pages);
    std::printf("ms=%ld\n", static_cast<long>(g_LayoutDuration * 1000 / CLOCKS_PER_SEC));
    // With a use of the reference context held here a re-made page costs its own making; then again
    // with the context made and closed around each page, which on a machine without a printer
    // includes the failed query for one.
    AcquireReferenceContext();
    std::vector<double> remakes = RemakeTimes(pages, 3);
    ReleaseReferenceContext();
    std::printf("remake_ms_max=%.2f\n", *std::max_element(remakes.begin(), remakes.end()));
    std::printf("remake_ms_median=%.2f\n", Median(remakes));
    remakes = RemakeTimes(pages, 1);
    std::printf("remake_with_context_ms_max=%.2f\n", *std::max_element(remakes.begin(), remakes.end()));
    std::printf("remake_with_context_ms_median=%.2f\n", Median(remakes));
    std::printf("pages_per_second_96=%.0f\n", DrawRate(book.Format(), pages, 96));
    std::printf("pages_per_second_600=%.1f\n", DrawRate(book.Format(), pages, 600));
    return 0;
}
