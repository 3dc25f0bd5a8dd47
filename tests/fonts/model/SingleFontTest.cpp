/*
 * Checks font objects against independent sources: GDI's own glyph lookup, the raw bytes of the
 * font file, and hand-computed numbers. A font is built from a face name or a LOGFONTW, then its
 * coverage, glyph data, copies, descriptions or code mapping are read and compared. Sizes are in
 * points, while shifts and logical font heights are in twentieths of a point, so a factor of 20
 * runs through the expectations. Dialogs and message boxes are answered by a script that has to be
 * queued before the call that opens them. The tests rely on installed fonts, and some first read
 * the face name back from GDI to be sure no substitute was selected.
 */
#include "fonts/model/SingleFont.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/charmaps/FontCmap.h"
#include "fonts/charmaps/SegTable12.h"
#include "fonts/model/AddFontFile.h"
#include "fonts/model/Charsets.h"
#include "fonts/model/FontSet.h"
#include "fonts/model/OffsetFont.h"
#include "fonts/model/ScreenFontSelection.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/FixtureFont.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

// The glyph index GDI gives the character in the font, 0xFFFF when none.
WORD GdiGlyph(HDC dc, wchar_t c) {
    WORD glyph = 0;
    // Without the flag GDI answers with the font's default glyph for a missing character, and a
    // gap would look like a mapped character. One UTF-16 unit is passed, so only codes up to
    // 0xFFFF can be asked.
    GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    return glyph;
}

TEST(SingleFont, DejaVuCoverageIsWhatGdiMaps) {
    CReleaseReference<CSingleFont> font(
        new CSingleFont(kDejaVuSans, 12, FW_NORMAL, false, false, DEFAULT_CHARSET));
    ASSERT_TRUE(font->GetFontHandle());
    CFontCmap cmap;
    font->ReadCmap(&cmap);
    // U+10300 lies above 0xFFFF, which the 16-bit codes of a format 4 table cannot express. The
    // supplementary checks below therefore depend on format 12 having been chosen.
    ASSERT_TRUE(dynamic_cast<const CSegTable12*>(cmap.Table())) << "read through format 12";
    CReleaseReference<CBitSet> coverage(font->GetCoverage());
    ASSERT_TRUE(coverage.Get());
    EXPECT_TRUE(coverage->IsFontCoverage());
    EXPECT_TRUE(font->Covers(0x10300));
    EXPECT_NE(cmap.Table()->GetGlyphId(0x10300), 0u);
    EXPECT_FALSE(font->Covers(0xFFFF));

    CScreenFontSelection selection(font->GetDrawHandle());
    wchar_t face[LF_FACESIZE];
    GetTextFaceW(selection.Dc(), LF_FACESIZE, face);
    // GDI silently substitutes another face when the wanted one is not installed. Stopping here
    // keeps that from showing up as thousands of coverage differences.
    ASSERT_STREQ(face, kDejaVuSans);
    unsigned differences = 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        // Surrogates are halves of a UTF-16 pair and no characters of their own, so the two sides
        // need not agree on them.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        bool mapped = GdiGlyph(selection.Dc(), static_cast<wchar_t>(c)) != 0xFFFF;
        // The counter goes up only on a mismatch, because && skips the increment otherwise. The
        // first five mismatches are printed, and later ones still count towards the total checked
        // after the loop.
        if (mapped != coverage->Contains(c) && ++differences <= 5)
            ADD_FAILURE() << std::hex << "U+" << c << (mapped ? " mapped by GDI only" : " covered only");
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(coverage->CountRange(0, 0xFFFF), 3000u);
}

