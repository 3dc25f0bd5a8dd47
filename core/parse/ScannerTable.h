#pragma once
#include "core/text/OwnedString.h"
#include <array>
#include <cstdint>

// The character classes of the token scanner. Characters above U+007F (or bytes above 0x7F) are
// Other.
struct CharClass {
    enum Value : std::uint8_t {
        At = 0,
        Colon = 1,
        Other = 2, // controls, the quotation mark and the punctuation no other class takes
        Apostrophe = 3,
        Star = 4,
        Plus = 5,
        Dot = 6,
        HexLetter = 7, // A-F
        NonZero = 8,   // 1-9
        Zero = 9,
        Letter = 10, // G-T, V-Z, a-w, y, z
        X = 11,      // x
        U = 12,      // U
        Minus = 13,
        Underscore = 14,
        Slash = 15,
        Open = 16,      // ( < [ {
        Close = 17,     // ) > ] }
        Blank = 18,     // TAB, space
        Delimiter = 19, // ';', or the delimiter characters given instead
        Hash = 20,
        End = 21, // NUL, LF, CR, Ctrl-Z
        Count = 22
    };
};

// Scanner states with a meaning outside the table.
struct ScanState {
    enum Value : std::uint16_t { LineStart = 0, BadText = 23, LineDone = 33, Count = 34 };
};

// What a scanner cell does with the character; every other value n assigns the token kind n.
struct ScanAction {
    enum Value : std::uint8_t {
        StartToken = 9,
        AddChar = 10,
        ConsumeAndEnd = 11,
        Join = 12,
        CloseCommentDirective = 13,
        BadChar = 14,
        CloseDirective = 19,
        Nothing = 25
    };
};

// Cell [state * CharClass::Count + class]: the action in the high byte, the next state in the low byte.
using CScannerTable = std::array<std::uint16_t, ScanState::Count * CharClass::Count>;
extern const CScannerTable g_ScannerTable;

// The class of every ASCII character for one delimiter text.
class CCharClassTable {
public:
    // The classes for no delimiters.
    CCharClassTable();

    // Unless it was last built for an equal text: the default classes, and with a non-empty text ';'
    // becomes Other and each delimiter character Delimiter. False when a delimiter lies above U+007F
    // (a line holds no such delimiter for the scanner).
    bool Build(const wchar_t* delimiters);
    CharClass::Value ClassOf(unsigned unit) const {
        return unit < 128 ? static_cast<CharClass::Value>(classes[unit]) : CharClass::Other;
    }

private:
    std::uint8_t classes[128];
    COwnedString builtFor;
    bool builtOk;
};
