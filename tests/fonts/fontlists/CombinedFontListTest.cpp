/*
 * Loads combined font lists from temporary files and checks the elements they give, the flags and
 * message boxes that come out, and which element serves a code point. Load is the common path: it
 * queues the answers, parses one section into a new CCombinedFont and keeps the recorded boxes. An
 * entry that has nothing left to serve stays in the font as an element and is reported as unused.
 * One test leaves the lists aside and compares the text extents of two faces directly.
 */
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/draw/SharedContext.h"
#include "fonts/fontlists/CombinedFontLoad.h"
#include "fonts/fontlists/FontParser.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/FillLogFont.h"
#include "resources/ResourceIds.h"
#include "tests/support/ReportedMessage.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Latin from Arial (Liberation Sans under the test prefix's replacements), then an entry inside the
// first, a face no system has, and Braille from DejaVu Sans in every section.
const char kList[] = "$LATIN\r\n"
                     "Arial, 12, B\r\n"
                     "Liberation Sans, 12, /I=0041-005A\r\n"
                     "No Such Face Anywhere, 12\r\n"
                     "$*\r\n"
                     "DejaVu Sans, 12, /I=2800-28FF\r\n";

// What remains after a load. The calls are stored here because the CScriptedModal that recorded
// them ends when Load returns.
struct LoadResult {
    CReleaseReference<CCombinedFont> font;
    int flags = 0;
    std::vector<CScriptedModal::Call> calls;
};

// The answers are taken in order, one for each message box the list is expected to raise. An empty
// vector stands for a load that must stay silent.
void Load(LoadResult& result, const std::wstring& path, const wchar_t* section, std::vector<int> answers) {
    CScriptedModal modal;
    for (int answer : answers)
        modal.AnswerMessageBox(answer);
    // The suppressions are global, so one left by an earlier load could hide a message that this
    // load is expected to show.
    g_ParseSuppressions.Clear();
    CTextFile file(path.c_str(), false, CP_ACP);
    CParseContext context;
    context.filePath.AssignText(path.c_str());
    result.font.Reset(new CCombinedFont());
    result.flags = LoadCombinedFont(*result.font, file, context, section, true);
    result.calls = modal.Calls();
}

// Joins the face names in element order, so that one comparison checks the names, their number and
// their order.
std::wstring ElementFaces(CCombinedFont& font) {
    std::wstring faces;
    for (int i = 0; i < font.ElementCount(); ++i)
        faces += std::wstring(i ? L"|" : L"") + font.ElementAt(i)->GetFaceName();
    return faces;
}

} // namespace

TEST(CombinedFontList, EachElementServesWhatTheOnesBeforeItLeave) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.cfl", kList);
    LoadResult loaded;
    Load(loaded, path, L"LATIN", {IDRETRY, IDRETRY, IDRETRY});
    CCombinedFont& font = *loaded.font;
    EXPECT_FALSE(font.IsFailed());
    EXPECT_EQ(ElementFaces(font), L"Arial|Liberation Sans|No Such Face Anywhere|DejaVu Sans");
    EXPECT_EQ(loaded.flags, FontListFlag::UnusedEntry);
    EXPECT_EQ(std::wstring(font.GetName()), path + L"$LATIN");
    EXPECT_EQ(font.GetNominalSize(), 12);

    // The substituted face is named with the face the system used, the unused entries by their own;
    // the substitute of the missing face has nothing Arial lacks either.
    ASSERT_EQ(loaded.calls.size(), 3u);
    EXPECT_EQ(IdentifyMessage(loaded.calls[2].text, {IDS_FONT_UNUSED_ENTRY, IDS_FONT_SUBSTITUTED}),
              IDS_FONT_UNUSED_ENTRY);
    EXPECT_EQ(ReportedLine(loaded.calls[2].text), 4);
    EXPECT_EQ(IdentifyMessage(loaded.calls[0].text, {IDS_FONT_UNUSED_ENTRY, IDS_FONT_SUBSTITUTED}),
              IDS_FONT_UNUSED_ENTRY);
    EXPECT_EQ(ReportedLine(loaded.calls[0].text), 3);
    EXPECT_NE(loaded.calls[0].text.find(L"Liberation Sans"), std::wstring::npos);
    const std::wstring& substituted = loaded.calls[1].text;
    EXPECT_EQ(IdentifyMessage(substituted, {IDS_FONT_UNUSED_ENTRY, IDS_FONT_SUBSTITUTED}),
              IDS_FONT_SUBSTITUTED);
    EXPECT_EQ(ReportedLine(substituted), 4);
    HFONT handle = font.ElementAt(2)->GetFontHandle();
    wchar_t used[kTextFaceSize] = L"";
    {
        // Which face replaces a missing one depends on the installed fonts, so GDI is asked
        // instead of a name being fixed here. The font has to be selected for that. The selection
        // is declared after the screen use and so ends before it, while the DC is still held.
        CSharedContextUse screen;
        CSelectObject selection(screen.Context().Handle(), handle);
        GetTextFaceW(screen.Context().Handle(), kTextFaceSize, used);
    }
    EXPECT_NE(substituted.find(L"No Such Face Anywhere"), std::wstring::npos) << substituted;
    EXPECT_NE(substituted.find(std::wstring(L"Substituted font: ") + used + L"."), std::wstring::npos)
        << substituted;

    // Disjoint coverages: Latin capitals from the first element only, Braille from the last.
    for (unsigned c : {0x41u, 0x5Au, 0x61u})
        EXPECT_EQ(font.GetElementFor(c), font.ElementAt(0)) << c;
    EXPECT_FALSE(font.ElementAt(1)->Covers(0x41));
    EXPECT_TRUE(font.ElementAt(3)->Covers(0x2801));
    EXPECT_FALSE(font.ElementAt(3)->Covers(0x41));
    EXPECT_TRUE(font.Covers(0x2801));
}

