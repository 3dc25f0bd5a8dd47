#include "core/base/GlyphSettings.h"
#include "tests/chardata/NamesListFixture.h"
#include "tests/chardata/NamesListTestTexts.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

// Comment lines of an entry and the texts they are stored as: curly quotes as the code page 1252
// units 0x91..0x94, code references with their characters.
TEST(CommentConversion, CommentLinesAndTheTextsTheyAreStoredAs) {
    const std::wstring notAChar(1, static_cast<wchar_t>(g_NotACharGlyph));
    const struct {
        const char* line; // after the TAB, UTF-8
        std::wstring stored;
        int unpaired = 0; // reports of message IDS_UNPAIRED_QUOTE
    } cases[] = {
        {"* see 0041", L"\u2022 see " + Reference(L"0041", Quoted(L'A'))},
        {"* a range 0041-007F", L"\u2022 a range " + Reference(L"0041", Quoted(L'A')) + L"\u2013" +
                                    Reference(L"007F", Quoted(L'\x7F'))},
        {"* 1F600 grins", L"\u2022 " + Reference(L"1F600", L"\U0001F600") + L" grins"},
        {"* FFFF is none", L"\u2022 " + Reference(L"FFFF", notAChar) + L" is none"},
        {"* 09C7 stands first", L"\u2022 " + Glyphs(L"09C7") + L"\u00A0\u00A0\u09C7\u00A0 stands first"},
        // A surrogate is no character to draw: its digits stay.
        {"* see D800", L"\u2022 see " + Glyphs(L"D800")},
        {"* \"0041\" in quotes", L"\u2022 \x93" + Quoted(L'A') + L"\x94 in quotes"},
        {"* '0041' in quotes", L"\u2022 \x91" + Quoted(L'A') + L"\x92 in quotes"},
        {"* \"quoted\" text", L"\u2022 \x93quoted\x94 text"},
        {"* it's", L"\u2022 it\x92s"},
        {"* a \\\"straight", L"\u2022 a \"straight"},
        // Numbers of standards and runs that are no codes stay as they are.
        {"* ISO 8859-1", L"\u2022 ISO 8859-1"},
        {"* JIS X 0208", L"\u2022 JIS X 0208"},
        {"* GB 2312", L"\u2022 GB 2312"},
        {"* 123 or 12345678 or ABC0041", L"\u2022 123 or 12345678 or ABC0041"},
        {"* KS X 1001:1998", L"\u2022 KS X 1001:1998"},
        {"* \"open", L"\u2022 \x93open", 1},
        {"* ' \"both open",
         L"\u2022 \x91 \x93"
         L"both open",
         2},
        {"* no code here", L"\u2022 no code here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CNamesListLoad load;
        load.Answer(c.unpaired);
        load.Load(std::string("; UTF-8\n@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n\t") +
                  c.line + "\n");
        EXPECT_EQ(load.Items().back(), (Record{It::Comment, c.stored}));
        std::vector<ReportSeen> reports = load.Reports();
        EXPECT_EQ(reports, std::vector<ReportSeen>(c.unpaired, ReportSeen{IDS_UNPAIRED_QUOTE, 4}));
    }
}

// Only a converted text loses its backslashes, which shows whether the text was taken for
// conversion: a quote or four hex digits in a row make it so wherever they stand, also where the
// text is searched in pieces and the digits reach from one piece into the next; three digits do not.
TEST(CommentConversion, AQuoteOrFourDigitsAnywhereInTheTextMakeItConverted) {
    const struct {
        const char* mark;
        std::wstring stored;
        bool converted;
    } marks[] = {{"x0041", L"x0041", true}, {"x's", L"x\x92s", true}, {"x041", L"x041", false}};
    const char* const tails[] = {"", " gggggggggggg"};
    std::string lines;
    std::vector<Record> expected;
    for (int at = 3; at < 21; ++at)
        for (const auto& mark : marks)
            for (const char* tail : tails) {
                std::string filler(at - 3, 'g');
                lines += "\t* " + filler + mark.mark + " a\\b" + tail + "\n";
                std::wstring wideTail(tail, tail + strlen(tail));
                expected.push_back({It::Comment, L"\u2022 " + std::wstring(filler.begin(), filler.end()) +
                                                     mark.stored + (mark.converted ? L" ab" : L" a\\b") +
                                                     wideTail});
            }
    CNamesListLoad load;
    load.Load("@@\t0000\tBasic Latin\t007F\n0041\tLATIN CAPITAL LETTER A\n" + lines);
    std::vector<Record> items = load.Items();
    ASSERT_EQ(items.size(), expected.size() + 5);
    EXPECT_EQ(std::vector<Record>(items.begin() + 5, items.end()), expected);
    EXPECT_TRUE(load.Reports().empty());
}
