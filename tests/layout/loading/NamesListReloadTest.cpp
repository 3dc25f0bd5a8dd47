/*
 * Checks that reading a names list again swaps the whole list, items and storage together, or
 * leaves the shown one alone. The tests put a first list in place through Replace, then read
 * another text through a CNamesListReload and either commit it or let the reload go out of scope.
 * They watch the two globals that the old and the new list take turns in, g_NamelistArena and the
 * NotInNamesList set slot, and ask the system whether old item addresses are still committed
 * memory. The last test checks which texts and switches of the format end up in the list.
 */
#include "chardata/names/Namelist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/files/TextFile.h"
#include "core/parse/ParseReports.h"
#include "core/sets/SetSlots.h"
#include "layout/format/BookFormat.h"
#include "layout/loading/NamesListReload.h"
#include "resources/ResourceIds.h"
#include "tests/support/ReportedMessage.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <cwchar>
#include <memory>
#include <string>

namespace {

const char kList[] =
    "@@\t0000\tTest Block\t007F\n0041\tLATIN CAPITAL LETTER A\n0042\tLATIN CAPITAL LETTER B\n";

// Asks the system for the state of the address instead of reading through it, so a pointer into
// memory already given back can be tested without a fault. A failed query returns another size
// than that of info and counts as not committed.
bool IsCommitted(const void* address) {
    MEMORY_BASIC_INFORMATION info;
    return VirtualQuery(address, &info, sizeof info) == sizeof info && info.State == MEM_COMMIT;
}

class NamesListReloadTest : public ::testing::Test {
protected:
    NamesListReloadTest() { format.SetViewFlags(ViewMode::BookStyle, ViewFlag::ModeMask); }

    // Reads the text as a reload of the book would.
    bool Read(CNamesListReload& reload, const std::string& text) {
        std::wstring path = folder.Write(L"Test.lst", text);
        CTextFile file(path.c_str(), false, 1252);
        CParseContext context;
        context.filePath.AssignText(file.GetName());
        return reload.Read(file, context, format);
    }

    // A reload of the text that replaces the list shown.
    void Replace(std::unique_ptr<CNamelist>& shown, const std::string& text) {
        CNamesListReload reload;
        Read(reload, text);
        // release empties the pointer before Commit gets the list, so reset has no old list left
        // to delete; what becomes of it is up to Commit.
        shown.reset(reload.Commit(shown.release()));
    }

    CScriptedModal modal;
    CTempFolder folder;
    CBookFormat format;
};

} // namespace

TEST_F(NamesListReloadTest, ShownItemsStayUntilTheSwapAndFaultAfterIt) {
    std::unique_ptr<CNamelist> shown;
    Replace(shown, kList);
    ASSERT_NE(shown, nullptr);
    const CItem* oldItem = shown->First()->next;
    // A copy in a string of its own, since the item's text goes away with the swap.
    std::wstring oldText = oldItem->Text();
    {
        // The inner scope ends the reload before the last checks, which so show that the committed
        // list outlives it.
        CNamesListReload reload;
        ASSERT_TRUE(Read(reload, "@@\t0100\tOther Block\t017F\n0100\tLATIN CAPITAL LETTER A WITH MACRON\n"));
        // While the new list is read, the page shown may still be painted from the old items.
        ASSERT_TRUE(IsCommitted(oldItem));
        EXPECT_EQ(oldItem->Text(), oldText);
        CItem* kept = shown->First();
        shown.reset(reload.Commit(shown.release()));
        EXPECT_FALSE(IsCommitted(kept)) << "a stale item must fault, not read another list's text";
        EXPECT_FALSE(IsCommitted(oldItem));
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsCommitted(shown->First()));
    EXPECT_EQ(std::wstring(shown->First()->next->Text()), L"Other Block");
}

