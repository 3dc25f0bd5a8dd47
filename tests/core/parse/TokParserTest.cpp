/*
 * Holds two scanners to the same token rules, one reading UTF-16 lines from a text file and one
 * reading UTF-8 bytes from a mapped file. Most tests write a small file into the fixture's folder
 * and pass one check to ForBothParsers, which runs it on each scanner in turn. The main table
 * lists lines with the kind and text of every token expected from them. The last test concerns the
 * byte scanner alone and compares its tokens for a tiny and a file-sized window.
 */
#include "core/containers/KeywordList.h"
#include "core/files/MappedFile.h"
#include "core/files/TextFile.h"
#include "core/parse/TokParser.h"
#include "core/parse/UTF8Parser.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using K = TokenKind;

struct Token {
    TokenKind::Value kind;
    std::wstring text;
    bool operator==(const Token& other) const { return kind == other.kind && text == other.text; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Token.
// It makes a failed comparison show kinds and texts.
void PrintTo(const Token& token, std::ostream* out) {
    *out << token.kind << " " << testing::PrintToString(token.text);
}

// Reads the rest of the current line. The size of the list before each push is the index expected
// for the token, which therefore counts from 0.
template <class Parser> std::vector<Token> LineTokens(Parser& parser) {
    std::vector<Token> tokens;
    while (parser.NextToken()) {
        EXPECT_EQ(parser.TokenLength(), static_cast<int>(wcslen(parser.TokenText())));
        EXPECT_EQ(parser.TokenIndex(), static_cast<int>(tokens.size()));
        tokens.push_back({parser.TokenType(), parser.TokenText()});
    }
    return tokens;
}

struct LineCase {
    const char* line;
    std::vector<Token> tokens;
};

// A final delimiter opens one more Empty token, while an empty line or one starting with # gives
// none. Leading zeros matter: 0009 is Hex but 1234 and 0 are Decimal. Uppercase BA is Hex and
// lowercase 00e9 is a Word. Spaces around a delimiter are dropped, those inside a phrase are kept.
// The rows form one file, so their order is the order of its lines.
const LineCase kLines[] = {
    {"0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;",
     {{K::Hex, L"0041"},
      {K::Phrase, L"LATIN CAPITAL LETTER A"},
      {K::Word, L"Lu"},
      {K::Decimal, L"0"},
      {K::Word, L"L"},
      {K::Empty, L""},
      {K::Empty, L""},
      {K::Empty, L""},
      {K::Empty, L""},
      {K::Word, L"N"},
      {K::Empty, L""},
      {K::Empty, L""},
      {K::Empty, L""},
      {K::Hex, L"0061"},
      {K::Empty, L""}}},
    {"BA ; A", {{K::Hex, L"BA"}, {K::Hex, L"A"}}},
    {"00e9;Bad", {{K::Word, L"00e9"}, {K::Word, L"Bad"}}},
    {"", {}},
    {"# comment", {}},
    {"1234;0", {{K::Decimal, L"1234"}, {K::Decimal, L"0"}}},
    {"0009;<control>;Cc", {{K::Hex, L"0009"}, {K::Bracketed, L"<control>"}, {K::Word, L"Cc"}}},
    {"0041..007F  ; Basic Latin", {{K::CodeRange, L"0041..007F"}, {K::Phrase, L"Basic Latin"}}},
    {"U+0041;kDefinition", {{K::UPlusCode, L"U+0041"}, {K::Word, L"kDefinition"}}},
    {"LATIN  SMALL   LETTER A", {{K::Phrase, L"LATIN  SMALL   LETTER A"}}},
    {"0041 0301;", {{K::HexSequence, L"0041 0301"}, {K::Empty, L""}}},
    {"# @missing: 0000..10FFFF; Unknown",
     {{K::CommentDirective, L"missing"}, {K::CodeRange, L"0000..10FFFF"}, {K::Word, L"Unknown"}}},
    {"@part: value", {{K::Directive, L"part"}, {K::Word, L"value"}}},
    {"0041 ; Lu # LATIN CAPITAL LETTER A", {{K::Hex, L"0041"}, {K::Word, L"Lu"}}},
    {"-5;-1.5;12.34;n/a;N/A;km/h;0x1F;1.1.0",
     {{K::NegativeInt, L"-5"},
      {K::NegativeReal, L"-1.5"},
      {K::Real, L"12.34"},
      {K::NotApplicable, L"n/a"},
      {K::NotApplicable, L"N/A"},
      {K::Text, L"km/h"},
      {K::CHex, L"0x1F"},
      {K::Dotted, L"1.1.0"}}},
    // A '*' that ends the line is Bracketed, as the scanner table has it.
    {"note* ; *", {{K::Star, L"note*"}, {K::Bracketed, L"*"}}},
    // Text after a complete token turns it into Text that runs to the delimiter.
    {"<compat> 0020;<code point>", {{K::Text, L"<compat> 0020"}, {K::Text, L"<code point>"}}},
    {"   # indented comment", {{K::Empty, L""}}},
    {"a;;b", {{K::Word, L"a"}, {K::Empty, L""}, {K::Word, L"b"}}},
};

class TokParser : public testing::Test {
protected:
    // The lines joined by CR LF, the last one without a line end (its last token ends the data).
    std::wstring WriteLines(const std::vector<const char*>& lines) {
        std::string bytes;
        // The line end is written only once there are bytes before it, so a list has to begin with
        // a non-empty line for its line count to hold.
        for (const char* line : lines)
            bytes += std::string(bytes.empty() ? "" : "\r\n") + line;
        return folder.Write(L"tokens.txt", bytes);
    }

    // Expects the parser to stand before the first line, and reads the file to its end in step
    // with the table.
    template <class Parser> void ExpectTableTokens(Parser& parser) {
        for (const LineCase& c : kLines) {
            SCOPED_TRACE(c.line);
            ASSERT_TRUE(parser.NextLine());
            EXPECT_EQ(LineTokens(parser), c.tokens);
        }
        EXPECT_FALSE(parser.NextLine());
        // The failed NextLine leaves the number at the last line.
        EXPECT_EQ(parser.LineNumber(), static_cast<int>(std::size(kLines)));
    }

    // Runs check on a CTokParser and then on a CUTF8Parser over the file (files open one at a time).
    template <class Check> void ForBothParsers(const std::wstring& path, Check check) {
        {
            SCOPED_TRACE("UTF-16 lines");
            CTextFile file(path.c_str(), false, CP_UTF8);
            CTokParser parser(&file, L"test");
            check(parser);
        }
        {
            // The same bytes are read again, now through a mapping, so a difference in tokens
            // comes from the scanner.
            SCOPED_TRACE("UTF-8 bytes");
            CMappedFile mapping(path.c_str(), false);
            CUTF8Parser parser(&mapping, L"test");
            check(parser);
        }
    }

    CTempFolder folder;
};

} // namespace

TEST_F(TokParser, BothScannersClassifyTheTokensOfEachLineAlike) {
    std::vector<const char*> lines;
    for (const LineCase& c : kLines)
        lines.push_back(c.line);
    ForBothParsers(WriteLines(lines), [this](auto& parser) { ExpectTableTokens(parser); });
}

TEST_F(TokParser, TextTokensTellTheCharacterThatSpoiledThem) {
    ForBothParsers(WriteLines({"<compat> 0020;km/h;a'b;0041"}), [](auto& parser) {
        ASSERT_TRUE(parser.NextLine());
        // In "<compat> 0020" the bracket closes at offset 7 and the 0 at offset 9 spoils the
        // token. In a'b it is the apostrophe at offset 1. For km/h and 0041 the answer is -1.
        for (int offset : {9, -1, 1, -1}) {
            ASSERT_TRUE(parser.NextToken());
            EXPECT_EQ(parser.BadCharOffset(), offset)
                << testing::PrintToString(std::wstring(parser.TokenText()));
        }
    });
}

TEST_F(TokParser, NextLineMovesOnWhetherOrNotTheLineWasRead) {
    ForBothParsers(WriteLines({"0041;A", "", "0042;B", "# c"}), [](CParser& parser) {
        int lines = 0;
        // The limit of ten ends the loop if NextLine keeps returning true without moving on. Empty
        // and comment lines count, which makes four.
        while (parser.NextLine() && lines < 10)
            ++lines;
        EXPECT_EQ(lines, 4);
    });
}

TEST_F(TokParser, NewDelimitersRescanTheCurrentLine) {
    ForBothParsers(WriteLines({"a;b\tc", "d;e\tf"}), [](CParser& parser) {
        // Leaves the parser inside the second line, after its first field, so the rescan has
        // something to go back over.
        ASSERT_TRUE(parser.NextLine() && parser.NextToken() && parser.NextLine() && parser.NextToken());
        EXPECT_STREQ(parser.TokenText(), L"d");
        // Scanning restarts at the beginning of the current line, so the next token is d;e and not
        // the rest after d. The line number stays at 2.
        EXPECT_TRUE(parser.SetDelimiters(L"\t"));
        ASSERT_TRUE(parser.NextToken());
        EXPECT_STREQ(parser.TokenText(), L"d;e");
        ASSERT_TRUE(parser.NextToken());
        EXPECT_STREQ(parser.TokenText(), L"f");
        EXPECT_EQ(parser.LineNumber(), 2);
        EXPECT_FALSE(parser.NextLine());
        // A set containing U+00A0 is refused by both scanners.
        EXPECT_FALSE(parser.SetDelimiters(L"\t\u00A0"));
    });
}

// The empty line counts as a comment line, and the indented # does not, since its first character
// is a space. The answer has to be the same before and after the first token is read.
TEST_F(TokParser, CommentLinesAreToldByTheFirstTokenOrTheLine) {
    ForBothParsers(WriteLines({"; note", "0041", "", "   # indented"}), [](CParser& parser) {
        for (bool comment : {true, false, true, false}) {
            ASSERT_TRUE(parser.NextLine());
            EXPECT_EQ(parser.IsCommentLine(L";#"), comment) << parser.LineNumber();
            // The result is ignored because the empty line has no token to give.
            parser.NextToken();
            EXPECT_EQ(parser.IsCommentLine(L";#"), comment) << parser.LineNumber();
        }
    });
}

TEST_F(TokParser, KeywordsMatchWholeTokens) {
    const KeywordPair pairs[] = {{1, L"kRS"}, {2, L"kRSUnicode"}};
    CKeywordList keys(pairs, 2, L"keys", KeywordMatch::Exact);
    ForBothParsers(WriteLines({"kRS\tkRSUnicode\tkRSX"}), [&keys](auto& parser) {
        parser.SetDelimiters(L"\t");
        ASSERT_TRUE(parser.NextLine());
        // kRSX begins with a keyword but equals none, so the search fails and found stays at -1.
        for (int value : {1, 2, -1}) {
            ASSERT_TRUE(parser.NextToken());
            SCOPED_TRACE(testing::PrintToString(std::wstring(parser.TokenText())));
            int found = -1;
            EXPECT_EQ(parser.ScanKeyword(found, &keys, nullptr), value > 0);
            EXPECT_EQ(found, value);
            // The parameter is declared auto&, so decltype gives a reference type and the
            // comparison needs the & as well. The branch is compiled for the byte scanner only.
            if constexpr (std::is_same_v<decltype(parser), CUTF8Parser&>) {
                EXPECT_EQ(parser.MatchNarrow("kRS"), value == 1);
                EXPECT_EQ(parser.MatchNarrow("kRSUnicode"), value == 2);
            }
        }
    });
}

// Windows maps file views at multiples of the allocation granularity, so the file is built to put
// line ends and long lines across those multiples.
TEST_F(TokParser, LinesAcrossTheEdgesOfTheByteScannersWindowScanAsInOneView) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const size_t granule = info.dwAllocationGranularity;
    std::string bytes;
    int lines = 0;
    // The line end is passed separately so that lines can end in LF, CR LF or nothing. The count
    // is compared with LineNumber after each scan.
    auto add = [&](const std::string& line, const char* end) {
        bytes += line + end;
        ++lines;
    };
    // Lines of every length from 1 to 70 up to the first edge, then a CR LF split by it.
    for (int i = 0; bytes.size() + 80 < granule; ++i)
        add("U+" + std::to_string(1000 + i) + "\tkKey\t" + std::string(i % 70, 'v'), "\n");
    // The text before the filler is 12 characters long, so the line fills the bytes up to granule
    // - 1. The CR takes that last byte and the LF starts the next granule.
    add("U+2000\tlast\t" + std::string(granule - 1 - bytes.size() - 12, 'w'), "\r\n");
    ASSERT_EQ(bytes[granule - 1], '\r');
    // A line over two windows long; then one that ends right at the next edge.
    std::string words;
    while (words.size() < 2 * granule + 100)
        words += "word ";
    words += "end";
    add(words, "\n");
    // The 20 spare bytes leave room for the 7 characters of the prefix and the LF. With a granule
    // of 65536 and 196700 bytes written, the edge is 262144 and the filler 65436 characters, which
    // puts the LF on the last byte before the edge.
    size_t edge = ((bytes.size() + 20) / granule + 1) * granule;
    add("U+3000\t" + std::string(edge - bytes.size() - 8, 'x'), "\n");
    ASSERT_EQ(bytes.size() % granule, 0u);
    add("U+4000\tkKey\tlast line without a line end", "");
    std::wstring path = folder.Write(L"windows.txt", bytes);