// The offset and length of a glyph as the font file's own 'loca' gives them.
struct FileGlyph {
    std::uint32_t offset, length;
};
// Reads the font file without the classes under test, so that both answers are independent. Font
// files are big-endian, hence the bytes are combined by hand. The file must be a single font with
// 'head' and 'loca', and the glyph must exist: 'loca' has one entry more than there are glyphs,
// which is why the entry after the glyph can be read for the length. The offset counts from the
// start of 'glyf', not from the start of the file.
FileGlyph GlyphInFile(const std::vector<std::uint8_t>& file, unsigned glyph) {
    auto u16 = [&](size_t at) { return static_cast<std::uint32_t>(file[at] << 8 | file[at + 1]); };
    auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    auto table = [&](const char* tag) {
        // The table count is at byte 4 and the 16-byte directory records start at byte 12. Each
        // record begins with its tag and holds the table's file offset 8 bytes in, so the third
        // record is at 12 + 32 = 44 and its offset at 52.
        for (unsigned i = 0, n = u16(4); i < n; ++i)
            if (std::memcmp(&file[12 + 16 * i], tag, 4) == 0)
                return u32(12 + 16 * i + 8);
        return 0u;
    };
    std::uint32_t loca = table("loca");
    // The field at byte 50 of 'head' tells the width of the 'loca' entries: nonzero means 32-bit
    // byte offsets, zero means 16-bit entries.
    if (u16(table("head") + 50) != 0)
        return {u32(loca + 4 * glyph), u32(loca + 4 * glyph + 4) - u32(loca + 4 * glyph)};
    // Short entries hold half the offset. Entries 100 and 130 give offset 200 and length 60.
    return {2 * u16(loca + 2 * glyph), 2 * (u16(loca + 2 * glyph + 2) - u16(loca + 2 * glyph))};
}

TEST(SingleFont, GlyphDataOfTrueTypeAndCffFonts) {
    std::vector<std::uint8_t> file = ReadFileBytes(kDejaVuSansFile);
    ASSERT_FALSE(file.empty());
    CReleaseReference<CSingleFont> font(new CSingleFont(LogFontOf(kDejaVuSans, 12), false));
    WORD a, space;
    {
        CScreenFontSelection selection(font->GetDrawHandle());
        a = GdiGlyph(selection.Dc(), L'A');
        space = GdiGlyph(selection.Dc(), L' ');
    }
    std::unique_ptr<CGlyphData> glyphA = font->ReadGlyphData(a);
    ASSERT_TRUE(glyphA);
    FileGlyph expected = GlyphInFile(file, a);
    EXPECT_EQ(glyphA->glyph, a);
    EXPECT_EQ(static_cast<std::uint32_t>(glyphA->offset), expected.offset);
    EXPECT_EQ(static_cast<std::uint32_t>(glyphA->length), expected.length);
    // A glyph's header alone takes 10 bytes, the contour count and four box coordinates, so a real
    // outline has to be longer.
    EXPECT_GT(glyphA->length, 10);
    std::unique_ptr<CGlyphData> glyphSpace = font->ReadGlyphData(space);
    ASSERT_TRUE(glyphSpace);
    // A blank glyph has two equal 'loca' entries. It still yields an object, with length 0, unlike
    // the CFF font below, where the result is null.
    EXPECT_EQ(glyphSpace->length, 0);

    CReleaseReference<CSingleFont> cff(new CSingleFont(LogFontOf(kUnifont, 12), false));
    {
        CScreenFontSelection selection(cff->GetDrawHandle());
        wchar_t face[LF_FACESIZE];
        GetTextFaceW(selection.Dc(), LF_FACESIZE, face);
        ASSERT_STREQ(face, kUnifont);
        // With no buffer GetFontData returns the table's size, or GDI_ERROR when the table is
        // missing. This proves that the font really has CFF outlines before the null result is
        // expected.
        ASSERT_NE(GetFontData(selection.Dc(), FontTableTag("CFF "), 0, nullptr, 0), GDI_ERROR);
    }
    EXPECT_FALSE(cff->ReadGlyphData(1)) << "no 'loca' or 'glyf'";
    EXPECT_TRUE(font->IsEmbeddable()) << "DejaVu Sans is installable";
}