TEST(CombinedFontList, AbortCancelsTheRestOfTheList) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.cfl", kList);
    LoadResult loaded;
    Load(loaded, path, L"LATIN", {IDABORT});
    EXPECT_EQ(ElementFaces(*loaded.font), L"Arial|Liberation Sans");
    EXPECT_EQ(loaded.flags, FontListFlag::UnusedEntry | FontListFlag::Cancelled);
    EXPECT_EQ(loaded.calls.size(), 1u);
}

TEST(CombinedFontList, ADefaultListReportsNothing) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"Default.cfl", kList);
    LoadResult loaded;
    // The list is the same as in the first test and only the file name differs. That name silences
    // the unused and substituted reports, while the elements come out unchanged, so no answers are
    // queued.
    Load(loaded, path, L"LATIN", {});
    EXPECT_TRUE(loaded.calls.empty());
    EXPECT_EQ(ElementFaces(*loaded.font), L"Arial|Liberation Sans|No Such Face Anywhere|DejaVu Sans");
    EXPECT_TRUE(IsDefaultFontList(*loaded.font));
    // Only the name's file part counts.
    CCombinedFont other;
    // The folder carries a default name but the file is fonts.cfl, so this is not a default list.
    // In the next name the section after the $ does not get in the way of recognising the file.
    other.SetName(L"C:\\default.cfl\\fonts.cfl$LATIN");
    EXPECT_FALSE(IsDefaultFontList(other));
    other.SetName(L"C:\\lists\\CJKDEF.CFL$GSOURCE");
    EXPECT_TRUE(IsDefaultFontList(other));
}

TEST(CombinedFontList, AListWithoutItsSectionFails) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.cfl", "$LATIN\r\nArial, 12\r\n");
    LoadResult loaded;
    // The file has neither $GREEK nor $*, so no line is read. One box reports this, and the font
    // ends up failed and without elements.
    Load(loaded, path, L"GREEK", {IDRETRY});
    EXPECT_TRUE(loaded.font->IsFailed());
    EXPECT_EQ(loaded.font->ElementCount(), 0);
    EXPECT_EQ(loaded.flags, FontListFlag::NoElements | FontListFlag::SectionNotFound);
}

TEST(CombinedFontList, ArialIsLiberationSansUnderTheTestPrefix) {
    LOGFONTW arial, liberation;
    FillLogFont(L"Arial", &arial, 12, FW_BOLD, false, false, DEFAULT_CHARSET, 0);
    FillLogFont(L"Liberation Sans", &liberation, 12, FW_BOLD, false, false, DEFAULT_CHARSET, 0);
    CReleaseReference<CSingleFont> requested(new CSingleFont(arial, false));
    CReleaseReference<CSingleFont> free(new CSingleFont(liberation, false));
    CSharedContextUse screen;
    HDC dc = screen.Context().Handle();
    wchar_t face[kTextFaceSize] = L"";
    // GDI returns the requested name although the glyphs come from the replacement, so the name
    // alone cannot show which face is in use. The text extents below do that.
    EXPECT_TRUE(SelectsRequestedFace(dc, requested.Get(), face));
    EXPECT_STREQ(face, L"Arial");
    // A null font gives false and does not throw.
    EXPECT_FALSE(SelectsRequestedFace(dc, nullptr, face));
    const wchar_t text[] = L"The quick brown fox jumps over the lazy dog";
    SIZE requestedSize = {}, freeSize = {};
    {
        // Each selection has its own block, so the first font is out of the DC before the second
        // is measured.
        CSelectObject selection(dc, requested->GetFontHandle());
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &requestedSize);
    }
    {
        CSelectObject selection(dc, free->GetFontHandle());
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &freeSize);
    }
    EXPECT_EQ(requestedSize.cx, freeSize.cx);
    EXPECT_EQ(requestedSize.cy, freeSize.cy);
}

TEST(CombinedFontList, ATangutFaceAnswersThroughItsReplacementAndAsksNothing) {
    // Windows NT 6 and later (Wine reports 6.1) draw supplementary fonts without the registry
    // setting, so loading one asks nothing.
    CTempFolder folder;
    std::wstring path = folder.Write(L"tangut.cfl", "$TANGUT\r\nTesTangut, 22\r\n");
    LoadResult loaded;
    Load(loaded, path, L"TANGUT", {});
    EXPECT_TRUE(loaded.calls.empty());
    ASSERT_EQ(loaded.font->ElementCount(), 1);
    // The code point lies above U+FFFF, so this also checks lookup beyond 16 bits. The entry has
    // no range switch, and the code maps to itself.
    EXPECT_TRUE(loaded.font->Covers(0x17000));
    EXPECT_EQ(loaded.font->MapCode(0x17000), 0x17000u);
}
