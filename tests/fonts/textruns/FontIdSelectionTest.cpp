/*
 * Checks that selecting a font by its table ID makes that font current in the context and the DC,
 * and answers the ID selected before.
 */
#include "tests/fonts/fonttable/FontTableTestSupport.h"
#include "tests/fonts/textruns/TextBitmap.h"

namespace {

class FontIdSelectionTest : public FontTableTest {};

TEST_F(FontIdSelectionTest, SelectsTheTableFontAndAnswersTheIdBefore) {
    // Declared before the page, so the context is destroyed while the table still exists.
    std::unique_ptr<CFontTable> table(CFontTable::GetInstance());
    CTextBitmap page(16, 16, 96);
    CDrawContext& context = page.context;
    EXPECT_EQ(context.SelectFontId(kDefaultFontId), 0);
    EXPECT_EQ(context.FontId(), kDefaultFontId);
    EXPECT_EQ(context.Font(), table->GetFont(kDefaultFontId));
    EXPECT_EQ(context.SelectFontId(FixedFont::NameLine), kDefaultFontId);
    CFont* nameLine = table->GetFont(FixedFont::NameLine);
    // With one shared font, the checks below could not tell a changed selection from an unchanged
    // one.
    ASSERT_NE(nameLine, table->GetFont(kDefaultFontId));
    EXPECT_EQ(context.Font(), nameLine);
    EXPECT_EQ(GetCurrentObject(page.bitmap.Dc(), OBJ_FONT), nameLine->GetDrawHandle());
    // A dynamic ID without a font draws in the default font.
    EXPECT_EQ(context.SelectFontId(kFirstDynamicFontId + 5), FixedFont::NameLine);
    EXPECT_EQ(context.Font(), table->GetFont(kDefaultFontId));
    context.ReleaseFont();
    // Falling back to the default font must not raise a message box.
    EXPECT_TRUE(modal.Calls().empty());
}

} // namespace
