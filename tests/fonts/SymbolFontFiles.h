#pragma once
#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"
#include <windows.h>
#include <set>
#include <string>
#include <vector>

// The program's four symbol fonts, which the build puts beside every test program.
struct SymbolFontFile {
    const wchar_t* file;
    const wchar_t* face;
};

constexpr SymbolFontFile kSymbolFonts[] = {
    {L"Specials.ttf", L"Specials"},
    {L"SpecialsUC4.ttf", L"SpecialsUC4"},
    {L"SpecialsUC5.ttf", L"SpecialsUC5"},
    {L"SpecialsUC6.ttf", L"SpecialsUC6"},
};

// The code points the program draws from each file, from its own glyph settings: the reserved and
// noncharacter glyphs and the shifted hex digits in Specials, the quoted code points
// 0..g_AsciiQuoteLimit one page of 256 a file in the other three.
inline std::set<unsigned> ExpectedCodes(int fontIndex) {
    std::set<unsigned> codes;
    if (fontIndex == 0) {
        codes = {g_ReservedGlyph, g_NotACharGlyph};
        for (const char* digit = "0123456789ABCDEF"; *digit; ++digit)
            codes.insert(g_HexDigitGlyphBase + unsigned(*digit));
        return codes;
    }
    for (unsigned code = (fontIndex - 1) * 0x100u; code < fontIndex * 0x100u && code <= g_AsciiQuoteLimit;
         ++code)
        codes.insert(g_AsciiQuoteOffset + code);
    return codes;
}

inline std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

// The four fonts added for the test program alone while the object lives, as the program adds them
// for its run.
class CAddedSymbolFonts {
public:
    CAddedSymbolFonts() {
        for (const SymbolFontFile& font : kSymbolFonts)
            added.push_back(AddFontResourceExW((ProgramFolder() + font.file).c_str(), FR_PRIVATE, nullptr));
    }
    ~CAddedSymbolFonts() {
        for (const SymbolFontFile& font : kSymbolFonts)
            RemoveFontResourceExW((ProgramFolder() + font.file).c_str(), FR_PRIVATE, nullptr);
    }
    CAddedSymbolFonts(const CAddedSymbolFonts&) = delete;
    CAddedSymbolFonts& operator=(const CAddedSymbolFonts&) = delete;

    // The fonts AddFontResourceExW reported for each file, in the order of kSymbolFonts.
    const std::vector<int>& Added() const { return added; }

private:
    std::vector<int> added;
};
