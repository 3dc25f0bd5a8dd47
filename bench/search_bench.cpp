// Finds per second of a wildcard pattern and of a plain substring over every character name of
// UnicodeData.txt. Usage: search_bench [path of UnicodeData.txt]
#include "core/containers/DynArray.h"
#include "core/base/Except.h"
#include "core/search/Finder.h"
#include "core/files/TextFile.h"
#include "core/text/TextFunctions.h"
#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

const wchar_t kDefaultPath[] = L"Z:\\usr\\share\\unicode\\UnicodeData.txt";

// The second field of every line, in new arrays the caller frees.
void ReadNames(const wchar_t* path, CDynArray<wchar_t*>& names) {
    CTextFile file(path, false, CP_UTF8);
    int length = 0;
    while (const wchar_t* line = file.ReadLine(&length)) {
        const wchar_t* name = wcschr(line, L';');
        if (!name)
            continue;
        ++name;
        const wchar_t* end = wcschr(name, L';');
        names.Add(DupTextN(name, end ? static_cast<int>(end - name) : static_cast<int>(wcslen(name))));
    }
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Passes over all names until a second has gone by; prints the hits of one pass and the rate.
bool Measure(const char* label, const wchar_t* pattern, const CDynArray<wchar_t*>& names) {
    std::unique_ptr<CFinder> finder(CreateFinder(0, pattern));
    if (!finder)
        return false;
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    long long finds = 0;
    int hits = 0;
    do {
        hits = 0;
        for (wchar_t* const* name = names.Begin(); name != names.End(); ++name)
            hits += finder->Find(*name, -1);
        finds += names.GetCount();
        QueryPerformanceCounter(&now);
    } while (Seconds(start, now, frequency) < 1.0);
    std::printf("%s_pattern=%ls\n%s_hits=%d\n%s_matches_per_second=%.0f\n", label, pattern, label, hits,
                label, static_cast<double>(finds) / Seconds(start, now, frequency));
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* path = argc > 1 ? argv[1] : kDefaultPath;
    CDynArray<wchar_t*> names(0, nullptr, true);
    try {
        ReadNames(path, names);
    } catch (const CExcept& error) {
        std::fprintf(stderr, "cannot read %ls (message %d)\n", path, error.MessageId());
        return 1;
    }
    std::printf("names=%d\n", names.GetCount());
    bool ok =
        Measure("wildcard", L"<LATIN.*SMALL.*LETTER [a-z]>", names) && Measure("substring", L"LETTER", names);
    for (wchar_t** name = names.Begin(); name != names.End(); ++name)
        delete[] * name;
    return ok ? 0 : 1;
}
