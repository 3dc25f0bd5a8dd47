#pragma once
#include "fonts/printer/Printer.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

// The names of a printer a scripted print dialog answers with. The device "DISPLAY" makes CreateDCW
// answer with a screen DC, so that a DC can be made from these names without a printer installed.
struct CTestPrinterNames {
    std::wstring driver = L"winspool";
    std::wstring device = L"DISPLAY";
    std::wstring port = L"FILE:";
};

// A movable DEVNAMES block with the names behind the four offset words.
inline HGLOBAL MakeTestDevNames(const CTestPrinterNames& names) {
    const size_t units = 4 + names.driver.size() + names.device.size() + names.port.size() + 3;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, units * sizeof(wchar_t));
    auto* devNames = static_cast<DEVNAMES*>(GlobalLock(block));
    auto* text = reinterpret_cast<wchar_t*>(devNames);
    devNames->wDriverOffset = 4;
    devNames->wDeviceOffset = static_cast<WORD>(devNames->wDriverOffset + names.driver.size() + 1);
    devNames->wOutputOffset = static_cast<WORD>(devNames->wDeviceOffset + names.device.size() + 1);
    names.driver.copy(text + devNames->wDriverOffset, names.driver.size());
    names.device.copy(text + devNames->wDeviceOffset, names.device.size());
    names.port.copy(text + devNames->wOutputOffset, names.port.size());
    GlobalUnlock(block);
    return block;
}

// The three names of a DEVNAMES block; empty texts for null.
inline CTestPrinterNames ReadTestDevNames(HGLOBAL block) {
    CTestPrinterNames names{L"", L"", L""};
    if (!block)
        return names;
    auto* devNames = static_cast<DEVNAMES*>(GlobalLock(block));
    auto* text = reinterpret_cast<const wchar_t*>(devNames);
    names = {text + devNames->wDriverOffset, text + devNames->wDeviceOffset, text + devNames->wOutputOffset};
    GlobalUnlock(block);
    return names;
}

inline HGLOBAL MakeTestDevMode(const CTestPrinterNames& names) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
    names.device.copy(mode->dmDeviceName, CCHDEVICENAME - 1);
    mode->dmSize = sizeof(DEVMODEW);
    mode->dmSpecVersion = DM_SPECVERSION;
    GlobalUnlock(block);
    return block;
}

// A print dialog that answers like one with this printer: its DEVNAMES and DEVMODE and, when dc is
// given (taken over by the printer object), that DC; the result action for a full dialog.
inline CScriptedModal::PrintAnswer PrinterAnswer(const CTestPrinterNames& names, HDC dc = nullptr,
                                                 DWORD action = PD_RESULT_PRINT) {
    return [names, dc, action](PRINTDLGEXW* pd) {
        GlobalFree(pd->hDevNames);
        GlobalFree(pd->hDevMode);
        pd->hDevNames = MakeTestDevNames(names);
        pd->hDevMode = MakeTestDevMode(names);
        pd->hDC = dc;
        pd->dwResultAction = (pd->Flags & PD_RETURNDEFAULT) ? 0 : action;
        return S_OK;
    };
}

// The answer of the system when no printer is installed.
inline HRESULT NoPrinterAnswer(PRINTDLGEXW*) {
    return E_FAIL;
}

// Deletes the shared printer when the test ends, so that the next test starts without one.
struct CSharedPrinterReset {
    CSharedPrinterReset() { Reset(); }
    ~CSharedPrinterReset() { Reset(); }
    static void Reset() {
        delete g_Printer;
        g_Printer = nullptr;
    }
};
