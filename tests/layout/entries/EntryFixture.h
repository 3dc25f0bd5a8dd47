#pragma once
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/nameslist/NamesListLoad.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "layout/format/BookFormat.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/TwipBitmap.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A names list read from a text as the book reads it, a book format, a 600 dpi bitmap to lay
// entries out on and a font table whose entry fonts have the symbol fonts' hex-digit and quoting
// glyphs.
class EntryTest : public testing::Test {
protected:
    EntryTest() : bitmap(9000, 9000, 600) {
        g_DiagnosticFlags = 0;
        g_ParseSuppressions.Clear();
        format.SetBookDefaults();
        CCriticalSectionLock lock(g_FontTableLock.Get());
        Install(CChartFonts::GlyphFont(10), FixedFont::NamelistFont);
        Install(CChartFonts::LabelFont(8), FixedFont::CodeInList);
        Install(CChartFonts::LabelFont(9), FixedFont::OtherLine);
    }
    static void Install(CFont* font, FontId id) {
        g_FontTable->SetFont(font, id);
        font->Release();
    }
    ~EntryTest() override { g_ParseSuppressions.Clear(); }

    void LoadList(const std::string& text) { LoadNamesListText(list, folder, text); }
    // The CharCode item of the code.
    CItem* ItemOf(unsigned code) { return FindCodeItem(list->First(), code); }

    CChartFonts fonts;
    CTwipBitmap bitmap;
    CBookFormat format;
    CScriptedModal modal;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
};
