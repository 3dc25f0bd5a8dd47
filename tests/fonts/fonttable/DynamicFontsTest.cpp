/*
 * Checks how a font table gives IDs to named fonts that it loads on demand from the sections of a
 * font list. The fixture writes a small list and puts it in the project's slot, and each test
 * builds its own table, which finds names such as ALPHA there. Names can be asked for from the
 * interface thread or from a layout thread; whatever the second would show is kept in the table
 * until the first shows it. The tests also follow g_DynamicFontCount, which rises with loaded
 * fonts and drops to 0 when the main font is reset.
 */
#include "fonts/fonttable/FontTableLock.h"
#include "resources/ResourceIds.h"
#include "tests/fonts/fonttable/FontTableTestSupport.h"
#include "tests/support/ReportedMessage.h"
#include <map>
#include <thread>
#include <vector>

namespace {

// Dynamic fonts are read by section only: the "$$" lines are not.
const char kDynamicList[] = "$$\r\nDejaVu Sans, 22\r\n"
                            "$ALPHA\r\nDejaVu Sans, 10\r\n"
                            "$BETA\r\nLiberation Sans, 10\r\n"
                            "$GAMMA\r\nLiberation Serif, 10\r\n";

class DynamicFontsTest : public FontTableTest {
protected:
    // The base class is built first, so temp and project already exist when the list is written
    // and put in its slot.
    DynamicFontsTest() { Project(ProjectFileSlot::FontList, temp.Write(L"dynamic.cfl", kDynamicList)); }
};

} // namespace

TEST_F(DynamicFontsTest, OtherThreadsBoxesWaitForTheInterfaceThread) {
    CFontTable table;
    // The thread that made the table gets null here, since its own boxes can be shown directly.
    EXPECT_EQ(table.DeferOnOtherThreads(), nullptr);
    std::thread layout([&] {
        // Held in a variable to the end of the thread's work, so it still exists when the box is
        // raised two lines further down.
        std::unique_ptr<CDeferringModalSeam> deferring = table.DeferOnOtherThreads();
        EXPECT_NE(deferring, nullptr);
        ModalSeam().MessageBox(nullptr, L"kept", L"caption", MB_OK);
    });
    // The join comes before the checks: after it the message has been kept, and both counts are
    // final.
    layout.join();
    EXPECT_TRUE(modal.Calls().empty());
    EXPECT_EQ(table.DeferredMessages().Count(), 1);
    // Scripted only now, because the box appears on this thread, inside ShowDeferredMessages,
    // which returns how many it showed.
    modal.AnswerMessageBox(IDOK);
    EXPECT_EQ(table.ShowDeferredMessages(nullptr), 1);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"kept");
}

TEST_F(DynamicFontsTest, EachNameHasOneIdWhicheverThreadAddsIt) {
    CFontTable table;
    // DELTA has no section: the layout thread's load would report it.
    const std::vector<std::wstring> layoutNames = {L"DELTA", L"ALPHA", L"BETA", L"GAMMA"};
    // The reverse of the other thread's order, so that either thread may be the first to add a
    // given name.
    const std::vector<std::wstring> interfaceNames = {L"GAMMA", L"BETA", L"ALPHA"};
    // Each thread writes its own map, and both are read after the join, so the maps need no lock.
    std::map<std::wstring, FontId> layoutIds, interfaceIds;
    std::thread layout([&] {
        for (const std::wstring& name : layoutNames)
            layoutIds[name] = table.FindOrAddDynamicFont(name.c_str());
    });
    for (const std::wstring& name : interfaceNames)
        interfaceIds[name] = table.FindOrAddDynamicFont(name.c_str());
    layout.join();

    EXPECT_TRUE(modal.Calls().empty());
    EXPECT_EQ(layoutIds[L"DELTA"], kDefaultFontId);
    std::map<FontId, std::wstring> owners;
    for (const std::wstring& name : interfaceNames) {
        FontId id = interfaceIds[name];
        EXPECT_EQ(layoutIds[name], id) << name;
        EXPECT_EQ(table.GetFontId(name.c_str()), id) << name;
        EXPECT_GE(id, kFirstDynamicFontId) << name;
        // emplace gives false when the ID already belongs to another name, so two names sharing
        // one ID fail here.
        EXPECT_TRUE(owners.emplace(id, name).second) << name;
    }
    EXPECT_STREQ(table.GetFont(interfaceIds[L"ALPHA"])->GetFaceName(), L"DejaVu Sans");
    EXPECT_STREQ(table.GetFont(interfaceIds[L"GAMMA"])->GetFaceName(), L"Liberation Serif");
    // Four names were asked for, but DELTA got the default font and adds nothing to the count.
    EXPECT_EQ(g_DynamicFontCount, 3);

    // What the layout thread would have shown waits for this thread.
    ASSERT_EQ(table.DeferredMessages().Count(), 1);
    modal.AnswerMessageBox(IDOK);
    EXPECT_EQ(table.ShowDeferredMessages(nullptr), 1);
    ASSERT_EQ(modal.Calls().size(), 1u);
    EXPECT_EQ(IdentifyMessage(modal.Calls()[0].text, {IDS_FONT_LIST_SECTION_MISSING}),
              IDS_FONT_LIST_SECTION_MISSING);
    EXPECT_NE(modal.Calls()[0].text.find(L"$DELTA."), std::wstring::npos);
}

