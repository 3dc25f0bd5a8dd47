/*
 * Applies combined-font lists as the main font and checks what follows from it: the global glyph
 * shifts, the sizes of dependent fonts and the message for a list that gives no font. The fixture
 * makes its own font table the current one, and Apply writes the list to a file, enters it as the
 * project's font list and passes a loader that has located it to ApplyCombinedFont.
 */
#include "chardata/project/DataFileSlots.h"
#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"
#include "fonts/fontlists/CombinedFontLoad.h"
#include "fonts/fontlists/CombinedFontLoader.h"
#include "layout/loading/MainFont.h"
#include "resources/ResourceIds.h"
#include "tests/fonts/fonttable/FontTableTestSupport.h"
#include "tests/fonts/DebianFonts.h"
#include "tests/fonts/SymbolFontFiles.h"
#include "tests/layout/loading/SavedGlyphSettings.h"
#include "tests/support/ReportedMessage.h"

namespace {

class MainFontTest : public FontTableTest {
protected:
    MainFontTest() : table(new CFontTable) { g_FontTable = table.get(); }
    // The body of the destructor runs before the members are destroyed, so the global pointer is
    // cleared while the table still exists.
    ~MainFontTest() override { g_FontTable = nullptr; }

    // ApplyCombinedFont of the list, as the main font's list of the project.
    bool Apply(const std::string& list, unsigned short offset = 0xF000) {
        std::wstring path = temp.Write(L"main.cfl", list);
        Project(ProjectFileSlot::FontList, path);
        CCombinedFontLoader loader(ProjectFileSlot::FontList, L"Combined Font File", nullptr, false);
        // The loader has to find the file before it is handed on.
        EXPECT_TRUE(loader.Locate(path.c_str()));
        return ApplyCombinedFont(offset, loader);
    }

    CSavedGlyphSettings glyphs;
    CAddedSymbolFonts symbols;
    std::unique_ptr<CFontTable> table;
};

} // namespace

TEST_F(MainFontTest, GlyphShiftsStayOnlyWhereTheNewFontHasTheGlyphs) {
    const std::string symbolElements = "Specials, 22\r\nSpecialsUC4, 22, SYMBOL\r\n";
    struct Case {
        std::string list;
        unsigned short asciiOffsetBefore;
        unsigned short asciiOffset, asciiLimit, hexBase;
    } cases[] = {
        {"DejaVu Sans, 22\r\n", 0xF000, 0, 0x2FF, 0},
        {"DejaVu Sans, 22\r\n" + symbolElements, 0xF000, 0xF000, 0xFF, 0xE200},
        // A font without the glyphs turned the shifts off; one with them turns them on again.
        {"DejaVu Sans, 22\r\n" + symbolElements, 0, 0xF000, 0xFF, 0xE200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        g_AsciiQuoteOffset = c.asciiOffsetBefore;
        g_AsciiQuoteLimit = 0xFF;
        // Starts from the opposite of the expected result, 0 where 0xE200 should follow and the
        // reverse, so a base left untouched fails the check.
        g_HexDigitGlyphBase = c.hexBase ? 0 : 0xE200;
        // The third case passes 0, which shows that the shift of 0xF000 comes back even when it
        // was off before.
        ASSERT_TRUE(Apply(c.list, c.asciiOffsetBefore));
        EXPECT_EQ(g_AsciiQuoteOffset, c.asciiOffset);
        EXPECT_EQ(g_AsciiQuoteLimit, c.asciiLimit);
        EXPECT_EQ(g_HexDigitGlyphBase, c.hexBase);
        EXPECT_TRUE(table->GetFont(FixedFont::ChartFont)->IsCombined());
        // At the size of 22 the proportion works out evenly: 22 * 41 / 22 = 41.
        EXPECT_EQ(table->GetFont(FixedFont::PopUpFont)->GetSize(), MulDiv(22, 41, 22));
    }
    EXPECT_TRUE(modal.Calls().empty());
    wchar_t face[kTextFaceSize];
    // The return value is the length of the name without its terminator.
    EXPECT_EQ(GetMainFontFaceName(face), static_cast<int>(wcslen(kDejaVuSans)));
    EXPECT_STREQ(face, kDejaVuSans);
}

TEST_F(MainFontTest, ListWithoutFontsKeepsTheMainFontAndSaysSo) {
    CFont* before = table->GetFont(FixedFont::ChartFont);
    // The one line does not parse: the list gives no font.
    modal.AnswerMessageBox(IDIGNORE);
    // Two boxes come in turn: Ignore answers the one about the bad line, and OK the one saying
    // that the list could not be read.
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(Apply("DejaVu Sans, 22, /Q\r\n"));
    // Comparing pointers shows that the very same font object stayed in the table, not an equal
    // replacement.
    EXPECT_EQ(table->GetFont(FixedFont::ChartFont), before);
    const CScriptedModal::Call& box = modal.Last(CScriptedModal::Kind::MessageBox);
    EXPECT_EQ(box.text, MessageTemplate(IDS_FONT_LIST_READ_ERROR));
    EXPECT_EQ(box.caption, MessageTemplate(IDS_INTERNAL_ERROR_CAPTION));
}
