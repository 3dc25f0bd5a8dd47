#pragma once
#include "layout/format/BookFormat.h"
#include "layout/pages/Page.h"
#include "tests/layout/TwipBitmap.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

// With TESSERA_PNG_DIR set, the page drawn at 600 dpi into that folder as name.png for a developer
// to look at.
inline void SavePageIfAsked(CPage& page, const CBookFormat& format, const wchar_t* name) {
    const wchar_t* folder = _wgetenv(L"TESSERA_PNG_DIR");
    if (!folder)
        return;
    CTwipBitmap sheet(format.paperWidth, format.paperHeight, 600);
    page.Draw(sheet.Context(), RECT{0, 0, format.paperWidth, format.paperHeight});
    EXPECT_TRUE(sheet.Bitmap().SavePng(std::wstring(folder) + L"\\" + name + L".png"));
}
