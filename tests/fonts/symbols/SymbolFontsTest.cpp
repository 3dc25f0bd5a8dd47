#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/support/MemoryBitmap.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

unsigned short BigEndian16(const std::vector<BYTE>& data, size_t at) {
    return static_cast<unsigned short>(data[at] << 8 | data[at + 1]);
}

// The (platform, encoding) pairs of the font's 'cmap' and the codes its (3,0) format 4 subtable
// maps to a glyph other than 0, the closing 0xFFFF segment left out.
struct CmapContents {
    std::vector<std::pair<int, int>> encodings;
    std::set<unsigned> symbolCodes;
};

CmapContents ReadCmap(HDC dc) {
    CmapContents contents;
    const DWORD tag = 'c' | 'm' << 8 | 'a' << 16 | 'p' << 24;
    DWORD size = GetFontData(dc, tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size < 4)
        return contents;
    std::vector<BYTE> data(size);
    GetFontData(dc, tag, 0, data.data(), size);
    for (int i = 0; i < BigEndian16(data, 2); ++i) {
        size_t record = 4 + 8 * i;
        int platform = BigEndian16(data, record), encoding = BigEndian16(data, record + 2);
        contents.encodings.push_back({platform, encoding});
        size_t table = size_t(BigEndian16(data, record + 4)) << 16 | BigEndian16(data, record + 6);
        if (platform != 3 || encoding != 0 || BigEndian16(data, table) != 4)
            continue;
        size_t segments = BigEndian16(data, table + 6) / 2;
        size_t ends = table + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               offsets = deltas + 2 * segments;
        for (size_t s = 0; s < segments; ++s) {
            unsigned start = BigEndian16(data, starts + 2 * s), end = BigEndian16(data, ends + 2 * s);
            unsigned delta = BigEndian16(data, deltas + 2 * s), offset = BigEndian16(data, offsets + 2 * s);
            for (unsigned code = start; code <= end && code != 0xFFFF; ++code) {
                unsigned glyph = (code + delta) & 0xFFFF;
                if (offset) {
                    unsigned listed = BigEndian16(data, offsets + 2 * s + offset + 2 * (code - start));
                    glyph = listed ? (listed + delta) & 0xFFFF : 0;
                }
                if (glyph)
                    contents.symbolCodes.insert(code);
            }
        }
    }
    return contents;
}

// A font of the face at the pixel height, selected into a DC for the life of the object.
class CSelectedFont {
public:
    CSelectedFont(HDC dc, const wchar_t* face, int pixels, BYTE charset = DEFAULT_CHARSET)
        : dc(dc), font(Create(face, pixels, charset)), selection(dc, font.Get()) {}

    std::wstring Face() const {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        return face;
    }

private:
    static HFONT Create(const wchar_t* face, int pixels, BYTE charset) {
        LOGFONTW logFont = {};
        logFont.lfHeight = -pixels;
        logFont.lfCharSet = charset;
        logFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lstrcpynW(logFont.lfFaceName, face, LF_FACESIZE);
        return CreateFontIndirectW(&logFont);
    }

    HDC dc;
    DeleteGdiObject font;
    CSelectObject selection;
};

class SymbolFontsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = std::make_unique<CAddedSymbolFonts>(); }
    static void TearDownTestSuite() { fonts.reset(); }
    static std::unique_ptr<CAddedSymbolFonts> fonts;
};

std::unique_ptr<CAddedSymbolFonts> SymbolFontsTest::fonts;

