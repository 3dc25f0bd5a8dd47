#pragma once
#include "core/win/CriticalSectionLock.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/FillLogFont.h"
#include <initializer_list>
#include <string>

// The program's four symbol fonts from beside the program, added for the object's life as the
// program adds them.
class CBenchSymbolFonts {
public:
    CBenchSymbolFonts() {
        for (const wchar_t* file : kSymbolFiles)
            AddFontResourceExW((ProgramFolder() + file).c_str(), FR_PRIVATE, nullptr);
    }
    ~CBenchSymbolFonts() {
        for (const wchar_t* file : kSymbolFiles)
            RemoveFontResourceExW((ProgramFolder() + file).c_str(), FR_PRIVATE, nullptr);
    }
    CBenchSymbolFonts(const CBenchSymbolFonts&) = delete;
    CBenchSymbolFonts& operator=(const CBenchSymbolFonts&) = delete;

private:
    static constexpr const wchar_t* kSymbolFiles[] = {L"Specials.ttf", L"SpecialsUC4.ttf", L"SpecialsUC5.ttf",
                                                      L"SpecialsUC6.ttf"};

    static std::wstring ProgramFolder() {
        wchar_t path[MAX_PATH];
        DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path, length);
        return folder.substr(0, folder.rfind(L'\\') + 1);
    }
};

// The fonts of the chart benchmarks as g_FontTable, for the object's life: DejaVu Sans 22 with the
// quoting pages of the symbol fonts for the glyphs, DejaVu Sans with the digit glyphs of Specials
// for the cell codes (6 points) and the headings (10 points). The symbol fonts come from beside the
// program, as the program adds them.
class CBenchChartFonts {
public:
    CBenchChartFonts() {
        g_FontTable = &table;
        CCriticalSectionLock lock(g_FontTableLock.Get());
        Install(Combined(22, {L"SpecialsUC4", L"SpecialsUC5", L"SpecialsUC6"}), FixedFont::ChartFont);
        Install(Combined(6, {L"Specials"}), FixedFont::CodePoint);
        Install(Combined(10, {L"Specials"}), FixedFont::RowColumnLabel);
    }
    ~CBenchChartFonts() { g_FontTable = nullptr; }
    CBenchChartFonts(const CBenchChartFonts&) = delete;
    CBenchChartFonts& operator=(const CBenchChartFonts&) = delete;

private:
    static CSingleFont* Element(const wchar_t* face, int size, int charset) {
        LOGFONTW logFont;
        FillLogFont(face, &logFont, size, FW_NORMAL, false, false, charset, 0);
        return new CSingleFont(logFont, true);
    }
    // DejaVu Sans with the elements of the faces, as a project's font list builds it.
    static CFont* Combined(int size, std::initializer_list<const wchar_t*> symbolFaces) {
        CCombinedFont* font = new CCombinedFont(L"DejaVu Sans", size);
        for (const wchar_t* face : symbolFaces)
            font->AddElement(
                Element(face, size, wcscmp(face, L"Specials") ? SYMBOL_CHARSET : DEFAULT_CHARSET),
                font->AddSlot(), true);
        return font;
    }
    void Install(CFont* font, FontId id) {
        table.SetFont(font, id);
        font->Release();
    }

    CBenchSymbolFonts symbols;
    CFontTable table;
};
