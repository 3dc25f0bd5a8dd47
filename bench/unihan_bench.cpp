// Time and memory of loading a consolidated Unihan database.
// Usage: unihan_bench PATH-OF-Unihan.txt [LOADS]; prints name=value lines.
#include "bench/BenchClock.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/base/ModalSeam.h"
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <cstdlib>

namespace {

// A report ends the run: it is printed, and a parse report is answered Abort.
class CPrintingSeam : public CModalSeam {
public:
    int MessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT flags) override {
        fwprintf(stderr, L"%ls: %ls\n", caption ? caption : L"", text ? text : L"");
        return (flags & MB_TYPEMASK) == MB_ABORTRETRYIGNORE ? IDABORT : IDOK;
    }
};

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fwprintf(stderr, L"usage: unihan_bench PATH-OF-Unihan.txt [LOADS]\n");
        return 2;
    }
    int loads = argc > 2 ? _wtoi(argv[2]) : 3;
    if (loads < 1)
        loads = 1;
    CPrintingSeam seam;
    SetModalSeam(&seam);
    SIZE_T before = Memory().WorkingSetSize;
    double best = 0;
    for (int i = 0; i < loads; ++i) {
        double start = Now();
        if (!LoadUnihanDatabase(argv[1])) {
            fwprintf(stderr, L"cannot load %ls\n", argv[1]);
            return 1;
        }
        double seconds = Now() - start;
        if (i == 0 || seconds < best)
            best = seconds;
    }
    PROCESS_MEMORY_COUNTERS after = Memory();
    printf("unihan_loads=%d\n", loads);
    printf("unihan_lines=%d\n", g_UnihanLineCount);
    printf("unihan_load_seconds=%.3f\n", best);
    printf("unihan_lines_per_second=%.0f\n", g_UnihanLineCount / best);
    printf("unihan_arena_bytes=%llu\n", static_cast<unsigned long long>(g_UnihanArena->GetUsed()));
    printf("unihan_arena_committed_bytes=%llu\n",
           static_cast<unsigned long long>(g_UnihanArena->GetCommitted()));
    printf("unihan_arena_reserved_bytes=%llu\n",
           static_cast<unsigned long long>(g_UnihanArena->GetReserved()));
    printf("working_set_before_bytes=%llu\n", static_cast<unsigned long long>(before));
    printf("working_set_after_bytes=%llu\n", static_cast<unsigned long long>(after.WorkingSetSize));
    printf("peak_working_set_bytes=%llu\n", static_cast<unsigned long long>(after.PeakWorkingSetSize));
    FreeUnihanData();
    printf("working_set_freed_bytes=%llu\n", static_cast<unsigned long long>(Memory().WorkingSetSize));
    SetModalSeam(nullptr);
    return 0;
}