TEST_F(SymbolFontsTest, EachFileIsOneSymbolFontServingExactlyItsCodePoints) {
    CMemoryBitmap bitmap(8, 8);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kSymbolFonts[i].file);
        ASSERT_EQ(fonts->Added()[i], 1) << "not found beside the test program or not a font";
        CSelectedFont selected(bitmap.Dc(), kSymbolFonts[i].face, 40);
        EXPECT_EQ(selected.Face(), kSymbolFonts[i].face);
        EXPECT_EQ(GetTextCharset(bitmap.Dc()), SYMBOL_CHARSET);
        // One Windows symbol subtable and nothing else, so that every reader of the map, GDI's and
        // the program's, takes the symbol path.
        CmapContents cmap = ReadCmap(bitmap.Dc());
        EXPECT_EQ(cmap.encodings, (std::vector<std::pair<int, int>>{{3, 0}}));
        std::set<unsigned> expected = ExpectedCodes(i);
        EXPECT_EQ(cmap.symbolCodes, expected);
        // What GDI draws with: no code point of the file falls back to the missing glyph.
        std::wstring text;
        for (unsigned code : expected)
            text += wchar_t(code);
        std::vector<WORD> glyphs(text.size());
        ASSERT_EQ(GetGlyphIndicesW(bitmap.Dc(), text.c_str(), int(text.size()), glyphs.data(),
                                   GGI_MARK_NONEXISTING_GLYPHS),
                  DWORD(text.size()));
        for (size_t k = 0; k < glyphs.size(); ++k)
            EXPECT_NE(glyphs[k], 0xFFFF) << std::hex << unsigned(text[k]);
    }
}

TEST_F(SymbolFontsTest, SymbolCharsetBytesReachTheFirstQuotingPage) {
    // A SYMBOL_CHARSET font line draws bytes; GDI maps byte b of a symbol font to U+F000 + b.
    CMemoryBitmap bitmap(8, 8);
    CSelectedFont selected(bitmap.Dc(), L"SpecialsUC4", 200, SYMBOL_CHARSET);
    ASSERT_EQ(selected.Face(), L"SpecialsUC4");
    for (int byte : {0x00, 0x41, 0x69, 0x7F, 0xC4, 0xFF}) {
        SCOPED_TRACE(byte);
        ABC narrow = {}, wide = {};
        ASSERT_TRUE(GetCharABCWidthsA(bitmap.Dc(), byte, byte, &narrow));
        ASSERT_TRUE(GetCharABCWidthsW(bitmap.Dc(), 0xF000 + byte, 0xF000 + byte, &wide));
        EXPECT_EQ(narrow.abcA, wide.abcA);
        EXPECT_EQ(narrow.abcB, wide.abcB);
        EXPECT_EQ(narrow.abcC, wide.abcC);
    }
}

struct DesignCase {
    const wchar_t* face;
    wchar_t code;
    double leastDark, mostDark; // of the glyph's black box
};

TEST_F(SymbolFontsTest, BoxesAndQuotedControlsReadAsDesigned) {
    const DesignCase cases[] = {
        {L"Specials", wchar_t(g_NotACharGlyph), 0.95, 1.0},  // solid box
        {L"Specials", wchar_t(g_ReservedGlyph), 0.35, 0.75}, // hatched box
        {L"SpecialsUC4", wchar_t(0xF000), 0.05, 0.35},       // NUL in a dashed box
        {L"SpecialsUC4", wchar_t(0xF0A0), 0.05, 0.35},       // NBSP, stacked
    };
    const int pixels = 200;
    for (const DesignCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.code));
        CMemoryBitmap bitmap(2 * pixels, 2 * pixels);
        CSelectedFont selected(bitmap.Dc(), c.face, pixels);
        GLYPHMETRICS metrics = {};
        const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        ASSERT_NE(GetGlyphOutlineW(bitmap.Dc(), c.code, GGO_METRICS, &metrics, 0, nullptr, &identity),
                  GDI_ERROR);
        const int x = pixels / 2, baseline = 3 * pixels / 2;
        SetTextAlign(bitmap.Dc(), TA_BASELINE | TA_LEFT);
        ASSERT_TRUE(ExtTextOutW(bitmap.Dc(), x, baseline, 0, nullptr, &c.code, 1, nullptr));
        RECT black = {x + metrics.gmptGlyphOrigin.x, baseline - metrics.gmptGlyphOrigin.y,
                      x + metrics.gmptGlyphOrigin.x + int(metrics.gmBlackBoxX),
                      baseline - metrics.gmptGlyphOrigin.y + int(metrics.gmBlackBoxY)};
        double dark = double(bitmap.DarkIn(black)) / (metrics.gmBlackBoxX * metrics.gmBlackBoxY);
        EXPECT_GE(dark, c.leastDark);
        EXPECT_LE(dark, c.mostDark);
    }
}

