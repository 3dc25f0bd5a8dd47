#pragma once
#include "chardata/names/Namelist.h"
#include "core/files/TextFile.h"
#include "core/sets/SetSlots.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/blocks/IndexRange.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pagination/LayoutThread.h"
#include "layout/pagination/PageDumper.h"
#include "tests/fonts/TestPrinter.h"
#include "tests/support/HiddenWindow.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A hidden window on the test's thread that keeps the progress messages of the layout runs.
class CProgressWindow {
public:
    using Message = std::pair<WPARAM, LPARAM>;

    CProgressWindow() {
        window = CreateHiddenWindow(L"TesseraProgressWindow", Procedure);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CProgressWindow() { DestroyWindow(window); }
    CProgressWindow(const CProgressWindow&) = delete;
    CProgressWindow& operator=(const CProgressWindow&) = delete;

    HWND Handle() const { return window; }
    const std::vector<Message>& Messages() const { return messages; }
    // What the book window does with each message, run after the message is kept.
    std::function<void(WPARAM, LPARAM)> onMessage;
    int FinalCount() const {
        int count = 0;
        for (const Message& m : messages)
            count += m.first == 0 && m.second == 0;
        return count;
    }

    // Dispatches the thread's messages until count final messages came; false after the time-out.
    bool WaitForFinal(int count = 1, DWORD timeoutMs = 60000) {
        const DWORD start = GetTickCount();
        while (FinalCount() < count) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            if (FinalCount() >= count)
                break;
            if (GetTickCount() - start > timeoutMs)
                return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
        return true;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == kLayoutProgressMessage)
            if (auto* self = reinterpret_cast<CProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                self->messages.emplace_back(wParam, lParam);
                if (self->onMessage)
                    self->onMessage(wParam, lParam);
            }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window;
    std::vector<Message> messages;
};

// Empties the pagination tables before and after a test, as the book model does before each run, and
// answers the print dialogs of the runs' reference contexts, by default as a system without a
// printer does.
class CPaginationTables {
public:
    explicit CPaginationTables(CScriptedModal& modal, int runs = 10,
                               CScriptedModal::PrintAnswer answer = NoPrinterAnswer) {
        for (int i = 0; i < runs; ++i)
            modal.AnswerPrintDialog(answer);
        Free();
    }
    ~CPaginationTables() {
        EXPECT_TRUE(StopLayoutThread());
        Free();
    }
    CPaginationTables(const CPaginationTables&) = delete;
    CPaginationTables& operator=(const CPaginationTables&) = delete;

    // A names list loaded by a test leaves the codes it does not define in set slot 0, which would
    // empty the pages of the next test's list.
    static void Free() {
        FreePageMakers();
        FreeBlockHeads(g_BlockHeads);
        FreeIndexRanges();
        StoreInSetSlot(nullptr, SetSlot::NotInNamesList);
    }

private:
    CSharedPrinterReset printerReset;
};

// The run from the cursor on the layout thread to its end.
inline bool LayOutAndWait(CProgressWindow& progress, CItem* cursor, CBookFormat& format) {
    const int finals = progress.FinalCount();
    if (!StartLayoutThread(GetModuleHandleW(nullptr), progress.Handle(), cursor, &format))
        return false;
    return progress.WaitForFinal(finals + 1) && StopLayoutThread();
}

// The page lines of the dump of the tables, the header left out.
inline std::vector<std::wstring> DumpPages(CTempFolder& folder) {
    const std::wstring path = folder.Path(L"Pagination.txt");
    {
        CTextFile file(path.c_str(), true, 65001);
        std::unique_ptr<CPageDumper> dumper = CPageDumper::Create(file);
        dumper->WriteHeader();
        dumper->WritePages();
    }
    CTextFile file(path.c_str(), false, 65001);
    std::vector<std::wstring> lines;
    while (const wchar_t* line = file.ReadLine())
        if (*line != L'#')
            lines.emplace_back(line);
    return lines;
}
