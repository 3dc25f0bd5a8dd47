#pragma once

struct CParseContext;

// The classes of the characters a character name may hold (U+0000..U+02FF; everything from U+0300
// up is class 0): 0 other, 1 digits, 2 A-F, 3 '-', 4 apostrophe, 5 quotation mark, 6 '.' and ':',
// 7 space, 8 backslash, 9 U+0100..U+0151 and U+0154..U+02FF, 10 upper-case Latin-1 letters and
// U+0152, 11 lower-case Latin-1 letters and U+0153, 12 G-Z, 13 a-z, 14 NUL.
constexpr int kNameCharClassCount = 15;
constexpr unsigned kClassedNameChars = 0x300;
// Every name and comment goes through the classes character by character, hence a table.
struct NameCharClassTable {
    unsigned char classes[kClassedNameChars];
};
extern const NameCharClassTable g_NameCharClasses;
inline int NameCharClass(unsigned c) {
    return c < kClassedNameChars ? g_NameCharClasses.classes[c] : 0;
}

// The rules of the name checks of one load: which classes regular names and special names (in
// angle brackets) may hold, English or French, and whether the switch to the French rules may
// still be offered.
struct NameRules {
    // The French rules when the thread locale is French (1036), else the English ones. context is
    // borrowed for the reports of the load.
    explicit NameRules(CParseContext& context);

    void UseFrench();

    bool askFrench = true;
    const bool* regularClasses; // kNameCharClassCount entries
    const bool* specialClasses;
    CParseContext& context;
};

// Checks a character name (NUL-terminated) and reports what is wrong with it through the rules'
// context. Returns the length of the name with the ISO comment or annotation star that may follow
// it; pureLength = the length of the name alone. After an error both are the whole text's length.
// length: the text's, when the caller knows it (-1: up to the NUL).
int CheckCharacterName(NameRules& rules, unsigned code, const wchar_t* text, int& pureLength,
                       int length = -1);
