// Times the loading of UnicodeData.txt into its five properties and of DerivedCoreProperties.txt
// into its value sets and the merged property. Prints one name=value per line; times are
// milliseconds, the best of several rounds.
#include "chardata/properties/UCDPropPredefined.h"
#include "chardata/properties/UniDataProp.h"
#include "core/base/Except.h"
#include <cstdio>
#include <functional>

namespace {

const int kRounds = 5;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart);
}

// The best time of the load over the rounds; the file is opened anew in each.
double BestMilliseconds(const std::function<void()>& load) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        LARGE_INTEGER from, to;
        QueryPerformanceCounter(&from);
        load();
        QueryPerformanceCounter(&to);
        double each = Milliseconds(from, to);
        if (round == 0 || each < best)
            best = each;
    }
    return best;
}

} // namespace

// The arguments, when given, are the paths of UnicodeData.txt and DerivedCoreProperties.txt.
int wmain(int argc, wchar_t** argv) {
    const wchar_t* unicodeData = argc > 1 ? argv[1] : TESSERA_UNICODE_DATA L"\\UnicodeData.txt";
    const wchar_t* coreProperties = argc > 2 ? argv[2] : TESSERA_UNICODE_DATA L"\\DerivedCoreProperties.txt";
    try {
        int lines = 0;
        int ranges = 0;
        double ms = BestMilliseconds([&] {
            CTextFile file(unicodeData, false, 1252);
            CUniDataProp reader(file);
            lines = reader.Read();
            CProperty* category = reader.GetProperty(UniDataField::GeneralCategory);
            ranges = category->GetRangeCount();
            category->Release();
        });
        wprintf(L"unicodedata_lines=%d\nunicodedata_category_ranges=%d\nunicodedata_ms=%.2f\n", lines, ranges,
                ms);

        int sets = 0;
        bool merged = false;
        ms = BestMilliseconds([&] {
            CTextFile file(coreProperties, false, CP_UTF8);
            CUCDPropPredefined reader(file, PredefinedGroup::Core);
            lines = reader.Read();
            sets = 0;
            for (int i = 0; i < reader.GetValueSetCount(); ++i)
                sets += reader.GetValueSet(i) != nullptr;
            // The core properties overlap: the merge ends at the first code point in two sets.
            CProperty* property = reader.BuildProperty();
            merged = property != nullptr;
            ReleaseReference(property);
        });
        wprintf(L"core_lines=%d\ncore_sets=%d\ncore_merged=%d\ncore_ms=%.2f\n", lines, sets, merged ? 1 : 0,
                ms);
    } catch (const CExcept& e) {
        fwprintf(stderr, L"error %d: %ls\n", e.MessageId(), e.Detail());
        return 1;
    }
    return 0;
}
