#include "layout/loading/BookModelLoading.h"
#include "chardata/names/Namelist.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/variations/VariationDataLoader.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/format/BookFormat.h"
#include "layout/loading/FindSet.h"
#include "layout/loading/LayoutStop.h"
#include "layout/loading/NamesListReload.h"
#include "layout/pages/Page.h"
#include "layout/pagination/LayoutThread.h"
#include "resources/ResourceIds.h"
#include <algorithm>
#include <cwchar>

namespace {

// The view bits that a names list read for one view serves unchanged: the charts, the names-list
// pages and all blocks shown.
constexpr DWORD kViewBitsKeepingTheList = ViewFlag::Charts | ViewFlag::NamesList | ViewFlag::AllBlocksShown;

} // namespace

bool ParseNamesListFile(CParseContext& context, CBookModel& model, CTextFile& file) {
    // A command run from a nested loop while a parse report waits may ask for another reload; the
    // arenas serve one at a time.
    static bool reloading = false;
    if (reloading || !StopLayoutThreadAsking(nullptr))
        return false;
    struct CReloadScope {
        CReloadScope() { reloading = true; }
        ~CReloadScope() { reloading = false; }
    } scope;
    CNamesListReload reload;
    reload.Read(file, context, *model.GetFormat());
    // A command run from a nested loop while a parse report waited may have started a run over the
    // list shown.
    if (!StopLayoutThreadAsking(nullptr))
        return false;
    CPageChangeClaim claim;
    if (!claim.IsClaimed())
        return false;
    // Everything that reaches into the shown list goes before it: the page, the history of its
    // book and the pagination tables, which take their block heads from the new list afterwards.
    model.ReleasePage();
    model.ClearHistory();
    CNamelist* shown = model.SetNamesList(nullptr);
    model.ResetPaginationTables();
    model.SetNamesList(reload.Commit(shown));
    model.ResetPaginationTables();
    model.SetViewFlagsAtLoad(model.GetFormat()->viewFlags);
    model.RecordLoadSettings();
    return true;
}

bool CBookModel::LoadNamesList(HWND window, const wchar_t* path, bool force) {
    if (!force && namesList && namesListPageCount > 0 &&
        (format->viewFlags & ~kViewBitsKeepingTheList) == (viewFlagsAtLoad & ~kViewBitsKeepingTheList) &&
        _wcsicmp(path, namesListPath.Chars()) == 0) {
        SetPageCount(namesListPageCount);
        GoToPage(std::min(currentPage, namesListPageCount - 1));
        return true;
    }
    bool parsed;
    {
        // A file that starts with the UTF-8 mark reads as UTF-8.
        CTextFile file(path, false, 1252);
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        context.sourceKind.AssignText(L"Nameslist file");
        context.captionId = IDS_ERROR_PARSING_PREFIX;
        parsed = ParseNamesListFile(context, *this, file);
    }
    if (!parsed)
        return false;
    SetNamesListPath(path);
    return Relayout(window);
}

bool CBookModel::Relayout(HWND window) {
    if (namesList) {
        CItem* head = namesList->Head();
        listing = head->type == ItemType::ListingHead;
        return RestartLayout(window, listing ? head : head->next);
    }
    format->SetViewFlags(ViewMode::Index, ViewFlag::ModeMask);
    RecountPages();
    listing = false;
    return false;
}

bool CBookModel::RestartLayout(HWND window, CItem* first) {
    CPageChangeClaim claim;
    // A run that has not stopped still writes the tables that a new run would start from.
    if (!claim.IsClaimed() || !StopLayoutThread())
        return false;
    ResetPaginationTables();
    // The Han pages of the run read the Unihan and variation data without a lock: they are loaded
    // here, on this thread, before it starts.
    if (format->UsesMultiColumnHan()) {
        if (LocateUnihanDatabase())
            EnsureUnihanLoaded();
        EnsureVariationDataLoaded();
    }
    if (!StartLayoutThread(instance, window, first, format))
        return false;
    format->SetViewFlags(ViewFlag::AllBlocksShown, ViewFlag::AllBlocksShown);
    currentPage = std::max(0, std::min(currentPage, pageCount - 1));
    RecountPages();
    return true;
}

CBitSet* CBookModel::BuildFindSet(int findFlags, const wchar_t* pattern) {
    return BuildFindSetFrom(namesList ? namesList->First() : nullptr, findFlags, pattern);
}

void CBookModel::ReleasePage() {
    if (page)
        page->Release();
    page = nullptr;
}
