/*
 * Splits lines into fields at tabs or chosen delimiters, taking them from a single string, an
 * array of line buffers and a text file. The single-line parser can give tokens at once, while the
 * other two need NextLine before NextToken.
 */
#include "core/parse/StdParser.h"
#include "core/files/TextFile.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every field of every line, lines separated by "|".
std::wstring AllFields(CParser& parser) {
    // A line without fields leaves just its bar, so an empty line between two others shows up as
    // two bars in a row.
    std::wstring fields;
    while (parser.NextLine()) {
        fields += L"|";
        while (parser.NextToken())
            fields += std::wstring(parser.TokenText()) + L",";
    }
    return fields;
}

} // namespace

TEST(StdParser, RunsOfDelimitersGiveNoEmptyFields) {
    CStdLineParser parser(L"a\t\t\tb\t");
    ASSERT_TRUE(parser.NextToken());
    EXPECT_STREQ(parser.TokenText(), L"a");
    EXPECT_EQ(parser.Gap(), 0);
    ASSERT_TRUE(parser.NextToken());
    EXPECT_STREQ(parser.TokenText(), L"b");
    EXPECT_EQ(parser.TokenLength(), 1);
    // The gap counts the delimiters skipped before the token, here the three tabs between a and b.
    EXPECT_EQ(parser.Gap(), 3);
    EXPECT_TRUE(parser.UngetToken());
    ASSERT_TRUE(parser.NextToken());
    EXPECT_STREQ(parser.TokenText(), L"b");
    EXPECT_FALSE(parser.NextToken());
    EXPECT_STREQ(parser.LineText(), L"a\t\t\tb\t");
    EXPECT_EQ(parser.LineNumber(), 1);
    // The one line was current from the start, so there is no next one.
    EXPECT_FALSE(parser.NextLine());

    CStdLineParser commas(L"Arial, 12 B");
    commas.SetDelimiters(L", ");
    ASSERT_TRUE(commas.NextToken() && commas.NextToken() && commas.NextToken());
    EXPECT_STREQ(commas.TokenText(), L"B");
}

TEST(StdParser, FieldsAreCutWithoutChangingTheLinesTheyAreLent) {
    wchar_t first[] = L"Arial\t12\tB";
    wchar_t blank[] = L" \t ";
    wchar_t last[] = L"Times New Roman\t10";
    CDynArray<wchar_t*> lines;
    lines.Add(first);
    lines.Add(blank);
    lines.Add(last);
    // The second pass would find shortened lines if the first had left terminators in the buffers.
    for (int pass = 0; pass < 2; ++pass) {
        CStdParser parser(&lines);
        EXPECT_EQ(AllFields(parser), L"|Arial,12,B,| , ,|Times New Roman,10,");
        EXPECT_EQ(parser.LineNumber(), 3);
        EXPECT_STREQ(parser.SourceKind(), L"Font Description Buffer");
        EXPECT_STREQ(parser.FileName(), L"");
    }
    EXPECT_STREQ(first, L"Arial\t12\tB");
    EXPECT_STREQ(last, L"Times New Roman\t10");

    CStdParser parser(&lines);
    ASSERT_TRUE(parser.NextLine() && parser.NextToken() && parser.NextToken());
    EXPECT_STREQ(parser.LineText(), L"Arial\t12\tB");
    EXPECT_FALSE(parser.IsBlankLine());
    // Moves on although the third field of the first line was not read. A line of spaces and tabs
    // is blank, yet AllFields still gets two fields from it, because spaces are not delimiters by
    // default.
    ASSERT_TRUE(parser.NextLine());
    EXPECT_TRUE(parser.IsBlankLine());
}

TEST(StdParser, FileLinesAreNumberedAndNamedByTheFile) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.txt", "Arial\t12\r\n\r\nSymbol\t10\r\n");
    CTextFile file(path.c_str(), false, 1252);
    CStdFileParser parser(&file, L"file");
    EXPECT_EQ(AllFields(parser), L"|Arial,12,||Symbol,10,");
    EXPECT_EQ(parser.LineNumber(), 3);
    EXPECT_STREQ(parser.FileName(), L"fonts.txt");
}