TEST_F(NamesListReloadTest, ReloadGivenUpLeavesTheShownListAndItsArena) {
    std::unique_ptr<CNamelist> shown;
    Replace(shown, kList);
    // The arena and the set are compared by address later: the same objects must come back, not
    // equal ones.
    CSequentialAllocatorFromArena* shownArena = g_NamelistArena;
    const CBitSet* shownUndefined = g_SetSlots.GetAt(SetSlot::NotInNamesList);
    {
        CNamesListReload reload;
        // The new arena is in place as soon as the reload exists, before anything is read.
        EXPECT_NE(g_NamelistArena, shownArena);
        Read(reload, "@@\t0100\tOther Block\t017F\n0100\tX\n");
        // The new text defines 0100 but not 0041, so 0041 counts as missing until the reload ends.
        EXPECT_TRUE(IsNotInNamesList(0x41)) << "the new list's set while it is read";
    }
    EXPECT_EQ(g_NamelistArena, shownArena);
    EXPECT_EQ(std::wstring(shown->First()->next->Text()), L"Test Block");
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::NotInNamesList), shownUndefined);
    EXPECT_FALSE(IsNotInNamesList(0x41)) << "the shown list's codes are its own again";
}

TEST_F(NamesListReloadTest, ListWithoutItemsReplacesTheShownOneWithNone) {
    std::unique_ptr<CNamelist> shown;
    Replace(shown, kList);
    CItem* old = shown->First();
    Replace(shown, "; only a comment\n");
    EXPECT_EQ(shown, nullptr);
    EXPECT_FALSE(IsCommitted(old));
    ASSERT_NE(g_NamelistArena, nullptr);
    EXPECT_EQ(g_NamelistArena->GetUsed(), 0u);
}

TEST_F(NamesListReloadTest, ListTakesTheTextsOfTheFormatsStyleAndItsViewChoices) {
    wcscpy(format.reservedText, L"<own reserved>");
    wcscpy(format.reservedIsoText, L"own ISO reserved");
    wcscpy(format.nonCharacterIsoText, L"own ISO nonchar");
    // The rows cover three sources of the reserved text: the format's book text, its ISO text, and
    // the message resources. In the first row DefaultIsoTexts is set, yet the book style still
    // takes the format's own text. Each row sets a different view bit, so of the three switches
    // checked below one is true and two are false.
    struct Case {
        DWORD mode;
        bool defaultIsoTexts;
        DWORD viewBits;
        std::wstring reserved, noncharacter;
    } cases[] = {
        {ViewMode::BookStyle, true, ViewFlag::FileStatistics, L"<own reserved>", L""},
        {ViewMode::IsoStyle, false, ViewFlag::TitlePages, L"own ISO reserved", L"own ISO nonchar"},
        {ViewMode::IsoStyle, true, ViewFlag::ProposalStyle, MessageTemplate(IDS_RESERVED_ISO_TEXT),
         MessageTemplate(IDS_NONCHARACTER_ISO_TEXT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserved);
        // The mask names the bits of all rows, so that FileStatistics from the first row is
        // cleared again in the second.
        format.SetViewFlags(c.mode | c.viewBits, ViewFlag::ModeMask | ViewFlag::FileStatistics |
                                                     ViewFlag::TitlePages | ViewFlag::ProposalStyle);
        format.layoutFlags = c.defaultIsoTexts ? format.layoutFlags | LayoutFlag::DefaultIsoTexts
                                               : format.layoutFlags & ~LayoutFlag::DefaultIsoTexts;
        std::unique_ptr<CNamelist> list;
        Replace(list, kList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->reservedText, c.reserved);
        EXPECT_EQ(list->noncharacterText, c.noncharacter);
        EXPECT_EQ(list->iso, c.mode == ViewMode::IsoStyle);
        EXPECT_EQ(list->appendStatistics, c.viewBits == ViewFlag::FileStatistics);
        EXPECT_EQ(list->showTitleSection, c.viewBits == ViewFlag::TitlePages);
        EXPECT_EQ(list->suppressReservedLines, c.viewBits == ViewFlag::ProposalStyle);
        Replace(list, "; none\n");
    }
}