TEST(SingleFont, CopiesAtOtherSizesAndStyles) {
    CReleaseReference<CSingleFont> heavy(new CSingleFont(LogFontOf(kDejaVuSans, 10, 800), false, 60));
    heavy->SetMinimumSize(8);
    heavy->SetCombiningAdjust(40);
    // The first three fields are the arguments, where -1 keeps the font's own value; the rest is
    // the expected copy. The source has 10 points, shift 60 and adjust 40. At 20 points both
    // double to 120 and 80; at 5 points they halve to 30 and 20, although the font itself is made
    // at 8.
    struct {
        int size, bold, italic;
        int weight, points, shift, adjust;
        bool italicOut;
    } cases[] = {
        // Only exactly 700 counts as bold.
        {-1, -1, -1, FW_NORMAL, 10, 60, 40, false},
        {20, 1, 1, FW_BOLD, 20, 120, 80, true},
        // Below the minimum the font is made at the minimum; shifts scale with the size asked.
        {5, 0, -1, FW_NORMAL, 8, 30, 20, false},
    };
    for (const auto& c : cases) {
        CReleaseReference<CFont> copy(heavy->CreateCopy(c.size, c.bold, c.italic, -1));
        ASSERT_TRUE(copy.Get());
        int weight;
        bool italic, underline;
        copy->GetStyle(&weight, &italic, &underline);
        EXPECT_EQ(weight, c.weight) << c.size;
        EXPECT_EQ(italic, c.italicOut) << c.size;
        EXPECT_EQ(copy->GetSize(), c.points);
        EXPECT_EQ(copy->GetBaselineShift(), c.shift);
        EXPECT_EQ(copy->GetCombiningAdjust(), c.adjust);
        EXPECT_EQ(copy->GetMinimumSize(), 8);
        LOGFONTW logFont;
        GetObjectW(copy->GetFontHandle(), sizeof logFont, &logFont);
        // The logical height is in twentieths of a point and negative, which asks GDI for the
        // character height without internal leading. 20 points give -400.
        EXPECT_EQ(logFont.lfHeight, -20 * c.points);
    }
}

TEST(SingleFont, CopiesShareTheCoverage) {
    CReleaseReference<CSingleFont> font(
        new CSingleFont(kDejaVuSans, 12, FW_NORMAL, false, false, DEFAULT_CHARSET));
    CReleaseReference<CFont> copy(font->CreateCopy(24, -1, -1, -1));
    CReleaseReference<CBitSet> own(font->GetCoverage()), copied(copy->GetCoverage());
    // The pointers are compared, not the contents: a copy refers to the same set, so the font's
    // map need not be read again for every size.
    EXPECT_EQ(own.Get(), copied.Get());
}

TEST(SingleFont, Descriptions) {
    // Shift and adjust are written in whole points, cut towards zero: 60 gives 3, 40 gives A=2 and
    // -50 gives -2. Zero values leave no text. The two flags drop the charset and the adjust, but
    // the shift stays. The returned number is the length of the text.
    struct {
        LOGFONTW logFont;
        int shift, adjust;
        bool withCharset, withAdjust;
        const wchar_t* expected;
    } cases[] = {
        {LogFontOf(L"Arial", 22), 0, 0, true, true, L"Arial, 22, "},
        {LogFontOf(L"Arial", 12, FW_BOLD, SYMBOL_CHARSET), 60, 40, true, true, L"Arial, 12, B,3,SYMBOL, A=2"},
        {LogFontOf(L"Arial", 12, FW_BOLD, SYMBOL_CHARSET), 60, 40, false, false, L"Arial, 12, B,3"},
        {LogFontOf(L"Arial", 9, FW_LIGHT, GREEK_CHARSET), -50, 0, true, true, L"Arial, 9, L,-2,GREEK"},
        {LogFontOf(L"Arial", 9, FW_MEDIUM, ANSI_CHARSET), 0, 0, true, true, L"Arial, 9, M,ANSI"},
    };
    for (auto& c : cases) {
        CReleaseReference<CSingleFont> font(new CSingleFont(c.logFont, false, c.shift));
        font->SetCombiningAdjust(c.adjust);
        CRefString out(L"");
        EXPECT_EQ(font->GetDescription(out, c.withCharset, c.withAdjust),
                  static_cast<int>(wcslen(c.expected)));
        EXPECT_STREQ(out.Chars(), c.expected);
    }
}

