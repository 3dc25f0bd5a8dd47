// Entries laid out per second as the pagination lays them out (measured on a 600 dpi twip context,
// on a thread other than the interface thread): every entry of a names list, and the generated
// entries of U+4E00..U+9FFF with their lines from the Unihan data's readings and numeric values.
// Usage: entry_bench [NamesList.txt [folder of Unihan_Readings.txt and Unihan_NumericValues.txt]]
// Prints name=value lines.
#include "bench/BenchClock.h"
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/ui/DeferredMessages.h"
#include "fonts/draw/DrawContext.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/entries/CharEntryIdeograph.h"
#include "layout/entries/CharEntryItem.h"
#include "layout/format/BookFormat.h"
#include "tests/support/MemoryBitmap.h"
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kDpi = 600;
// A names-list column of the default book page.
constexpr RECT kColumn = {0, 1440, 4300, 20000};

// The parts' text in one file, as LoadUnihanDatabase reads a consolidated database.
std::wstring JoinUnihanParts(const std::wstring& folder) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + L"entry_bench_unihan.txt";
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return std::wstring();
    for (const wchar_t* part : {L"Unihan_Readings.txt", L"Unihan_NumericValues.txt"}) {
        HANDLE in = CreateFileW((folder + L"\\" + part).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
        if (in == INVALID_HANDLE_VALUE) {
            CloseHandle(out);
            return std::wstring();
        }
        char buffer[65536];
        DWORD read = 0, written = 0;
        while (ReadFile(in, buffer, sizeof buffer, &read, nullptr) && read > 0)
            WriteFile(out, buffer, read, &written, nullptr);
        CloseHandle(in);
    }
    CloseHandle(out);
    return path;
}

struct CRun {
    int entries = 0;
    double seconds = 0;
};

void Print(const char* name, const CRun& run) {
    std::printf("%s_entries=%d\n", name, run.entries);
    std::printf("%s_entries_per_second=%.0f\n", name, run.entries / run.seconds);
    std::printf("%s_us_per_entry=%.1f\n", name, run.seconds * 1e6 / run.entries);
}

// Builds, measures and frees one entry after another.
template <class Make> CRun Measure(CDrawContext& context, Make make) {
    CRun run;
    const double start = Now();
    while (std::unique_ptr<CCharEntry> entry = make()) {
        RECT size;
        entry->Measure(context, size);
        ++run.entries;
    }
    run.seconds = Now() - start;
    return run;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring list = argc > 1 ? argv[1] : std::wstring(TESSERA_UNICODE_DATA) + L"\\NamesList.txt";
    const std::wstring unihan = argc > 2 ? argv[2] : std::wstring(TESSERA_UNIHAN_DATA);
    CFontTable::GetInstance();
    CDeferredMessages kept;
    CDeferringModalSeam answering(kept);

    CNamelist names;
    {
        CTextFile file(list.c_str(), false, 1252);
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(L"Nameslist file");
        LoadNamesListItems(names, file, context);
    }
    const std::wstring joined = JoinUnihanParts(unihan);
    if (joined.empty() || !LoadUnihanDatabase(joined.c_str())) {
        std::fprintf(stderr, "the Unihan parts could not be read from %ls\n", unihan.c_str());
        return 1;
    }
    DeleteFileW(joined.c_str());

    CBookFormat format;
    format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
    CMemoryBitmap bitmap(64, 64);
    CRun listed, ideographs;
    // The layout thread's work: what a box would show waits for the interface thread.
    std::thread layout([&] {
        CDrawContext context;
        context.Attach(bitmap.Dc());
        SetViewportExtEx(bitmap.Dc(), kDpi, kDpi, nullptr);
        CItem* item = names.First();
        listed = Measure(context, [&]() -> std::unique_ptr<CCharEntry> {
            while (item && item->type != ItemType::CharCode)
                item = item->next;
            if (!item)
                return nullptr;
            unsigned code = 0;
            CItem* next = nullptr;
            auto entry = std::make_unique<CCharEntryItemInList>(code, item, next, kColumn, &format);
            item = next;
            return entry;
        });
        unsigned code = 0x4E00;
        ideographs = Measure(context, [&]() -> std::unique_ptr<CCharEntry> {
            return code <= 0x9FFF ? std::make_unique<CCharEntryIdeograph>(code++, &format, kColumn) : nullptr;
        });
    });
    layout.join();
    Print("names_list", listed);
    Print("ideograph", ideographs);
    std::printf("deferred_messages=%d\n",
                kept.Count() + CFontTable::GetInstance()->DeferredMessages().Count());
    FreeUnihanData();
    return 0;
}