// The figures and the quoted printable characters are DejaVu Sans's own shapes: drawn at the same
// size and place, neither has ink farther than a pixel from the other's.
TEST_F(SymbolFontsTest, FiguresAndQuotedCharactersKeepTheirShapes) {
    struct ShapeCase {
        const wchar_t* face;
        wchar_t code;
        wchar_t original;
    };
    std::vector<ShapeCase> cases;
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit)
        cases.push_back({L"Specials", wchar_t(g_HexDigitGlyphBase + digit), digit});
    for (wchar_t c : {L'A', L'g', L'~', L'\xE9', L'\xFF'})
        cases.push_back({L"SpecialsUC4", wchar_t(g_AsciiQuoteOffset + c), c});
    cases.push_back({L"SpecialsUC5", wchar_t(g_AsciiQuoteOffset + 0x152), L'\x152'});
    cases.push_back({L"SpecialsUC6", wchar_t(g_AsciiQuoteOffset + 0x259), L'\x259'});
    const int pixels = 120;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << unsigned(c.code));
        CMemoryBitmap quoted(pixels, pixels), original(pixels, pixels);
        CSelectedFont quotedFont(quoted.Dc(), c.face, pixels * 3 / 4);
        CSelectedFont originalFont(original.Dc(), L"DejaVu Sans", pixels * 3 / 4);
        ASSERT_EQ(originalFont.Face(), L"DejaVu Sans");
        for (const CMemoryBitmap* bitmap : {&quoted, &original})
            SetTextAlign(bitmap->Dc(), TA_BASELINE | TA_LEFT);
        ExtTextOutW(quoted.Dc(), pixels / 8, pixels * 3 / 4, 0, nullptr, &c.code, 1, nullptr);
        ExtTextOutW(original.Dc(), pixels / 8, pixels * 3 / 4, 0, nullptr, &c.original, 1, nullptr);
        const RECT all = {0, 0, pixels, pixels};
        // Hinting moves the source's stems by a pixel; the generated fonts carry no hints.
        auto darkNear = [](const CMemoryBitmap& bitmap, int x, int y) {
            return bitmap.DarkIn(RECT{x - 1, y - 1, x + 2, y + 2}) > 0;
        };
        int differing = 0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x)
                differing += (quoted.Dark(x, y) && !darkNear(original, x, y)) ||
                             (original.Dark(x, y) && !darkNear(quoted, x, y));
        ASSERT_GT(original.DarkIn(all), 100);
        EXPECT_LT(differing, original.DarkIn(all) / 10);
    }
}

// Not a check: draws every glyph of the four fonts (three quoting pages as code charts, the
// specials below them) and a line at label size into SymbolFontsSample.png beside the test
// program, for a developer to look at.
TEST_F(SymbolFontsTest, SampleSheet) {
    const int cell = 36, pages = 3;
    CMemoryBitmap bitmap(pages * 16 * cell + 2 * cell, 19 * cell);
    SetTextAlign(bitmap.Dc(), TA_BASELINE | TA_CENTER);
    for (int page = 0; page < pages; ++page) {
        CSelectedFont selected(bitmap.Dc(), kSymbolFonts[page + 1].face, 22);
        for (int low = 0; low < 0x100; ++low) {
            wchar_t code = wchar_t(g_AsciiQuoteOffset + page * 0x100 + low);
            int x = (page * 16 + low / 16) * cell + page * cell + cell / 2, y = (low % 16) * cell + 26;
            ExtTextOutW(bitmap.Dc(), x, y, 0, nullptr, &code, 1, nullptr);
        }
    }
    std::wstring specials = {wchar_t(g_ReservedGlyph), wchar_t(g_NotACharGlyph)};
    for (const char* digit = "0123456789ABCDEF"; *digit; ++digit)
        specials += wchar_t(g_HexDigitGlyphBase + *digit);
    SetTextAlign(bitmap.Dc(), TA_BASELINE | TA_LEFT);
    for (int pixels : {30, 11}) {
        CSelectedFont selected(bitmap.Dc(), L"Specials", pixels);
        int y = pixels == 30 ? 17 * cell + 10 : 18 * cell + 16;
        ExtTextOutW(bitmap.Dc(), cell, y, 0, nullptr, specials.c_str(), UINT(specials.size()), nullptr);
    }
    EXPECT_TRUE(bitmap.SavePng(ProgramFolder() + L"SymbolFontsSample.png"));
}

} // namespace
