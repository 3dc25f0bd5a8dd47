// The time of loading a names list with the checks of a diagnostics flag word, and what the load
// leaves: usage namelist_bench LIST [FLAGS], FLAGS in hex (0 by default). The reference files of the
// checks (UnicodeData.txt, NameAliases.txt, NamedSequences.txt, NamedSequencesProv.txt) are taken
// from the list's own folder. Every report is answered with Retry. Prints name=value lines.
#include "bench/BenchClock.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "chardata/names/NamesListStats.h"
#include "chardata/project/ProjState.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/base/Except.h"
#include "core/base/ModalSeam.h"
#include "core/parse/ParseReports.h"
#include "core/files/Path.h"
#include "core/settings/State.h"
#include "core/files/TextFile.h"
#include "tests/support/ReportedMessage.h"
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLoads = 10;
constexpr size_t kListedReports = 100;
// The settings of the project the benchmark makes, removed afterwards.
const wchar_t kBenchKey[] = L"Software\\BRANT-inc\\TesseraBench";
const wchar_t kBenchRoot[] = L"Software\\BRANT-inc\\TesseraBench\\";

// Answers every report with Retry and every other modal interaction with Cancel, and keeps the
// reports' texts.
class CRetrySeam : public CModalSeam {
public:
    int MessageBox(HWND, const wchar_t* text, const wchar_t*, UINT) override {
        texts.emplace_back(text);
        return IDRETRY;
    }
    BOOL GetOpenFileName(OPENFILENAMEW*) override { return FALSE; }
    BOOL GetSaveFileName(OPENFILENAMEW*) override { return FALSE; }
    HRESULT PrintDlgEx(PRINTDLGEXW*) override { return E_FAIL; }
    INT_PTR DialogBoxParam(HINSTANCE, const wchar_t*, HWND, DLGPROC, LPARAM) override { return IDCANCEL; }
    BOOL PlaySound(const wchar_t*, DWORD) override { return TRUE; }

    std::vector<std::wstring> texts;
};

struct LoadResult {
    double ms;
    SIZE_T arenaBytes;
    SIZE_T arenaReserved;
    int items;
    int characters;
};

// One load as the book makes it: the file in code page 1252 unless it says otherwise.
LoadResult LoadOnce(const wchar_t* path) {
    auto list = std::make_unique<CNamelist>();
    double start = Now();
    {
        CTextFile file(path, false, 1252);
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(L"Nameslist file");
        LoadNamesListItems(*list, file, context);
    }
    LoadResult result = {(Now() - start) * 1000, g_NamelistArena->GetUsed(), g_NamelistArena->GetReserved(),
                         0, g_NamesListStats.characters};
    for (const CItem* item = list->First(); item; item = item->next)
        ++result.items;
    return result;
}

// The project whose reference files lie in the folder.
void UseReferenceFolder(CProjState& state, const std::wstring& folder) {
    const struct {
        int slot;
        const wchar_t* name;
    } files[] = {{ProjectFileSlot::UnicodeDataFile, L"UnicodeData.txt"},
                 {ProjectFileSlot::NameAliasesFile, L"NameAliases.txt"},
                 {ProjectFileSlot::NamedSequencesFile, L"NamedSequences.txt"},
                 {ProjectFileSlot::NamedSequencesProvFile, L"NamedSequencesProv.txt"}};
    for (const auto& file : files)
        state.SetSlotPath(file.slot, (folder + file.name).c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        fwprintf(stderr, L"usage: namelist_bench LIST [FLAGS]\n");
        return 2;
    }
    CRefString fullPath;
    int fileName = GetFullPath(argv[1], fullPath);
    if (fileName == 0) {
        fwprintf(stderr, L"cannot resolve %ls\n", argv[1]);
        return 1;
    }
    const wchar_t* path = fullPath.Chars();
    std::wstring folder(path, fileName);
    g_DiagnosticFlags = argc > 2 ? wcstoul(argv[2], nullptr, 16) : 0;

    CRetrySeam seam;
    SetModalSeam(&seam);
    SetSettingsRootKey(kBenchRoot);
    int status = 0;
    {
        CProjState state(nullptr);
        g_DiscardOnExit = true;
        UseReferenceFolder(state, folder);
        try {
            std::vector<LoadResult> results;
            size_t reportsPerLoad = 0;
            for (int i = 0; i < kLoads; ++i) {
                seam.texts.clear();
                results.push_back(LoadOnce(path));
                reportsPerLoad = seam.texts.size();
            }
            std::vector<double> times;
            for (const LoadResult& result : results)
                times.push_back(result.ms);
            std::sort(times.begin(), times.end());
            const LoadResult& last = results.back();
            printf("ms=%.2f\n", (times[kLoads / 2 - 1] + times[kLoads / 2]) / 2);
            printf("arena_bytes=%llu\n", static_cast<unsigned long long>(last.arenaBytes));
            printf("arena_reserved=%llu\n", static_cast<unsigned long long>(last.arenaReserved));
            printf("items=%d\n", last.items);
            printf("characters=%d\n", last.characters);
            printf("reports=%zu\n", reportsPerLoad);
            for (size_t i = 0; i < seam.texts.size() && i < kListedReports; ++i)
                printf("report=%d line=%d\n", IdentifyMessage(seam.texts[i], NamesListMessageIds()),
                       ReportedLine(seam.texts[i]));
        } catch (const CExcept& e) {
            fwprintf(stderr, L"cannot load %ls (message %d %ls)\n", path, e.MessageId(), e.Detail());
            status = 1;
        }
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kBenchKey);
    SetModalSeam(nullptr);
    return status;
}
