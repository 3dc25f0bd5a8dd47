#pragma once
#include "bench/BenchClock.h"
#include "bench/BenchFonts.h"
#include "chardata/names/Namelist.h"
#include "core/base/GlyphSettings.h"
#include "core/settings/State.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/blocks/BlockHeadTables.h"
#include "layout/format/BookState.h"
#include "layout/makers/PageMakerTable.h"
#include "layout/pagination/LayoutThread.h"
#include "tests/layout/NamesListText.h"
#include "tests/support/HiddenWindow.h"
#include <cstdio>
#include <memory>
#include <string>

// The book of the real NamesList.txt in the default format (book style) and the default fonts, laid
// out on the layout thread as the program lays it out. Settings are read from a key of their own,
// which holds nothing, so every group has its defaults.
class CBenchBook {
public:
    CBenchBook() {
        SetSettingsRootKey(L"Software\\BRANT-inc\\TesseraBench\\");
        state.reset(new CBookState(GetModuleHandleW(nullptr)));
        table.reset(new CFontTable);
        g_FontTable = table.get();
        // The default fonts have no element of the symbol fonts (the project's combined font list
        // brings them), so codes draw in plain digits, as after loading a main font without them.
        g_HexDigitGlyphBase = 0;
        state->Format().SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask);
        LoadRealNamesList(list);
        window = CreateHiddenWindow(L"TesseraBenchBook", DefWindowProcW);
    }
    ~CBenchBook() {
        StopLayoutThread();
        FreePageMakers();
        FreeBlockHeads(g_BlockHeads);
        DestroyWindow(window);
        g_FontTable = nullptr;
    }
    CBenchBook(const CBenchBook&) = delete;
    CBenchBook& operator=(const CBenchBook&) = delete;

    // Lays the book out and waits for the run's last message; the pages kept, or -1.
    int LayOut() {
        if (!StartLayoutThread(GetModuleHandleW(nullptr), window, list.First(), &state->Format()))
            return -1;
        for (;;) {
            MSG message;
            if (GetMessageW(&message, nullptr, 0, 0) <= 0)
                return -1;
            if (message.message == kLayoutProgressMessage && message.wParam == 0 && message.lParam == 0)
                break;
            DispatchMessageW(&message);
        }
        StopLayoutThread();
        return g_LaidOutPageCount;
    }

    CBookFormat& Format() { return state->Format(); }

private:
    CBenchSymbolFonts symbols;
    std::unique_ptr<CBookState> state;
    std::unique_ptr<CFontTable> table;
    CNamelist list;
    HWND window = nullptr;
};