    auto scan = [&](unsigned windowBytes) {
        CMappedFile mapping(path.c_str(), false);
        CUTF8Parser parser(&mapping, L"test", windowBytes);
        parser.SetDelimiters(L"\t");
        std::vector<std::vector<Token>> tokens;
        while (parser.NextLine()) {
            int length = -1;
            const char* line = parser.LineBytes(length);
            // The length is tested first so that an empty line is not indexed at -1.
            EXPECT_TRUE(line && (length == 0 || (line[length - 1] != '\n' && line[length - 1] != '\r')))
                << parser.LineNumber();
            tokens.push_back(LineTokens(parser));
        }
        EXPECT_EQ(parser.LineNumber(), lines);
        int length = -1;
        // Once the lines have run out there are no bytes to hand over, so the pointer is null.
        EXPECT_EQ(parser.LineBytes(length), nullptr);
        return tokens;
    };
    // The larger window is four times the file size, so the second scan has the whole file in view
    // and serves as the reference for the first.
    std::vector<std::vector<Token>> small = scan(1), whole = scan(4 * static_cast<unsigned>(bytes.size()));
    ASSERT_EQ(small.size(), whole.size());
    for (size_t i = 0; i < small.size(); ++i)
        EXPECT_EQ(small[i], whole[i]) << "line " << i + 1;
    ASSERT_GE(whole.size(), 3u);
    // The third line from the end is the one made of words. It contains no tab, so it has to come
    // back as a single token over two granules long. Its characters are ASCII, so copying them one
    // by one widens them correctly.
    EXPECT_EQ(whole[whole.size() - 3],
              (std::vector<Token>{{K::Phrase, std::wstring(words.begin(), words.end())}}));
    EXPECT_EQ(whole.back().back(), (Token{K::Phrase, L"last line without a line end"}));
}
