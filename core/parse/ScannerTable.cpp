/*
 * Holds the token scanner's rules as data: a table that gives, for a state and a character class,
 * the action to take and the state to go to. kRows lists the rules by state, BuildTable expands
 * them into g_ScannerTable, and CCharClassTable maps each ASCII character to its class for the
 * delimiters in use. A state stands for what the token looks like so far; its kind is settled by
 * the blank, delimiter, '#' or line end that follows. Other delimiters change the classes alone,
 * while the table stays as it is.
 */
#include "core/parse/ScannerTable.h"
#include <array>
#include <cwchar>

namespace {

// Turns a class number into its bit in a row mask; the highest class is 21, so a mask fits 32
// bits.
constexpr std::uint32_t Bit(CharClass::Value c) {
    return 1u << c;
}

constexpr std::uint32_t kAt = Bit(CharClass::At);
constexpr std::uint32_t kColon = Bit(CharClass::Colon);
constexpr std::uint32_t kApostrophe = Bit(CharClass::Apostrophe);
constexpr std::uint32_t kStar = Bit(CharClass::Star);
constexpr std::uint32_t kPlus = Bit(CharClass::Plus);
constexpr std::uint32_t kDot = Bit(CharClass::Dot);
constexpr std::uint32_t kHexLetter = Bit(CharClass::HexLetter);
constexpr std::uint32_t kNonZero = Bit(CharClass::NonZero);
constexpr std::uint32_t kZero = Bit(CharClass::Zero);
constexpr std::uint32_t kLetter = Bit(CharClass::Letter);
constexpr std::uint32_t kX = Bit(CharClass::X);
constexpr std::uint32_t kU = Bit(CharClass::U);
constexpr std::uint32_t kMinus = Bit(CharClass::Minus);
constexpr std::uint32_t kUnderscore = Bit(CharClass::Underscore);
constexpr std::uint32_t kSlash = Bit(CharClass::Slash);
constexpr std::uint32_t kOpen = Bit(CharClass::Open);
constexpr std::uint32_t kClose = Bit(CharClass::Close);
constexpr std::uint32_t kBlank = Bit(CharClass::Blank);
constexpr std::uint32_t kDelimiter = Bit(CharClass::Delimiter);
constexpr std::uint32_t kHash = Bit(CharClass::Hash);
constexpr std::uint32_t kEnd = Bit(CharClass::End);
// Sets the 22 low bits, one for each class. As the first row of a state it gives a default that
// later rows replace in part: in state 20 everything leads to the comment state 19 except '@',
// blanks and the line end.
constexpr std::uint32_t kEvery = (1u << CharClass::Count) - 1;

// A-F 1-9 0
constexpr std::uint32_t kDigits = kHexLetter | kNonZero | kZero;
// letter x U - _
constexpr std::uint32_t kWordChars = kLetter | kX | kU | kMinus | kUnderscore;

// Cells of one state: each class of the mask gets the action and the next state. Later rows of a
// state override earlier ones.
struct Row {
    // Selects a run of 22 cells: state 16 with Dot (6) is cell 16 * 22 + 6 = 358.
    int state;
    std::uint32_t classes;
    // Holds a ScanAction value or a plain token kind. A 19 here is CloseDirective, while a 19 in
    // next is the comment state.
    int action;
    int next;
};

// 0041..005A goes through 5, 16, 16, 16 on its first digits, 17 and 18 on the dots, stays in 18
// and ends as kind 3. 12.5 goes through 15, 15, 29, 27 and ends as kind 23, while in 12..15 the
// second dot leads from 29 to 18. In "12 34" the blank gives kind 6 and state 4, the 3 joins into
// state 11 and the line end makes it kind 17. A blank inside brackets has no row, so it keeps the
// BadChar entry and leads to state 23.
constexpr Row kRows[] = {
    // 0 line start
    {0, kAt, 9, 22},
    {0, kStar, 9, 32},
    {0, kPlus | kUnderscore, 9, 25},
    {0, kDot, 9, 26},
    {0, kHexLetter, 9, 16},
    {0, kNonZero, 9, 15},
    {0, kZero, 9, 5},
    {0, kLetter | kX, 9, 12},
    {0, kU, 9, 8},
    {0, kMinus, 9, 14},
    {0, kOpen, 9, 30},
    {0, kBlank, 25, 1},
    {0, kDelimiter, 1, 1},
    {0, kHash, 25, 20},
    {0, kEnd, 0, 33},
    // 1 before a token
    {1, kAt, 14, 23},
    {1, kStar, 9, 32},
    {1, kPlus | kUnderscore, 9, 25},
    {1, kDot, 9, 26},
    {1, kHexLetter, 9, 16},
    {1, kNonZero, 9, 15},
    {1, kZero, 9, 5},
    {1, kLetter | kX, 9, 12},
    {1, kU, 9, 8},
    {1, kMinus, 9, 14},
    {1, kOpen, 9, 30},
    {1, kBlank, 25, 1},
    {1, kDelimiter, 1, 1},
    {1, kHash, 1, 19},
    {1, kEnd, 1, 33},
    // 2 after a complete token
    {2, kStar, 12, 32},
    {2, kBlank, 25, 2},
    {2, kDelimiter, 11, 1},
    {2, kHash, 25, 19},
    {2, kEnd, 11, 33},
    // 3 after a word and blanks
    {3, kStar, 12, 32},
    {3, kDigits | kWordChars, 12, 13},
    {3, kBlank, 25, 3},
    {3, kDelimiter, 11, 1},
    {3, kHash, 25, 19},
    {3, kEnd, 11, 33},
    // 4 after a number and blanks
    {4, kStar, 12, 32},
    {4, kDigits, 12, 11},
    {4, kWordChars, 12, 13},
    {4, kBlank, 25, 4},
    {4, kDelimiter, 11, 1},
    {4, kHash, 25, 19},
    {4, kEnd, 11, 33},
    // 5 after 0
    {5, kPlus | kLetter | kU | kMinus | kUnderscore, 10, 25},
    {5, kDot, 10, 29},
    {5, kDigits, 10, 16},
    {5, kX, 10, 6},
    {5, kBlank, 6, 4},
    {5, kDelimiter, 6, 1},
    {5, kHash, 6, 19},
    {5, kEnd, 6, 33},
    // 6 after 0x
    {6, kPlus | kWordChars, 10, 25},
    {6, kDot, 10, 26},
    {6, kDigits, 10, 7},
    {6, kBlank, 10, 23},
    {6, kDelimiter, 4, 1},
    {6, kHash, 4, 19},
    {6, kEnd, 4, 33},
    // 7 digits after 0x
    {7, kPlus | kWordChars, 10, 25},
    {7, kDot, 10, 26},
    {7, kDigits, 10, 7},
    {7, kBlank, 24, 2},
    {7, kDelimiter, 24, 1},
    {7, kHash, 24, 19},
    {7, kEnd, 24, 33},
    // 8 after U
    {8, kPlus, 10, 9},
    {8, kDot, 10, 26},
    {8, kDigits | kWordChars, 10, 12},
    {8, kBlank, 5, 3},
    {8, kDelimiter, 5, 1},
    {8, kHash, 5, 19},
    {8, kEnd, 5, 33},
    // 9 after U+
    {9, kPlus | kWordChars, 10, 25},
    {9, kDot, 10, 26},
    {9, kDigits, 10, 10},
    {9, kBlank, 10, 23},
    {9, kDelimiter, 4, 1},
    {9, kHash, 4, 19},
    {9, kEnd, 4, 33},
    // 10 digits after U+
    {10, kPlus | kWordChars, 10, 25},
    {10, kDot, 10, 26},
    {10, kDigits, 10, 10},
    {10, kBlank, 22, 2},
    {10, kDelimiter, 22, 1},
    {10, kHash, 22, 19},
    {10, kEnd, 22, 33},
    // 11 number sequence
    {11, kStar, 10, 32},
    {11, kPlus, 10, 25},
    {11, kDot, 10, 26},
    {11, kDigits | kX, 10, 11},
    {11, kLetter | kU | kMinus | kUnderscore, 10, 13},
    {11, kBlank, 17, 4},
    {11, kDelimiter, 17, 1},
    {11, kHash, 17, 19},
    {11, kEnd, 17, 33},
    // 12 word
    {12, kStar, 10, 32},
    {12, kPlus, 10, 25},
    {12, kDot, 10, 26},
    {12, kDigits | kWordChars, 10, 12},
    {12, kSlash, 10, 24},
    {12, kBlank, 5, 3},
    {12, kDelimiter, 5, 1},
    {12, kHash, 5, 19},
    {12, kEnd, 5, 33},
    // 13 phrase
    {13, kStar, 10, 32},
    {13, kPlus, 10, 25},
    {13, kDot, 10, 26},
    {13, kDigits | kWordChars, 10, 13},
    {13, kBlank, 18, 3},
    {13, kDelimiter, 18, 1},
    {13, kHash, 5, 19},
    {13, kEnd, 18, 33},
    // 14 after '-'
    {14, kApostrophe | kPlus | kHexLetter | kWordChars, 10, 25},
    {14, kDot, 10, 28},
    {14, kNonZero | kZero, 10, 14},
    {14, kBlank, 16, 2},
    {14, kDelimiter, 16, 1},
    {14, kHash, 16, 19},
    {14, kEnd, 16, 33},
    // 15 decimal number
    {15, kApostrophe | kPlus | kWordChars, 10, 25},
    {15, kDot, 10, 29},
    {15, kHexLetter, 10, 16},
    {15, kNonZero | kZero, 10, 15},
    {15, kBlank, 6, 4},
    {15, kDelimiter, 6, 1},
    {15, kHash, 6, 19},
    {15, kEnd, 6, 33},
    // 16 hex number
    {16, kPlus, 10, 25},
    {16, kDot, 10, 17},
    {16, kDigits, 10, 16},
    {16, kWordChars, 10, 12},
    {16, kBlank, 2, 4},
    {16, kDelimiter, 2, 1},
    {16, kHash, 2, 19},
    {16, kEnd, 2, 33},
    // 17 hex number and '.'
    {17, kDot, 10, 18},
    {17, kDigits | kLetter | kX | kU, 10, 26},
    {17, kDelimiter, 4, 1},
    {17, kHash, 4, 19},
    {17, kEnd, 4, 33},
    // 18 range after two dots
    {18, kDot, 10, 26},
    {18, kDigits, 10, 18},
    {18, kBlank, 3, 2},
    {18, kDelimiter, 3, 1},
    {18, kHash, 3, 19},
    {18, kEnd, 3, 33},
    // 19 comment
    {19, kEvery, 25, 19},
    {19, kEnd, 11, 33},
    // 20 after '#' at line start
    {20, kEvery, 25, 19},
    {20, kAt, 9, 21},
    {20, kBlank, 25, 20},
    {20, kEnd, 0, 33},
    // 21 name after '#' and '@'
    {21, kColon, 13, 1},
    {21, kDigits | kLetter | kX | kU, 10, 21},
    {21, kEnd, 0, 33},
    // 22 name after a leading '@'
    {22, kColon, 19, 1},
    {22, kDigits | kLetter | kX | kU, 10, 22},
    {22, kEnd, 4, 33},
    // 23 bad text
    {23, kEvery, 10, 23},
    {23, kDelimiter, 4, 1},
    {23, kHash, 4, 19},
    {23, kEnd, 4, 33},
    // 24 word and '/'
    {24, kHexLetter | kLetter, 10, 24},
    {24, kBlank, 7, 2},
    {24, kDelimiter, 7, 1},
    {24, kHash, 7, 19},
    {24, kEnd, 7, 33},
    // 25 other text
    {25, kPlus | kDigits | kWordChars, 10, 25},
    {25, kDot, 10, 26},
    {25, kBlank, 10, 23},
    {25, kDelimiter, 4, 1},
    {25, kHash, 4, 19},
    {25, kEnd, 4, 33},
    // 26 dotted
    {26, kDot | kDigits | kWordChars, 10, 26},
    {26, kBlank, 8, 2},
    {26, kDelimiter, 8, 1},
    {26, kHash, 8, 19},
    {26, kEnd, 8, 33},
    // 27 real fraction
    {27, kPlus | kDot | kHexLetter | kLetter | kX | kU, 10, 26},
    {27, kNonZero | kZero, 10, 27},
    {27, kBlank, 23, 2},
    {27, kDelimiter, 23, 1},
    {27, kHash, 23, 19},
    {27, kEnd, 23, 33},
    // 28 '-' and '.'
    {28, kPlus | kDot | kHexLetter | kLetter | kX | kU, 10, 26},
    {28, kNonZero | kZero, 10, 28},
    {28, kBlank, 15, 2},
    {28, kDelimiter, 15, 1},
    {28, kHash, 15, 19},
    {28, kEnd, 15, 33},
    // 29 number and '.'
    {29, kPlus | kHexLetter | kLetter | kX | kU, 10, 26},
    {29, kDot, 10, 18},
    {29, kNonZero | kZero, 10, 27},
    {29, kBlank, 23, 2},
    {29, kDelimiter, 23, 1},
    {29, kHash, 23, 19},
    {29, kEnd, 23, 33},
    // 30 in brackets
    {30, kDigits | kWordChars, 10, 30},
    {30, kClose, 10, 31},
    {30, kDelimiter, 4, 1},
    {30, kHash, 4, 19},
    {30, kEnd, 4, 33},
    // 31 after the closing bracket
    {31, kBlank, 21, 2},
    {31, kDelimiter, 21, 1},
    {31, kHash, 21, 19},
    {31, kEnd, 21, 33},
    // 32 after '*'
    {32, kBlank, 20, 2},
    {32, kDelimiter, 20, 1},
    {32, kHash, 20, 19},
    {32, kEnd, 21, 33},
    // 33 line done
    {33, kEvery, 25, 33},
};

// The next state must fit the low byte, or it would spill into the action. StartToken (9) into
// state 16 becomes 0x0910.
constexpr std::uint16_t Cell(int action, int next) {
    return static_cast<std::uint16_t>(action << 8 | next);
}

constexpr CScannerTable BuildTable() {
    CScannerTable table{};
    // Filled before the rows are applied, so a pair that kRows does not list leads to BadText. A
    // cell left at 0 would mean kind 0 and a return to the line start.
    for (auto& cell : table)
        cell = Cell(ScanAction::BadChar, ScanState::BadText);
    for (const Row& row : kRows)
        for (int c = 0; c < CharClass::Count; ++c)
            if (row.classes & (1u << c))
                table[row.state * CharClass::Count + c] = Cell(row.action, row.next);
    return table;
}

constexpr CharClass::Value DefaultClass(unsigned c) {
    // The terminating NUL shares a class with CR and LF, so a text without a line break still
    // reaches the End cells.
    if (c == 0 || c == '\n' || c == '\r' || c == 0x1A)
        return CharClass::End;
    if (c == '\t' || c == ' ')
        return CharClass::Blank;
    // Capitals alone are hex letters. 00FF stays in state 16 and ends as kind 2, while 00ff moves
    // to the word state 12 at its first 'f' and ends as kind 5.
    if (c >= 'A' && c <= 'F')
        return CharClass::HexLetter;
    // '0' is kept apart for the 0x prefix: it starts in state 5, where 'x' leads to 6, whereas 1x
    // goes from 15 to 25.
    if (c >= '1' && c <= '9')
        return CharClass::NonZero;
    // 'U' and 'x' need classes of their own for the prefixes U+ and 0x. 'u' and 'X' are plain
    // letters, so 0X41 goes from state 5 to 25 and ends as kind 4.
    if ((c >= 'G' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return c == 'U' ? CharClass::U : c == 'x' ? CharClass::X : CharClass::Letter;
    switch (c) {
    case '@':
        return CharClass::At;
    case ':':
        return CharClass::Colon;
    case '\'':
        return CharClass::Apostrophe;
    case '*':
        return CharClass::Star;
    case '+':
        return CharClass::Plus;
    case '.':
        return CharClass::Dot;
    case '0':
        return CharClass::Zero;
    case '-':
        return CharClass::Minus;
    case '_':
        return CharClass::Underscore;
    case '/':
        return CharClass::Slash;
    case '(':
    case '<':
    case '[':
    case '{':
        return CharClass::Open;
    case ')':
    case '>':
    case ']':
    case '}':
        return CharClass::Close;
    case ';':
        return CharClass::Delimiter;
    case '#':
        return CharClass::Hash;
    default:
        return CharClass::Other;
    }
}

} // namespace

// The initializer is a constant expression, so the table is ready before any dynamic
// initialization runs.
const CScannerTable g_ScannerTable = BuildTable();

CCharClassTable::CCharClassTable() : builtOk(true) {
    for (unsigned c = 0; c < 128; ++c)
        classes[c] = DefaultClass(c);
}

bool CCharClassTable::Build(const wchar_t* delimiters) {
    if (!delimiters)
        delimiters = L"";
    // Compared by content, so a new pointer to an equal text costs no rebuild. The stored result
    // is returned with it, so a text that failed once fails again.
    if (wcscmp(delimiters, builtFor.Chars()) == 0)
        return builtOk;
    builtFor.Assign(delimiters);
    // Starting from the defaults gives the characters of the previous delimiter text their own
    // classes back.
    for (unsigned c = 0; c < 128; ++c)
        classes[c] = DefaultClass(c);
    builtOk = true;
    // Must come before the loop: for the text ";," the loop makes ';' a delimiter again, while for
    // "," it stays Other.
    if (*delimiters)
        classes[';'] = CharClass::Other;
    for (const wchar_t* d = delimiters; *d; ++d) {
        // The test also guards the index into the 128 entries. A delimiter replaces whatever class
        // the character had, so a tab given here no longer counts as Blank. The loop goes on after
        // a failure, so the ASCII delimiters still take effect.
        if (*d < 128)
            classes[*d] = CharClass::Delimiter;
        else
            builtOk = false;
    }
    return builtOk;
}
