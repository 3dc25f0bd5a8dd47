#pragma once
#include "chardata/names/Namelist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/project/ProjState.h"
#include "core/settings/SettingsText.h"
#include "core/text/Modules.h"
#include "layout/book/BookModel.h"
#include "layout/elements/Locate.h"
#include "layout/format/BookState.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pagination/LayoutThread.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/fonts/TestPrinter.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/layout/loading/SavedGlyphSettings.h"
#include "tests/layout/LayoutRunFixture.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

// A scripted seam whose boxes first run what a nested message loop would run while a real box
// waits: paints and clicks of the page shown.
class CNestedLoopModal : public CScriptedModal {
public:
    std::function<void()> whileShown;

    int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) override {
        // Only the user-interface thread has a nested loop; the layout thread's boxes are deferred.
        if (whileShown && GetCurrentThreadId() == interfaceThread)
            whileShown();
        return CScriptedModal::MessageBox(owner, text, caption, flags);
    }

private:
    DWORD interfaceThread = GetCurrentThreadId();
};

// Dispatches the waiting messages; true when there were any.
inline bool PumpMessages() {
    bool any = false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
        any = true;
    }
    return any;
}

// A book model as the program has it, with its own settings keys, font table (the defaults), the
// symbol fonts, a book window and a seam that answers the reference context's print dialogs as a
// system without a printer does.
class BookLoadingTest : public ::testing::Test {
protected:
    BookLoadingTest()
        : previousKind(g_SettingsFileKind), previousFilter(g_SettingsNameFilter), state(g_ResourceModule) {
        // Every settings file a test imports is a font table.
        g_SettingsFileKind = [](const CTextFile&) { return 2; };
        g_SettingsNameFilter = nullptr;
        for (int i = 0; i < 40; ++i)
            modal.AnswerPrintDialog(NoPrinterAnswer);
        state.Format().SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        model.reset(new CBookModel(state, g_ResourceModule));
        window.onMessage = [this](WPARAM pages, LPARAM progress) { TakeProgress(pages, progress); };
    }
    ~BookLoadingTest() override {
        window.onMessage = nullptr;
        EXPECT_TRUE(StopLayoutThread());
        model.reset();
        // The model frees its list together with the program's arena; the next list needs one.
        ResetNamelistArena();
        g_SettingsFileKind = previousKind;
        g_SettingsNameFilter = previousFilter;
    }

    CBookFormat& Format() { return state.Format(); }

    // A names-list file of the folder.
    std::wstring ListFile(const wchar_t* name, const std::string& text) { return folder.Write(name, text); }

    // The text of the list's first block name; empty without a list.
    std::wstring FirstBlockName() const {
        CNamelist* list = model->GetNamesList();
        for (CItem* item = list ? list->First() : nullptr; item; item = item->next)
            if (item->type == ItemType::BlockName)
                return item->Text();
        return L"";
    }

    // Draws the current page and asks for the code and the element under a point, as a paint and a
    // click of the window do.
    void PaintAndClick() {
        CTwipBitmap bitmap(12240, 15840, 24);
        RECT clip = {0, 0, 12240, 15840};
        model->DrawPage(bitmap.Context(), clip);
        POINT point = {3000, 4000};
        model->CodeAtPoint(point);
        delete model->HitTest(point);
    }

    // What the book controller does with the run's progress: the page count so far, the names-list
    // page count at the end; then the test's own action.
    void TakeProgress(WPARAM pages, LPARAM progress) {
        if (pages == 0 && progress == 0) {
            model->SetNamesListPageCount(g_LaidOutPageCount);
            model->SetPageCount(g_LaidOutPageCount);
        } else if (static_cast<int>(pages) > model->GetPageCount()) {
            model->SetPageCount(static_cast<int>(pages));
        }
        if (onProgress)
            onProgress();
    }

    // Dispatches the thread's messages until the run that goes now has ended; false after the
    // time-out.
    bool WaitForRunEnd(DWORD timeoutMs = 120000) {
        const DWORD start = GetTickCount();
        while (IsLayoutThreadRunning() || PumpMessages()) {
            if (GetTickCount() - start > timeoutMs)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        PumpMessages();
        return StopLayoutThread();
    }

    // The first laid-out page that is a names-list page, waiting for the run to make one; -1 when
    // the run ended without one.
    int FirstNamesListPage() {
        for (;;) {
            for (int i = 0; CPageMaker* maker = GetPageMaker(i); ++i)
                if (maker->IsNamesListPage())
                    return i;
            if (!IsLayoutThreadRunning() && !PumpMessages())
                return -1;
            PumpMessages();
            Sleep(5);
        }
    }

    SettingsFileKindHook previousKind;
    SettingsNameFilterHook previousFilter;
    // A new main font may turn the glyph shifts off.
    CSavedGlyphSettings glyphs;
    CTestSettingsRoot root;
    CNestedLoopModal modal;
    CSharedPrinterReset printerReset;
    CAddedSymbolFonts symbols;
    CTempFolder folder;
    CProjState project{nullptr};
    CBookState state;
    CProgressWindow window;
    std::unique_ptr<CBookModel> model;
    std::function<void()> onProgress; // run at each progress message
};