TEST(SingleFont, StyleLetters) {
    struct {
        int weight;
        bool italic, underline;
        const wchar_t* letters;
    } cases[] = {{400, false, false, L""},  {700, true, true, L"BIU"}, {900, false, false, L"B"},
                 {300, true, false, L"LI"}, {500, false, true, L"MU"}, {600, false, false, L"S"}};
    for (const auto& c : cases)
        EXPECT_STREQ(MakeStyleText(c.weight, c.italic, c.underline).Chars(), c.letters) << c.weight;
}

TEST(Charsets, KeywordsBothWays) {
    // Names are case-sensitive, and an unknown one gives -1. Reading accepts more spellings than
    // writing produces: HANGUL and HANGEUL both give 129, which is written HANGEUL, and the
    // underscore in EAST_EUROPE is gone on the way back.
    struct {
        const wchar_t* name;
        int charset;
    } cases[] = {{L"SYMBOL", 2},   {L"ANSI", 0},          {L"CHINESE_BIG5", 136}, {L"HANGEUL", 129},
                 {L"HANGUL", 129}, {L"EAST_EUROPE", 238}, {L"DEFAULT", 1},        {L"THAI", 222},
                 {L"OEM", 255},    {L"symbol", -1},       {L"Greek", -1},         {L"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CharsetFromName(c.name), c.charset) << ::testing::PrintToString(std::wstring(c.name));
    EXPECT_STREQ(CharsetName(136), L"CHINESEBIG5");
    EXPECT_STREQ(CharsetName(129), L"HANGEUL");
    EXPECT_STREQ(CharsetName(238), L"EASTEUROPE");
    EXPECT_STREQ(CharsetName(161), L"GREEK");
    EXPECT_STREQ(CharsetName(3), L"");
}

TEST(OffsetFont, SymbolFontsAreAddressedByTheLowByte) {
    CReleaseReference<COffsetFont> symbol(
        new COffsetFont(LogFontOf(kDejaVuSans, 12, FW_NORMAL, SYMBOL_CHARSET), 0x20, 0x7E, 0xF000 + 0x41));
    // The codes 0x20 to 0x7E are moved to start at 0xF041, of which a symbol font keeps only the
    // low byte, 0x41. So 0x7E, which is 0x5E above the start, maps to 0x41 + 0x5E = 0x9F. Codes
    // just outside the range map to themselves and are not covered.
    EXPECT_TRUE(symbol->IsSymbolFont());
    EXPECT_EQ(symbol->MapCode(0x20), 0x41u);
    EXPECT_EQ(symbol->MapCode(0x7E), 0x41u + 0x5E);
    EXPECT_EQ(symbol->MapCode(0x7F), 0x7Fu);
    EXPECT_EQ(symbol->MapCode(0x1F), 0x1Fu);
    EXPECT_TRUE(symbol->Covers(0x20));
    EXPECT_FALSE(symbol->Covers(0x7F));
    int first, last, offset;
    EXPECT_TRUE(symbol->GetMappedRange(&first, &last, &offset));
    EXPECT_EQ(offset, 0x41);

    CReleaseReference<COffsetFont> plain(new COffsetFont(kDejaVuSans, 12, FW_NORMAL, false, false,
                                                         DEFAULT_CHARSET, 0, 0, 0, 0x100, 0x1FF, 0xF041));
    EXPECT_FALSE(plain->IsSymbolFont());
    // Without the symbol charset the target keeps its high byte.
    EXPECT_EQ(plain->MapCode(0x100), 0xF041u);
    CReleaseReference<CBitSet> coverage(plain->GetCoverage());
    ASSERT_TRUE(coverage.Get());
    // Coverage counts the codes a text may use, 0x100 to 0x1FF, and not the codes they are mapped
    // to.
    EXPECT_EQ(coverage->Count(), 0x100u);
    CReleaseReference<CFont> copy(plain->CreateCopy(24, -1, -1, -1));
    ASSERT_TRUE(dynamic_cast<COffsetFont*>(copy.Get()));
    // The copy is used through the base class and still maps: 0xF041 + (0x1FF - 0x100) = 0xF140.
    EXPECT_EQ(copy->MapCode(0x1FF), 0xF140u);
}

TEST(SingleFont, ExcludeSetNarrowsTheCoverage) {
    CReleaseReference<CSingleFont> everything(new CSingleFont(LogFontOf(kDejaVuSans, 12), false));
    EXPECT_TRUE(everything->Covers(0x10FFFF));
    // The result tells whether anything is left. The first set leaves 0 to 0xFF and answers true;
    // the second removes those as well and answers false.
    EXPECT_TRUE(everything->ExcludeSet(new CBitSet(0x100, 0x10FFFF)));
    EXPECT_TRUE(everything->Covers(0xFF));
    EXPECT_FALSE(everything->Covers(0x100));
    EXPECT_FALSE(everything->ExcludeSet(new CBitSet(0, 0xFF)));
    EXPECT_THROW(everything->ExcludeSet(nullptr), CNullPointerException);
}

TEST(SingleFont, EditInteractiveThroughTheFontChooser) {
    CReleaseReference<CSingleFont> font(
        new CSingleFont(kDejaVuSans, 12, FW_NORMAL, false, false, DEFAULT_CHARSET));
    int pixelsPerInch;
    {
        CSharedContextUse use;
        // The heights below depend on the screen's resolution, so they are computed from it and
        // not written as constants.
        pixelsPerInch = GetDeviceCaps(use.Context().Handle(), LOGPIXELSY);
    }
    CScriptedModal modal;
    LONG heightShown = 0;
    // Plays a user who picks another face at 14 points. At 96 pixels per inch the height is -19,
    // which is 14.25 points, so the size has to be rounded to come back as 14.
    modal.AnswerFontDialog([&](CHOOSEFONTW* choose) {
        heightShown = choose->lpLogFont->lfHeight;
        wcscpy(choose->lpLogFont->lfFaceName, kLiberationSans);
        choose->lpLogFont->lfHeight = -MulDiv(14, pixelsPerInch, 72);
        return TRUE;
    });
    // Answers are used in the order they were queued, so the second EditInteractive gets the
    // cancel.
    modal.AnswerFontDialog([](CHOOSEFONTW*) { return FALSE; });
    HWND owner = GetDesktopWindow();
    EXPECT_TRUE(font->EditInteractive(owner));
    const CScriptedModal::Call& call = modal.Last(CScriptedModal::Kind::Font);
    EXPECT_EQ(call.owner, owner);
    EXPECT_EQ(call.text, kDejaVuSans);
    EXPECT_EQ(call.flags, static_cast<UINT>(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT));
    // The dialog works in pixels: 12 points are 240 twentieths, and an inch has 1440, so 96 pixels
    // per inch give -16.
    EXPECT_EQ(heightShown, MulDiv(-240, pixelsPerInch, 1440));
    EXPECT_EQ(font->GetSize(), 14);
    EXPECT_STREQ(font->GetFaceName(), kLiberationSans);
    EXPECT_STREQ(g_LastChosenFace, kLiberationSans);
    EXPECT_EQ(g_LastChosenSize, 14);
    EXPECT_TRUE(font->Covers(L'A'));
    EXPECT_FALSE(font->Covers(0x10300)) << "the coverage is read again";
    LOGFONTW logFont;
    GetObjectW(font->GetFontHandle(), sizeof logFont, &logFont);
    // The font's own height is 14 * 20 and no longer the pixel height taken from the dialog.
    EXPECT_EQ(logFont.lfHeight, -280);

    EXPECT_FALSE(font->EditInteractive(owner)) << "cancelled";
    EXPECT_EQ(font->GetSize(), 14);
}

TEST(FontSet, AnUnreadableMapCoversNothing) {
    CFixtureFont font;
    // The only subtable is registered as platform 3, encoding 10, but holds format 4 data with
    // nothing except the closing 0xFFFF segment.
    font.tables[FontTableTag("cmap")] = Cmap({{3, 10, Format4({{0xFFFF, 0xFFFF, 1, 0}})}});
    CScriptedModal modal;
    // The failed read reports through one message box, so its answer has to be waiting before
    // ReadReported runs.
    modal.AnswerMessageBox(IDOK);
    CFontCmap cmap;
    cmap.SetFaceName(L"Fixture");
    EXPECT_FALSE(cmap.ReadReported(font));
    CFontSet coverage(cmap);
    EXPECT_TRUE(coverage.IsEmpty());
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
}

TEST(FontCmap, ReadFromAContext) {
    CReleaseReference<CSingleFont> font(new CSingleFont(LogFontOf(kHanFace, 12), true));
    EXPECT_TRUE(font->Covers(0x6F22));
    EXPECT_FALSE(font->Covers(0x10300));
    EXPECT_TRUE(font->IsEmbeddable()) << "fsType 8, editable embedding";
    HDC dc = CreateCompatibleDC(nullptr);
    CDrawContext context;
    context.Attach(dc);
    HGDIOBJ previous = SelectObject(dc, font->GetDrawHandle());
    CFontCmap cmap;
    EXPECT_TRUE(cmap.ReadFromContext(context));
    EXPECT_STREQ(cmap.FaceName(), kHanFace);
    EXPECT_NE(cmap.Table()->GetGlyphId(0x6F22), 0u);
    // GDI does not delete a font while it is selected into a DC, so the earlier font goes back
    // before the DC is destroyed and the font object is released.
    SelectObject(dc, previous);
    context.CloseCreatedDC();
    DeleteDC(dc);
}

// A window procedure is a plain function and cannot capture a local counter, so the count is kept
// here.
int g_FontChanges = 0;
LRESULT CALLBACK CountFontChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_FontChanges += message == WM_FONTCHANGE;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Adding a font tells every top-level window; a file that holds none is not added and nobody is told.
TEST(AddFontFile, AddsOnlyFonts) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountFontChanges;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"FontChangeListener";
    RegisterClassW(&windowClass);
    // The window has no parent because a broadcast reaches only top-level windows. It is never
    // shown.
    HWND listener = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
    ASSERT_TRUE(listener);
    CTempFolder folder;
    std::vector<std::uint8_t> bytes = ReadFileBytes(kDejaVuSansFile);
    std::wstring copy = folder.Write(L"Copy.ttf", std::string(bytes.begin(), bytes.end()));
    COwnedString added = AddFontFile(copy.c_str());
    EXPECT_STREQ(added.Chars(), copy.c_str());
    // No message loop runs in this test, so the count can be 1 only if the message was sent
    // straight to the window procedure and not posted.
    EXPECT_EQ(g_FontChanges, 1);
    // Under Wine the removal of a copy of an installed face answers FALSE, so it is not tested.
    RemoveFontResourceW(added.Chars());

    std::wstring notAFont = folder.Write(L"notes.ttf", "not a font");
    COwnedString refused = AddFontFile(notAFont.c_str());
    // The path comes back for a refused file too, so the return value does not tell whether a font
    // was added. The unchanged count and the failing removal below do.
    EXPECT_STREQ(refused.Chars(), notAFont.c_str());
    EXPECT_EQ(g_FontChanges, 1);
    EXPECT_FALSE(RemoveFontResourceW(refused.Chars()));
    DestroyWindow(listener);
}

} // namespace
