// Times the set algebra on sets as large as the general categories of the Unicode data: union and
// intersection of two categories, and the complement of one. Prints one name=value per line; times
// are nanoseconds per operation, the best of several rounds.
#include "core/base/Except.h"
#include "core/sets/SetAlgebra.h"
#include "core/files/TextFile.h"
#include <cstdio>
#include <cwchar>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

bool EndsWith(const std::wstring& text, const wchar_t* end) {
    size_t n = wcslen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

const int kCopies = 200;
const int kRounds = 7;
// The members of every general category, read from UnicodeData.txt. A range is given by two lines
// whose names end in ", First>" and ", Last>".
std::map<std::wstring, std::unique_ptr<CBitSet>> ReadCategories(const wchar_t* path) {
    std::map<std::wstring, std::unique_ptr<CBitSet>> categories;
    CTextFile file(path, false, 1252);
    unsigned rangeFirst = kNoCodePoint;
    while (const wchar_t* line = file.ReadLine()) {
        const wchar_t* name = wcschr(line, L';');
        const wchar_t* category = name ? wcschr(name + 1, L';') : nullptr;
        const wchar_t* end = category ? wcschr(category + 1, L';') : nullptr;
        if (!end)
            continue;
        unsigned code = static_cast<unsigned>(wcstoul(line, nullptr, 16));
        std::wstring fullName(name + 1, category);
        if (EndsWith(fullName, L", First>")) {
            rangeFirst = code;
            continue;
        }
        std::unique_ptr<CBitSet>& set = categories[std::wstring(category + 1, end)];
        if (!set)
            set.reset(new CBitSet);
        set->AddRange(EndsWith(fullName, L", Last>") && rangeFirst <= code ? rangeFirst : code, code);
        rangeFirst = kNoCodePoint;
    }
    return categories;
}

// The union of the categories whose names start with the letter.
std::unique_ptr<CBitSet> MajorClass(const std::map<std::wstring, std::unique_ptr<CBitSet>>& categories,
                                    wchar_t letter) {
    std::unique_ptr<CBitSet> set(new CBitSet);
    for (const auto& category : categories) {
        if (category.first[0] == letter)
            UnionInto(category.second.get(), set.get());
    }
    return set;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The best time of one operation on a fresh copy of target, over several rounds of many copies.
double NanosecondsPerOperation(const CBitSet& target, const std::function<void(CBitSet*)>& operation) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<CBitSet>> copies;
        for (int i = 0; i < kCopies; ++i)
            copies.emplace_back(new CBitSet(target));
        LARGE_INTEGER from, to;
        QueryPerformanceCounter(&from);
        for (auto& copy : copies)
            operation(copy.get());
        QueryPerformanceCounter(&to);
        double each = Seconds(from, to) * 1e9 / kCopies;
        if (round == 0 || each < best)
            best = each;
    }
    return best;
}

void Report(const wchar_t* name, const CBitSet* a, const CBitSet* b) {
    wprintf(L"%ls_members=%u,%u\n", name, a->Count(), b->Count());
    wprintf(L"union_%ls_ns=%.0f\n", name,
            NanosecondsPerOperation(*b, [a](CBitSet* target) { UnionInto(a, target); }));
    wprintf(L"intersection_%ls_ns=%.0f\n", name,
            NanosecondsPerOperation(*b, [a](CBitSet* target) { IntersectInto(a, target); }));
    wprintf(L"complement_%ls_ns=%.0f\n", name,
            NanosecondsPerOperation(*a, [](CBitSet* target) { ComplementSet(target); }));
}

} // namespace

// The one argument, when given, is the path of UnicodeData.txt.
int wmain(int argc, wchar_t** argv) {
    const wchar_t* path = argc > 1 ? argv[1] : TESSERA_UNICODE_DATA L"\\UnicodeData.txt";
    try {
        auto categories = ReadCategories(path);
        if (!categories[L"Lu"] || !categories[L"Ll"]) {
            fwprintf(stderr, L"%ls has no categories Lu and Ll\n", path);
            return 1;
        }
        Report(L"Lu_Ll", categories[L"Lu"].get(), categories[L"Ll"].get());
        std::unique_ptr<CBitSet> letters = MajorClass(categories, L'L');
        std::unique_ptr<CBitSet> marks = MajorClass(categories, L'M');
        Report(L"L_M", letters.get(), marks.get());
    } catch (const CExcept& e) {
        fwprintf(stderr, L"error %d: %ls\n", e.MessageId(), e.Detail());
        return 1;
    }
    return 0;
}
