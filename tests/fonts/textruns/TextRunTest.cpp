#include "fonts/textruns/TextRun.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/OffsetFont.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/SymbolFontFiles.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// A single font that covers the ranges given (first, last pairs) only.
CSingleFont* Covering(const LOGFONTW& logFont, std::initializer_list<std::pair<unsigned, unsigned>> ranges) {
    auto* font = new CSingleFont(logFont, true);
    auto* outside = new CBitSet(0, kLastCodePoint);
    for (const auto& range : ranges)
        outside->RemoveRange(range.first, range.second);
    font->ExcludeSet(outside);
    return font;
}

// Latin, combining marks, punctuation and Old Italic from DejaVu Sans; Greek from Liberation Sans;
// the quoting glyphs of SpecialsUC4 as a symbol font; U+E000..U+E0FF drawn as A.. of DejaVu Sans.
CCombinedFont* SplitFont() {
    auto* font = new CCombinedFont(
        Covering(LogFontOf(kDejaVuSans, 12), {{0, 0x36F}, {0x2000, 0x206F}, {0x10300, 0x1032F}}), true);
    font->AddElement(Covering(LogFontOf(kLiberationSans, 12), {{0x370, 0x3FF}}), font->AddSlot(), true);
    font->AddElement(new CSingleFont(LogFontOf(L"SpecialsUC4", 12, FW_NORMAL, SYMBOL_CHARSET), true),
                     font->AddSlot(), true);
    font->AddElement(new COffsetFont(kDejaVuSans, 12, FW_NORMAL, false, false, DEFAULT_CHARSET, 0, 0, 0,
                                     0xE000, 0xE0FF, L'A'),
                     font->AddSlot(), true);
    return font;
}

std::wstring KindOf(const CTextRun& run) {
    const std::type_info& type = typeid(run);
    if (type == typeid(CTextRunCombining))
        return L"combining";
    if (type == typeid(CTextRunOffsetPlaced))
        return L"placed";
    if (type == typeid(CTextRunOffset))
        return L"offset";
    if (type == typeid(CTextRunWide))
        return L"wide";
    return L"ansi";
}

// The runs the text is cut into, as "kind units" joined by blanks, each made for the element that
// serves its first code point.
std::wstring Runs(CFont& font, const std::wstring& text) {
    std::wstring runs;
    const wchar_t* at = text.c_str();
    int left = static_cast<int>(text.size());
    while (left > 0) {
        int first = 0;
        CFont* element = font.GetElementFor(NextCodePoint(at, first, left));
        std::unique_ptr<CTextRun> run = CreateTextRun(at, *element, left, false);
        runs += (runs.empty() ? L"" : L" ") + KindOf(*run) + L" " + std::to_wstring(run->Consumed());
        at += run->Consumed();
        left -= run->Consumed();
    }
    return runs;
}

struct CutCase {
    const wchar_t* text;
    const wchar_t* runs;
};

TEST(TextRun, CutsTextByElementAndKind) {
    CAddedSymbolFonts symbols;
    CCombinedFont* font = SplitFont();
    const CutCase cases[] = {
        // The Greek run starts where the Latin element stops covering.
        {L"Latin \x395\x3BB\x3BB\x3B7\x3BD\x3B9\x3BA\x3AC", L"wide 6 placed 8"},
        // U+0301 maps at U+0300 or above: it is cut off and shaped.
        {L"A\x301", L"wide 1 placed 1"},
        {L"e\x301\x308x", L"wide 1 placed 2 wide 1"},
        // U+2013 lies in the general punctuation: plain UTF-16 although above U+0300.
        {L"a\x2013\x2014z", L"wide 1 wide 2 wide 1"},
        {L"\xF041\xF042\xF0E9", L"ansi 3"},
        {L"\xE000\xE001z", L"offset 2 wide 1"},
        // A supplementary character is one code point of two units.
        {L"\xD800\xDF00\xD800\xDF01.", L"placed 4 wide 1"},
        // A lone surrogate stands for itself.
        {L"\xDC00", L"placed 1"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " units: " << c.runs);
        EXPECT_EQ(Runs(*font, c.text), c.runs);
    }
    font->Release();
}

// The runs cut symbol-font text by the coverage the program reads from the font's own map.
TEST(TextRun, SymbolFontsCoverTheirCodePointsThroughTheProgramsReader) {
    CAddedSymbolFonts symbols;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kSymbolFonts[i].face);
        ASSERT_EQ(symbols.Added()[i], 1);
        CSingleFont* font =
            new CSingleFont(LogFontOf(kSymbolFonts[i].face, 12, FW_NORMAL, SYMBOL_CHARSET), true);
        CBitSet* coverage = font->GetCoverage();
        ASSERT_NE(coverage, nullptr);
        const std::set<unsigned> expected = ExpectedCodes(i);
        for (unsigned code : expected)
            EXPECT_TRUE(coverage->Contains(code)) << std::hex << code;
        EXPECT_EQ(coverage->Count(), expected.size());
        coverage->Release();
        font->Release();
    }
}

TEST(TextRun, CombiningRunTakesTheWholeLengthAndMapsThroughTheElement) {
    CSingleFont* dejaVu = new CSingleFont(LogFontOf(kDejaVuSans, 12), true);
    const std::wstring marks = L"\x308\x301";
    std::unique_ptr<CTextRun> run = CreateTextRun(marks.c_str(), *dejaVu, 2, true);
    EXPECT_EQ(KindOf(*run), L"combining");
    EXPECT_EQ(run->Consumed(), 2);
    dejaVu->Release();
}

struct CodePointCase {
    const wchar_t* text;
    int length;
    unsigned code;
    int next;
};

TEST(TextRun, NextCodePointCombinesOnlyWholePairs) {
    const CodePointCase cases[] = {
        {L"A", 1, 0x41, 1},
        {L"\xD800\xDF00", 2, 0x10300, 2},
        {L"\xDBFF\xDFFF", 2, 0x10FFFF, 2},
        // The low surrogate lies beyond the length.
        {L"\xD800\xDF00", 1, 0xD800, 1},
        {L"\xDF00\xD800", 2, 0xDF00, 1},
        {L"\xD800x", 2, 0xD800, 1},
    };
    for (const CodePointCase& c : cases) {
        int index = 0;
        EXPECT_EQ(NextCodePoint(c.text, index, c.length), c.code);
        EXPECT_EQ(index, c.next);
    }
}

} // namespace
