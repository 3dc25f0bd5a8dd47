// Time and memory of loading a consolidated Unihan database.
// Usage: unihan_bench PATH-OF-Unihan.txt [LOADS]; prints name=value lines. The time is the median of
// the loads (3 by default). The memory figures are those of the first load, which starts with no
// data loaded as a project opened first does; a later load holds the data before it until its own
// are in place, and its peak is printed apart.
#include "bench/BenchClock.h"
#include "bench/PrintingSeam.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanTables.h"
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

PROCESS_MEMORY_COUNTERS Memory() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters;
}

unsigned long long Bytes(SIZE_T bytes) {
    return static_cast<unsigned long long>(bytes);
}

long long FileBytes(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return 0;
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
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
    PROCESS_MEMORY_COUNTERS first = {};
    std::vector<double> seconds;
    for (int i = 0; i < loads; ++i) {
        double start = Now();
        if (!LoadUnihanDatabase(argv[1])) {
            fwprintf(stderr, L"cannot load %ls\n", argv[1]);
            return 1;
        }
        seconds.push_back(Now() - start);
        if (i == 0)
            first = Memory();
    }
    PROCESS_MEMORY_COUNTERS after = Memory();
    std::sort(seconds.begin(), seconds.end());
    double median = seconds[seconds.size() / 2];
    long long fileBytes = FileBytes(argv[1]);
    printf("unihan_loads=%d\n", loads);
    printf("unihan_lines=%d\n", g_UnihanLineCount);
    printf("unihan_file_bytes=%lld\n", fileBytes);
    printf("unihan_load_seconds=%.3f\n", median);
    printf("unihan_fastest_load_seconds=%.3f\n", seconds.front());
    printf("unihan_lines_per_second=%.0f\n", g_UnihanLineCount / median);
    printf("unihan_bytes_per_second=%.0f\n", static_cast<double>(fileBytes) / median);
    printf("unihan_arena_bytes=%llu\n", Bytes(g_UnihanArena->GetUsed()));
    printf("unihan_arena_free_bytes=%llu\n", Bytes(kUnihanArenaSize - g_UnihanArena->GetUsed()));
    printf("unihan_arena_committed_bytes=%llu\n", Bytes(g_UnihanArena->GetCommitted()));
    printf("unihan_arena_reserved_bytes=%llu\n", Bytes(g_UnihanArena->GetReserved()));
    printf("working_set_before_bytes=%llu\n", Bytes(before));
    printf("working_set_after_bytes=%llu\n", Bytes(first.WorkingSetSize));
    printf("peak_working_set_bytes=%llu\n", Bytes(first.PeakWorkingSetSize));
    // What the first load may take: its arena, the file mapped whole and 20 MB.
    printf("peak_working_set_budget_bytes=%llu\n",
           Bytes(g_UnihanArena->GetCommitted()) + static_cast<unsigned long long>(fileBytes) + 20000000ull);
    printf("peak_working_set_reload_bytes=%llu\n", Bytes(after.PeakWorkingSetSize));
    FreeUnihanData();
    printf("working_set_freed_bytes=%llu\n", Bytes(Memory().WorkingSetSize));
    SetModalSeam(nullptr);
    return 0;
}
