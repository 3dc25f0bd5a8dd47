#pragma once
#include <windows.h>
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
