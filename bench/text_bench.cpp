// Names per second measured and drawn through the text runs: the 34,954 character names of a
// NamesList.txt (every code line but the reserved ones) in the name-line font, Liberation Serif 8 pt
// (the free face with the metrics of the default "Times New Roman, 8"), on memory DCs mapped as
// 600-dpi and 96-dpi devices. Beside MeasureText and DrawText it times a bare GetTextExtentPoint32W
// of the same names in the same font, the cost MeasureText is held against. Prints name=value lines.
// Usage: text_bench [NamesList.txt]
#include "bench/BenchClock.h"
#include "bench/BenchPage.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/model/FillLogFont.h"
#include "fonts/model/SingleFont.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ReadNames(const wchar_t* path) {
    std::vector<std::wstring> names;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return names;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(read), &text[0],
                                    static_cast<int>(text.size())));
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        size_t tab = line.find(L'\t');
        if (tab < 4 || tab > 6 || line.find_first_not_of(L"0123456789ABCDEF") != tab)
            continue;
        std::wstring name = line.substr(tab + 1);
        if (name != L"<reserved>")
            names.push_back(name);
    }
    return names;
}

// The best of three passes over the names, in seconds.
template <class Pass> double Fastest(Pass pass) {
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        double start = Now();
        pass();
        best = std::min(best, Now() - start);
    }
    return best;
}

void Run(const std::vector<std::wstring>& names, CFont* font, int dpi) {
    CBenchPage page(dpi, 8, 0.5);
    CDrawContext& context = page.context;
    context.SelectFont(font);
    const int baseline = 360; // twips
    long long total = 0;
    const double extent = Fastest([&] {
        for (const std::wstring& name : names) {
            SIZE size;
            GetTextExtentPoint32W(page.dc, name.c_str(), static_cast<int>(name.size()), &size);
            total += size.cx;
        }
    });
    const double measure = Fastest([&] {
        for (const std::wstring& name : names) {
            SIZE size;
            context.MeasureText(name.c_str(), static_cast<int>(name.size()), size);
            total += size.cx;
        }
    });
    const double draw = Fastest([&] {
        for (const std::wstring& name : names)
            total += context.DrawText(name.c_str(), 0, baseline, static_cast<int>(name.size()));
    });
    const double n = static_cast<double>(names.size());
    std::printf("extent_names_per_second_%ddpi=%.0f\n", dpi, n / extent);
    std::printf("measure_names_per_second_%ddpi=%.0f\n", dpi, n / measure);
    std::printf("draw_names_per_second_%ddpi=%.0f\n", dpi, n / draw);
    std::printf("extent_us_per_name_%ddpi=%.2f\n", dpi, extent / n * 1e6);
    std::printf("measure_us_per_name_%ddpi=%.2f\n", dpi, measure / n * 1e6);
    std::printf("draw_us_per_name_%ddpi=%.2f\n", dpi, draw / n * 1e6);
    std::printf("measure_to_extent_ratio_%ddpi=%.2f\n", dpi, measure / extent);
    std::printf("checksum_%ddpi=%lld\n", dpi, total);
    context.ReleaseFont();
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* path = argc > 1 ? argv[1] : TESSERA_UNICODE_DATA L"\\NamesList.txt";
    std::vector<std::wstring> names = ReadNames(path);
    if (names.empty()) {
        std::fprintf(stderr, "no names read from %ls\n", path);
        return 1;
    }
    LOGFONTW logFont;
    FillLogFont(L"Liberation Serif", &logFont, 8, FW_NORMAL, false, false, DEFAULT_CHARSET, 0);
    CSingleFont* font = new CSingleFont(logFont, true);
    std::printf("names=%zu\n", names.size());
    for (int dpi : {600, 96})
        Run(names, font, dpi);
    font->Release();
    return 0;
}
