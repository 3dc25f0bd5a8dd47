/*
 * Ties a nine-text list with no DWORDs to the History key, loading it on construction and saving
 * it on destruction.
 */
#include "core/settings/RecentState.h"

namespace {

const wchar_t* const kEntryNames[CRecentState::entries] = {
    L"RecentFile1", L"RecentFile2", L"RecentFile3", L"RecentFile4", L"RecentFile5",
    L"RecentFile6", L"RecentFile7", L"RecentFile8", L"RecentFile9",
};

} // namespace

CRecentState::CRecentState() : CListState(0, entries) {
    Open(SettingsKeyPath(L"History").Chars(), L"RecentFiles", kEntryNames, nullptr, nullptr);
}

CRecentState::~CRecentState() {
    // Saving has to happen here: in ~CState the lists and Save are gone.
    if (IsModified() || !g_DiscardOnExit)
        SaveToRegistry();
}