TEST_F(DynamicFontsTest, NamesAreCheckedAndAddedOnce) {
    CFontTable table;
    EXPECT_THROW(table.GetFontId(nullptr), CNullPointerException);
    EXPECT_THROW(table.GetFontId(L""), CInvalidArgsException);
    EXPECT_THROW(table.GetFontId(L"ALPHA"), CKeyUndefinedException);
    EXPECT_TRUE(table.AddDynamicFont(L"ALPHA"));
    EXPECT_THROW(table.AddDynamicFont(L"ALPHA"), CKeyDuplicateException);
    FontId alpha = table.GetFontId(L"ALPHA");

    // A name the list has no section for: its warning here, then the default font's ID.
    modal.AnswerMessageBox(IDRETRY);
    EXPECT_FALSE(table.AddDynamicFont(L"OMEGA"));
    // The failed name is remembered; otherwise this call would throw CKeyUndefinedException, as
    // ALPHA did before it was added.
    EXPECT_EQ(table.GetFontId(L"OMEGA"), kDefaultFontId);
    EXPECT_EQ(modal.Calls().size(), 1u);

    EXPECT_TRUE(table.AddDynamicOtherFont(L"ALPHA"));
    CFont* other = table.GetFont(table.GetFontId(L"ALPHA_other"));
    EXPECT_STREQ(other->GetFaceName(), L"DejaVu Sans");
    // MulDiv rounds to the nearest whole number: 10 * 10 / 22 is 4.54, so 5 points.
    EXPECT_EQ(other->GetNominalSize(), MulDiv(10, 10, 22));
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(table.AddDynamicOtherFont(L"OMEGA"));
    EXPECT_EQ(table.GetFontId(L"OMEGA_other"), kDefaultFontId);
    EXPECT_EQ(
        IdentifyMessage(modal.Last(CScriptedModal::Kind::MessageBox).text, {IDS_FONT_LIST_ENTRY_MISSING}),
        IDS_FONT_LIST_ENTRY_MISSING);
    EXPECT_NE(modal.Last(CScriptedModal::Kind::MessageBox).text.find(L"entry for $OMEGA."),
              std::wstring::npos);

    // A new main font forgets the names, not the fonts: pages may still name the old IDs, and a
    // name added again gets an ID of its own.
    CReleaseReference<CFont> main(table.GetFont(FixedFont::ChartFont));
    // Balances the release that CReleaseReference makes at the end of the test.
    main->AddReference();
    table.ResetMainFont(main.Get());
    EXPECT_EQ(g_DynamicFontCount, 0);
    EXPECT_THROW(table.GetFontId(L"ALPHA"), CKeyUndefinedException);
    FontId again = table.FindOrAddDynamicFont(L"ALPHA");
    // Numbering goes on after the reset instead of starting over, so the old ID still leads to its
    // old font.
    EXPECT_GT(again, alpha);
    EXPECT_STREQ(table.GetFont(alpha)->GetFaceName(), L"DejaVu Sans");

    EXPECT_THROW(table.SetDynamicFont(kFirstDynamicFontId - 1, main.Get()), CIndexOutOfRangeException);
    // The newest ID is again. Setting again + 1 appends a font, while again + 2 would leave a gap
    // and is refused.
    EXPECT_THROW(table.SetDynamicFont(again + 2, main.Get()), CIndexOutOfRangeException);
    table.SetDynamicFont(again + 1, main.Get());
    EXPECT_EQ(table.GetFont(again + 1), main.Get());
    table.SetDynamicFont(alpha, main.Get());
    EXPECT_EQ(table.GetFont(alpha), main.Get());
}
