/*
 * Imports a font-table file into the font table, then compares the number of fonts the file
 * declares with the number it lists. The comparison reads the file a second time, into a scratch
 * registry key. The import runs under a page claim and is followed by a page reload.
 */
#include "layout/loading/FontTableFile.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/files/TextFile.h"
#include "core/settings/Registry.h"
#include "core/settings/SettingsText.h"
#include "core/settings/State.h"
#include "fonts/fonttable/FontIds.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/book/BookModel.h"
#include "layout/book/PageBusyFlags.h"
#include "layout/pagination/LayoutThread.h"

namespace {

// The file's values land here rather than in the FontTable key, which keeps the values of an
// earlier import wherever this file names none.
const wchar_t kCountKeyName[] = L"FontTableFileCount";

// A missing or unreadable declared count stays 0. Fonts are counted by the presence of their
// value, whatever it holds: a file declaring 12 and naming 11 stored IDs gives {12, 11}.
FontTableFileCount CountImportedFonts(HKEY key) {
    FontTableFileCount count{0, 0};
    DWORD declared = 0;
    if (QueryRegDword(key, g_FontValueNames[0], declared) == ERROR_SUCCESS)
        count.declared = static_cast<int>(declared);
    for (FontId id = kFirstStoredFontId; id < kFixedFontCount; ++id) {
        if (RegValueExists(key, FontValueName(id)))
            ++count.listed;
    }
    return count;
}

} // namespace

FontTableFileCount CountFontTableFile(const wchar_t* path) {
    COwnedString keyPath = SettingsKeyPath(kCountKeyName);
    // Values left over from an interrupted count would be counted as this file's.
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.Chars());
    FontTableFileCount count{0, 0};
    try {
        // The key and the file are local to the try block, so both are destroyed before either
        // later delete runs.
        CRegCloseKey key;
        OpenUserRegKey(keyPath.Chars(), key);
        CTextFile file(path, false, CP_ACP);
        ImportSettingsText(key.Get(), file);
        count = CountImportedFonts(key.Get());
    } catch (...) {
        RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.Chars());
        throw;
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.Chars());
    return count;
}

bool CheckFontTableFileCount(const wchar_t* path) {
    FontTableFileCount count;
    try {
        count = CountFontTableFile(path);
    } catch (const CExcept&) {
        return true;
    }
    if (count.declared == count.listed)
        return true;
    ShowFontCountMismatch(path, count.declared, count.listed);
    return false;
}

bool LoadFontTableFile(CBookModel& model, const wchar_t* path) {
    if (!g_FontTable)
        return false;
    StopLayoutThread();
    CPageChangeClaim claim;
    if (!claim.IsClaimed())
        return false;
    CRefString file(path && *path ? path : L"");
    if (file.IsEmpty() && g_ProjStateInstance)
        file.AssignText(g_ProjStateInstance->GetSlotPath(ProjectFileSlot::FontTable));
    bool imported = !file.IsEmpty() && g_FontTable->ImportFile(file.Chars());
    if (imported)
        CheckFontTableFileCount(file.Chars());
    // Reached after a failed import or without a path too; only the result tells these cases
    // apart.
    model.ReloadPage();
    return imported;
}
