#pragma once
#include "core/parse/Parser.h"
#include "core/parse/ScannerTable.h"
#include <type_traits>

// The kind the scanner gives a token. 9 to 12 and 14 are never produced.
struct TokenKind {
    enum Value {
        None = 0,
        Empty = 1,     // nothing before a ';'
        Hex = 2,       // hex digits, upper-case letters
        CodeRange = 3, // two hex numbers joined by ".."
        Text = 4,      // anything else, also a token with a bad character
        Word = 5,
        Decimal = 6,
        NotApplicable = 7, // n/a in any case
        Dotted = 8,
        CommentDirective = 13, // the name of "# @name:"
        NegativeReal = 15,
        NegativeInt = 16,
        HexSequence = 17, // numbers joined by blanks
        Phrase = 18,      // words joined by blanks
        Directive = 19,   // the name of "@name:" at the line start
        Star = 20,        // a token ending in '*'
        Bracketed = 21,   // text in brackets
        UPlusCode = 22,
        Real = 23,
        CHex = 24 // a number written with 0x
    };
};

// The table-driven scanner shared by the line scanner (Unit wchar_t: it writes a NUL behind each
// token into its own copy of the line) and the byte scanner (Unit const char: tokens are byte ranges
// of data it never writes). The scan runs over the units of the current line from pos; remaining
// units are left there, and a position without any reads as the end of the line.
template <class Unit> class CTokParserBase : public CParser {
public:
    bool IsBlankLine() override;
    bool NextToken() override;
    bool UngetToken() override;

    TokenKind::Value TokenType() const { return static_cast<TokenKind::Value>(tokenType); }
    // The token's number in its line from 0, -1 before the first.
    int TokenIndex() const { return tokenIndex; }
    // Units from the token's start to the character that made it Text; -1 when there is none.
    int BadCharOffset() const { return badChar ? static_cast<int>(badChar - tokenStart) : -1; }

protected:
    CTokParserBase() = default;

    // Restarts the scan at the start of a line of length units.
    void StartLine(Unit* text, int length);
    void ClearToken();

    int tokenIndex = -1;
    int tokenLength = 0;
    Unit* tokenStart = nullptr; // borrowed, in the line; null when no token was found
    int tokenType = TokenKind::None;
    Unit* badChar = nullptr; // borrowed, in the token
    CCharClassTable classes;
    Unit* pos = nullptr;
    int remaining = 0;
    std::uint16_t state = ScanState::LineDone;
    bool pushedBack = false;

private:
    bool Scan();
    CharClass::Value ClassAtPos() const;
    void Advance();
    void AssignKind(int kind);
    void MarkBad();
    // Writes the NUL behind the token, remembering the unit it replaces.
    void Terminate();
    // The token grows over its last NUL: the unit comes back, or a space when two words join.
    void Reopen(bool asSpace);

    Unit* terminator = nullptr; // where the last NUL was written, null when none is pending
    std::remove_const_t<Unit> replaced = 0;
};

extern template class CTokParserBase<wchar_t>;
extern template class CTokParserBase<const char>;
