#pragma once
#include "chardata/names/Namelist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/ui/DeferredMessages.h"
#include "tests/support/TempFolder.h"
#include <memory>
#include <string>

// The list, replaced by one read from the text as the book reads a names-list file, through a file in
// the folder. The old list goes first: every list is read into the one names-list arena, which a
// book model destroyed before has freed with its list. With titles, the head of the list is kept as
// the book's title pages.
inline void LoadNamesListText(std::unique_ptr<CNamelist>& list, CTempFolder& folder, const std::string& text,
                              bool titles = false) {
    list.reset();
    ResetNamelistArena();
    list.reset(new CNamelist);
    list->showTitleSection = titles;
    std::wstring path = folder.Write(L"Test.lst", text);
    CTextFile file(path.c_str(), false, 65001);
    CParseContext context;
    context.filePath.AssignText(file.GetName());
    context.sourceKind.AssignText(L"Nameslist file");
    LoadNamesListItems(*list, file, context);
}

// The list, read from the real NamesList.txt of the Unicode data as the book reads it; what the
// reader reports is kept and not shown. The list holds nothing yet; the arena is made afresh.
inline void LoadRealNamesList(CNamelist& list) {
    ResetNamelistArena();
    CDeferredMessages kept;
    CDeferringModalSeam answering(kept);
    const std::wstring path = std::wstring(TESSERA_UNICODE_DATA) + L"\\NamesList.txt";
    CTextFile file(path.c_str(), false, 1252);
    CParseContext context;
    context.filePath.AssignText(file.GetName());
    context.sourceKind.AssignText(L"Nameslist file");
    LoadNamesListItems(list, file, context);
}
