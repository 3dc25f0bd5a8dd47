#pragma once
#include "core/win/CriticalSectionLock.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/CombinedFont.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestSettingsRoot.h"
#include <memory>

// The font table of one chart test, as g_FontTable: DejaVu Sans 22 for the glyphs, DejaVu Sans with
// the digit glyphs of Specials for the cell codes (6 points) and the headings (10 points), the
// table's default block header for captions.
class CChartFonts {
public:
    CChartFonts() : table(new CFontTable) {
        g_FontTable = table.get();
        CCriticalSectionLock lock(g_FontTableLock.Get());
        Install(GlyphFont(), FixedFont::ChartFont);
        Install(LabelFont(6), FixedFont::CodePoint);
        Install(LabelFont(10), FixedFont::RowColumnLabel);
    }
    ~CChartFonts() { g_FontTable = nullptr; }
    CChartFonts(const CChartFonts&) = delete;
    CChartFonts& operator=(const CChartFonts&) = delete;

    // DejaVu Sans at the size (22: the chart's) with the quoting pages of the symbol fonts, where
    // the chart draws the code points up to g_AsciiQuoteLimit (the caller's reference).
    static CFont* GlyphFont(int size = 22) {
        CCombinedFont* font = new CCombinedFont(kDejaVuSans, size);
        for (const wchar_t* face : {L"SpecialsUC4", L"SpecialsUC5", L"SpecialsUC6"})
            font->AddElement(new CSingleFont(LogFontOf(face, size, FW_NORMAL, SYMBOL_CHARSET), true),
                             font->AddSlot(), true);
        return font;
    }

    // DejaVu Sans at the size with the digit glyphs of Specials, as a project's label fonts are built
    // (the caller's reference).
    static CFont* LabelFont(int size) {
        CCombinedFont* font = new CCombinedFont(kDejaVuSans, size);
        font->AddElement(new CSingleFont(LogFontOf(L"Specials", size), true), font->AddSlot(), true);
        return font;
    }

    // DejaVu Sans at 9 points, the subheads at 11, in the fonts of names-list tables and their frames.
    static void InstallNamesListFonts() {
        CCriticalSectionLock lock(g_FontTableLock.Get());
        for (FontId id :
             {FixedFont::NamelistFont, FixedFont::CodeInList, FixedFont::OtherLine, FixedFont::SubheadFont,
              FixedFont::Notice, FixedFont::CodePoint, FixedFont::IsoTableHeader, FixedFont::BlockHeader}) {
            CFont* font = LabelFont(id == FixedFont::SubheadFont ? 11 : 9);
            g_FontTable->SetFont(font, id);
            font->Release();
        }
    }

    // The book model frees the font table with the program's data: it takes the table over.
    void HandOverTable() { table.release(); }

private:
    void Install(CFont* font, FontId id) {
        table->SetFont(font, id);
        font->Release();
    }

    CTestSettingsRoot root;
    CScriptedModal modal;
    CAddedSymbolFonts symbols;
    std::unique_ptr<CFontTable> table;
};
