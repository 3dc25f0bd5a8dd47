#include "core/base/GlyphSettings.h"
#include "core/win/DeleteGdiObject.h"
#include "core/win/SelectObject.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/textruns/GlyphBox.h"
#include "fonts/textruns/GlyphMetrics.h"
#include "fonts/textruns/TextRun.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/fonts/textruns/TextBitmap.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kWidth = 2400, kHeight = 300, kBaseline = 200;

CSingleFont* DejaVu(int points = 12) {
    return new CSingleFont(LogFontOf(kDejaVuSans, points), true);
}

// The rightmost inked column, -1 for a blank bitmap.
int RightmostInk(const CMemoryBitmap& bitmap, int width) {
    for (int x = width - 1; x >= 0; --x)
        if (bitmap.InkedInColumn(x))
            return x;
    return -1;
}

TEST(TextDrawing, SelectFontHoldsAReferenceAndSelectsAgainAfterANullSelection) {
    CTextBitmap page(16, 16, 96);
    CDrawContext& context = page.context;
    CSingleFont* first = DejaVu();
    CSingleFont* second = DejaVu(20);
    context.SelectFont(first);
    EXPECT_EQ(context.Font(), first);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(GetCurrentObject(page.bitmap.Dc(), OBJ_FONT), first->GetDrawHandle());

    context.SelectFont(nullptr);
    EXPECT_EQ(GetCurrentObject(page.bitmap.Dc(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(context.Font(), first);
    // The font is still current, but the DC draws in the system font until it is selected again.
    context.SelectFont(first);
    EXPECT_EQ(GetCurrentObject(page.bitmap.Dc(), OBJ_FONT), first->GetDrawHandle());
    EXPECT_EQ(first->GetReferenceCount(), 2);

    context.SelectFont(second);
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetReferenceCount(), 2);
    EXPECT_EQ(context.SelectedFont(), second->GetDrawHandle());
    context.ReleaseFont();
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(context.Font(), nullptr);
    EXPECT_NE(GetCurrentObject(page.bitmap.Dc(), OBJ_FONT), second->GetDrawHandle());
    first->Release();
    second->Release();
    EXPECT_THROW(context.SelectFontForCode(L'A'), CNullPointerException);
}

// What DrawText advances by is what MeasureText measures: the text drawn with a bar after it in
// one call, and drawn alone with the bar drawn at the measured width, give the same pixels.
TEST(TextDrawing, MeasuredIsDrawnAtSixHundredDpi) {
    const wchar_t* texts[] = {
        L"Cafe\x301 na\x308ive",    L"\x25CC\x308",         L"\x25CC\x301 and more",
        L"\x25CC\xD834\xDD65 stem", L"a\x2013z \x3B1\x3B2",
    };
    CSingleFont* font = DejaVu();
    for (const wchar_t* text : texts) {
        const std::wstring s = text;
        SCOPED_TRACE(testing::Message() << s.size() << " units starting " << std::hex << unsigned(s[0]));
        CTextBitmap whole(kWidth, kHeight, 600), parts(kWidth, kHeight, 600);
        whole.context.SelectFont(font);
        parts.context.SelectFont(font);
        const std::wstring withBar = s + L"|";
        const int x0 = 150; // twips
        whole.context.DrawText(withBar.c_str(), x0, kBaseline * 1440 / 600, int(withBar.size()));
        SIZE size;
        parts.context.MeasureText(s.c_str(), int(s.size()), size);
        int end = parts.context.DrawText(s.c_str(), x0, kBaseline * 1440 / 600, int(s.size()));
        EXPECT_EQ(end, x0 + size.cx);
        parts.context.DrawText(L"|", x0 + size.cx, kBaseline * 1440 / 600, 1);
        EXPECT_GT(RightmostInk(whole.bitmap, kWidth), 100);
        EXPECT_EQ(RightmostInk(whole.bitmap, kWidth), RightmostInk(parts.bitmap, kWidth));
        EXPECT_TRUE(SamePixels(whole.bitmap, parts.bitmap, kWidth, kHeight));
        EXPECT_GT(size.cy, 0);
    }
    font->Release();
}

TEST(TextDrawing, MeasureTextRunMovesAscentAndDescentByTheBaselineShift) {
    CTextBitmap page(16, 16, 600);
    CSingleFont* shifted = new CSingleFont(LogFontOf(kDejaVuSans, 12), true, 100);
    page.context.SelectFont(shifted);
    TEXTMETRICW metrics;
    GetTextMetricsW(page.bitmap.Dc(), &metrics);
    const wchar_t* text = L"ab\x301";
    int width = -1, ascent = 0, descent = 0;
    EXPECT_EQ(page.context.MeasureTextRun(width, ascent, descent, text, 3), 1);
    SIZE plain;
    GetTextExtentPoint32W(page.bitmap.Dc(), L"ab", 2, &plain);
    EXPECT_EQ(width, plain.cx);
    EXPECT_EQ(ascent, metrics.tmAscent + metrics.tmExternalLeading - 100);
    EXPECT_EQ(descent, metrics.tmDescent + 100);
    // Ascent and descent only grow.
    ascent = descent = 5000;
    EXPECT_EQ(page.context.MeasureTextRun(width, ascent, descent, text, 1), 0);
    EXPECT_EQ(ascent, 5000);
    EXPECT_EQ(descent, 5000);
    SIZE size;
    EXPECT_EQ(page.context.MeasureText(L"ab", 2, size), metrics.tmAscent + metrics.tmExternalLeading - 100);
    EXPECT_EQ(size.cy, metrics.tmAscent + metrics.tmExternalLeading + metrics.tmDescent);
    page.context.ReleaseFont();
    shifted->Release();
}

TEST(TextDrawing, MeasureTextWithoutAFontIsThePlainExtent) {
    CTextBitmap page(16, 16, 96);
    SIZE size, plain;
    EXPECT_EQ(page.context.MeasureText(L"", 0, size), 0);
    EXPECT_EQ(size.cx, 0);
    page.context.MeasureText(L"Plain", 5, size);
    GetTextExtentPoint32W(page.bitmap.Dc(), L"Plain", 5, &plain);
    EXPECT_EQ(size.cx, plain.cx);
    EXPECT_GT(size.cx, 0);
}

TEST(TextDrawing, GlyphMetricsOfASupplementaryCodePoint) {
    CScriptedModal modal; // no box is expected
    CTextBitmap page(16, 16, 600);
    CSingleFont* dejaVu = DejaVu();
    page.context.SelectFont(dejaVu);
    CGlyphMetrics italic, missing;
    ASSERT_TRUE(page.context.GetGlyphMetrics(0x10300, nullptr, italic));
    EXPECT_EQ(italic.context, &page.context);
    // The glyph's own advance, 1550 of DejaVu Sans's 2048 units to the em of 240 twips, hinted to
    // whole pixels (GDI under Wine measures the surrogate pair as two missing glyphs instead).
    EXPECT_NEAR(italic.cellIncX, 240 * 1550 / 2048, 3);
    GLYPHMETRICS device = {};
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    ASSERT_NE(
        GetGlyphOutlineW(page.bitmap.Dc(), 0, GGO_METRICS | GGO_GLYPH_INDEX, &device, 0, nullptr, &identity),
        GDI_ERROR);
    page.context.GlyphMetricsToLogical(device, missing);
    EXPECT_NE(italic.blackBoxX, missing.blackBoxX);
    EXPECT_GT(italic.blackBoxY, 0);
    EXPECT_LT(italic.originY, 0);
    ABC abc = page.context.GetCharAbcWidths(0x10300);
    EXPECT_EQ(abc.abcA + int(abc.abcB) + abc.abcC, italic.cellIncX);

    // Liberation Sans has no (3,10) subtable: the code point has glyph 0, every time, unreported.
    CSingleFont* liberation = new CSingleFont(LogFontOf(kLiberationSans, 12), false);
    page.context.SelectFont(liberation);
    ASSERT_NE(
        GetGlyphOutlineW(page.bitmap.Dc(), 0, GGO_METRICS | GGO_GLYPH_INDEX, &device, 0, nullptr, &identity),
        GDI_ERROR);
    page.context.GlyphMetricsToLogical(device, missing);
    for (int i = 0; i < 2; ++i) {
        CGlyphMetrics measured;
        ASSERT_TRUE(page.context.GetGlyphMetrics(0x10300, liberation, measured));
        EXPECT_EQ(measured.blackBoxX, missing.blackBoxX);
        EXPECT_EQ(measured.cellIncX, missing.cellIncX);
    }
    EXPECT_EQ(modal.Calls().size(), 0u);
    page.context.ReleaseFont();
    dejaVu->Release();
    liberation->Release();
}

TEST(TextDrawing, GlyphMetricsAreLogicalUnits) {
    // At 600 dpi a twip is 600/1440 of a pixel: 144 device pixels are 345.6 twips.
    CTextBitmap page(16, 16, 600);
    GLYPHMETRICS device = {};
    device.gmBlackBoxX = 144;
    device.gmBlackBoxY = 60;
    device.gmptGlyphOrigin = {-12, 48};
    device.gmCellIncX = 150;
    CGlyphMetrics metrics;
    page.context.GlyphMetricsToLogical(device, metrics);
    EXPECT_EQ(metrics.blackBoxX, 346);
    EXPECT_EQ(metrics.blackBoxY, 144);
    EXPECT_EQ(metrics.originX, -29);
    EXPECT_EQ(metrics.originY, -115);
    EXPECT_EQ(metrics.cellIncX, 360);
    EXPECT_EQ(metrics.cellIncY, 0);
}

struct CharCase {
    const wchar_t* face;
    int charset;
    unsigned code;
    std::wstring plain; // what ExtTextOutW draws the same way
};

// Each path of DrawChar draws the glyph plain GDI text draws, at the baseline shift below y.
TEST(TextDrawing, DrawCharDrawsByteGlyphIndexOrText) {
    CAddedSymbolFonts symbols;
    const CharCase cases[] = {
        {L"SpecialsUC4", SYMBOL_CHARSET, 0x41, L"\xF041"},        // the byte 0x41
        {kDejaVuSans, DEFAULT_CHARSET, 0x300, L"\x300"},          // a shaped glyph
        {kDejaVuSans, DEFAULT_CHARSET, 0x2013, L"\x2013"},        // plain text
        {kDejaVuSans, DEFAULT_CHARSET, 0x10300, L"\xD800\xDF00"}, // a shaped pair
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        CTextBitmap drawn(400, 300, 600), plain(400, 300, 600);
        CSingleFont* font = new CSingleFont(LogFontOf(c.face, 12, FW_NORMAL, c.charset), true, 120);
        drawn.context.SelectFont(font);
        drawn.context.DrawChar(c.code, 240, 240);
        plain.context.SelectFont(font);
        ExtTextOutW(plain.bitmap.Dc(), 240, 360, 0, nullptr, c.plain.c_str(), UINT(c.plain.size()), nullptr);
        EXPECT_GT(RightmostInk(drawn.bitmap, 400), 0);
        EXPECT_TRUE(SamePixels(drawn.bitmap, plain.bitmap, 400, 300));
        drawn.context.ReleaseFont();
        plain.context.ReleaseFont();
        font->Release();
    }
}

// A chart label whose hex digits are shifted by g_HexDigitGlyphBase draws from the generated digits
// of Specials (and so not the missing-glyph boxes of the text font). Writes TextDrawingSample.png
// beside the test program for a developer to look at.
TEST(TextDrawing, ShiftedHexDigitsDrawFromTheSymbolFont) {
    CAddedSymbolFonts symbols;
    auto* font = new CCombinedFont(DejaVu(), true);
    font->AddElement(new CSingleFont(LogFontOf(L"Specials", 12), true), font->AddSlot(), true);
    std::wstring label = L"U+";
    for (const wchar_t* digit = L"1F4A9"; *digit; ++digit)
        label += wchar_t(g_HexDigitGlyphBase + *digit);
    const int y = kBaseline * 1440 / 600;

    CTextBitmap sample(kWidth, 4 * kHeight, 600), specials(kWidth, kHeight, 600), boxes(kWidth, kHeight, 600);
    sample.context.SelectFont(font);
    sample.context.DrawText(label.c_str(), 150, y, int(label.size()));
    CSingleFont* direct = new CSingleFont(LogFontOf(L"Specials", 12), false);
    CSingleFont* dejaVu = DejaVu();
    specials.context.SelectFont(font);
    specials.context.DrawText(L"U+", 150, y, 2);
    SIZE prefix;
    specials.context.MeasureText(L"U+", 2, prefix);
    specials.context.SelectFont(direct);
    SetTextAlign(specials.bitmap.Dc(), TA_BASELINE | TA_LEFT);
    ExtTextOutW(specials.bitmap.Dc(), 150 + prefix.cx, y, 0, nullptr, label.c_str() + 2,
                UINT(label.size() - 2), nullptr);
    boxes.context.SelectFont(dejaVu);
    boxes.context.DrawText(label.c_str(), 150, y, int(label.size()));
    CMemoryBitmap& drawn = sample.bitmap;
    bool sameAsSpecials = true, sameAsBoxes = true;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            sameAsSpecials &= drawn.Dark(px, py) == specials.bitmap.Dark(px, py);
            sameAsBoxes &= drawn.Dark(px, py) == boxes.bitmap.Dark(px, py);
        }
    EXPECT_TRUE(sameAsSpecials);
    EXPECT_FALSE(sameAsBoxes);

    // The sheet: the label, then combining marks, a placed mark pair, Latin and Greek, a dash
    // and a supplementary character, each line measured and underlined.
    const wchar_t* lines[] = {
        L"\x25CC\x308 \x25CC\x301 \x25CC\x323 Cafe\x301 na\x308ive",
        L"Latin \x395\x3BB\x3BB\x3B7\x3BD\x3B9\x3BA\x3AC a\x2013z \xD800\xDF00\xD800\xDF01"};
    int line = 1;
    for (const wchar_t* text : lines) {
        const int baseline = y + line++ * kHeight * 1440 / 600;
        const int n = int(wcslen(text));
        sample.context.DrawText(text, 150, baseline, n);
        SIZE size;
        sample.context.MeasureText(text, n, size);
        RECT under = {150, baseline + 40, 150 + size.cx, baseline + 60};
        FillRect(sample.bitmap.Dc(), &under, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
    sample.context.ReleaseFont();
    EXPECT_TRUE(sample.bitmap.SavePng(ProgramFolder() + L"TextDrawingSample.png"));
    specials.context.ReleaseFont();
    boxes.context.ReleaseFont();
    direct->Release();
    dejaVu->Release();
    font->Release();
}

} // namespace
