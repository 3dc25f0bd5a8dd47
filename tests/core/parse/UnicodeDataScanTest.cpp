#include "core/files/MappedFile.h"
#include "core/files/TextFile.h"
#include "core/parse/TokParser.h"
#include "core/parse/UTF8Parser.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <algorithm>
#include <cwchar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The files of the character database that the project's data-file slots read by default (those
// that the installed database has).
struct DataFile {
    const wchar_t* name;
    bool keyedByName; // lines start with a name ("CE" is one too), not with a code or range
};

const DataFile kDataFiles[] = {
    {L"UnicodeData.txt", false},
    {L"EastAsianWidth.txt", false},
    {L"LineBreak.txt", false},
    {L"DerivedCoreProperties.txt", false},
    {L"PropList.txt", false},
    {L"extracted\\DerivedNumericType.txt", false},
    {L"DerivedNormalizationProps.txt", false},
    {L"extracted\\DerivedJoiningType.txt", false},
    {L"extracted\\DerivedJoiningGroup.txt", false},
    {L"Scripts.txt", false},
    {L"PropertyAliases.txt", true},
    {L"PropertyValueAliases.txt", true},
    {L"HangulSyllableType.txt", false},
    {L"DerivedAge.txt", false},
    {L"CompositionExclusions.txt", false},
    {L"NamedSequences.txt", true},
    {L"NamedSequencesProv.txt", true},
    {L"auxiliary\\GraphemeBreakProperty.txt", false},
    {L"auxiliary\\WordBreakProperty.txt", false},
    {L"auxiliary\\SentenceBreakProperty.txt", false},
    {L"NameAliases.txt", false},
    {L"extracted\\DerivedBidiClass.txt", false},
    {L"IndicSyllabicCategory.txt", false},
    {L"StandardizedVariants.txt", false},
    {L"IndicPositionalCategory.txt", false},
    {L"VerticalOrientation.txt", false},
    {L"emoji\\emoji-data.txt", false},
};

struct Token {
    int line;
    TokenKind::Value kind;
    std::wstring text;
    bool operator==(const Token& other) const {
        return line == other.line && kind == other.kind && text == other.text;
    }
};

// Every token of every line, the first token of a line checked the way the property readers take
// it: a code point, a range or a directive (or a name, for the files keyed by name), else reported.
template <class Parser> std::vector<Token> ScanAll(Parser& parser, bool keyedByName) {
    std::vector<Token> tokens;
    while (parser.NextLine()) {
        for (int index = 0; parser.NextToken(); ++index) {
            TokenKind::Value kind = parser.TokenType();
            tokens.push_back({parser.LineNumber(), kind, parser.TokenText()});
            const std::wstring& text = tokens.back().text;
            // A phrase run straight into a '#' scans as a Word, and a '*' ending a line as Bracketed; the
            // database has neither.
            EXPECT_FALSE(kind == TokenKind::Word && text.find(L' ') != std::wstring::npos)
                << parser.LineNumber();
            EXPECT_FALSE(kind == TokenKind::Bracketed && wcschr(L"(<[{", text[0]) == nullptr)
                << parser.LineNumber();
            if (index > 0 || kind == TokenKind::CommentDirective)
                continue;
            unsigned first, last;
            int count;
            bool expected =
                keyedByName ? kind == TokenKind::Word || kind == TokenKind::Phrase || kind == TokenKind::Hex
                            : (parser.ParseCodeRange(first, last, count) && first <= last) ||
                                  parser.ParseCodePoint(first, 0, count);
            if (!expected)
                parser.ReportError(L"Character code or range expected: %t\n", nullptr);
        }
    }
    return tokens;
}

} // namespace

TEST(UnicodeDataScan, EveryDataFileOfTheProjectScansToItsEndWithoutAReport) {
    CScriptedModal modal;
    for (const DataFile& data : kDataFiles) {
        std::wstring path = std::wstring(TESSERA_UNICODE_DATA) + L"\\" + data.name;
        SCOPED_TRACE(testing::PrintToString(path));
        std::string bytes = CTempFolder::Read(path);
        ASSERT_FALSE(bytes.empty());
        int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));

        std::vector<Token> wide;
        {
            CTextFile file(path.c_str(), false, CP_UTF8);
            CTokParser parser(&file, data.name);
            wide = ScanAll(parser, data.keyedByName);
            EXPECT_EQ(parser.LineNumber(), lines);
        }
        // The byte scanner in its usual window and in the smallest, which most lines of the large files
        // cross an edge of.
        for (unsigned windowBytes : {CUTF8Parser::kWindowBytes, 1u}) {
            CMappedFile mapping(path.c_str(), false);
            CUTF8Parser parser(&mapping, data.name, windowBytes);
            std::vector<Token> narrow = ScanAll(parser, data.keyedByName);
            EXPECT_EQ(parser.LineNumber(), lines);
            EXPECT_TRUE(wide == narrow) << windowBytes;
        }
        EXPECT_FALSE(wide.empty() && !data.keyedByName);
    }
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 0u);
}
