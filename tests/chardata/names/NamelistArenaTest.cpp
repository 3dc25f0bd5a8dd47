/*
 * Checks the storage of a names list: an arena that reserves address space and commits it as
 * blocks are handed out, the items placed in it as a linked chain, and the list object that owns
 * the chain but lives outside the arena. Items come from the program-wide g_NamelistArena, so most
 * tests put an arena of their own there first. Deleting a CNamelist also rewinds, replaces or
 * drops that arena, so a list must be gone before the program's arena is put back. The last test
 * measures a full names list against the standard arena size.
 */
#include "chardata/names/Item.h"
#include "chardata/names/Namelist.h"
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include "core/parse/ParseReports.h"
#include "core/text/RefString.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/NamesListSplitter.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <iostream>
#include <string>

namespace {

// Puts an arena of the given size in place of g_NamelistArena for one test and gives the program's
// arena back afterwards.
class CArenaInPlace {
public:
    // The old pointer is saved in the initializer, before the body overwrites the global.
    explicit CArenaInPlace(SIZE_T size) : saved(g_NamelistArena) {
        g_NamelistArena = new CSequentialAllocatorFromArena(size);
    }
    ~CArenaInPlace() {
        // This deletes whatever the global holds now, not the arena made above: deleting a list
        // may have replaced it or left null, and deleting null does nothing.
        delete g_NamelistArena;
        g_NamelistArena = saved;
    }

private:
    CSequentialAllocatorFromArena* saved;
};

} // namespace

TEST(SequentialAllocatorFromArena, HandsOutContiguousBlocksAndCommitsStepByStepOnDemand) {
    constexpr SIZE_T step = CSequentialAllocatorFromArena::kCommitStep;
    // The odd 100 bytes force rounding up to a page, and leave a remainder smaller than a commit
    // step for the last allocation.
    CSequentialAllocatorFromArena arena(3 * step + 100);
    const SIZE_T page = arena.GetPageSize();
    EXPECT_EQ(arena.GetReserved() % page, 0u);
    EXPECT_GE(arena.GetReserved(), 3 * step + 100);
    EXPECT_EQ(arena.GetCommitted(), 0u);

    auto* first = static_cast<BYTE*>(arena.Allocate(10));
    ASSERT_EQ(first, arena.GetBase());
    EXPECT_EQ(arena.GetCommitted(), step);
    // 10 and step - 10 bytes fill the first step exactly, so nothing more may be committed.
    auto* second = static_cast<BYTE*>(arena.Allocate(step - 10));
    EXPECT_EQ(second, first + 10);
    EXPECT_EQ(arena.GetCommitted(), step) << "the first step holds both blocks";
    EXPECT_EQ(arena.GetLastBlock(), second);

    // This block starts at step and ends at 2 * step + 1. Its last byte lies in the third step, so
    // two more steps are committed at once.
    auto* third = static_cast<BYTE*>(arena.Allocate(step + 1));
    EXPECT_EQ(third, first + step);
    EXPECT_EQ(arena.GetCommitted(), 3 * step);
    EXPECT_EQ(arena.GetUsed(), 2 * step + 1);
    // Writes the block's last byte, which would fault if the third step were not committed.
    third[step] = 1;

    MEMORY_BASIC_INFORMATION info;
    // Asks Windows about the first byte after the committed part, which must be reserved but not
    // usable yet.
    ASSERT_NE(VirtualQuery(first + 3 * step, &info, sizeof info), 0u);
    EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE)) << "nothing beyond the committed end";

    // The last step only reaches to the end of the reservation.
    ASSERT_NE(arena.Allocate(step), nullptr);
    // 3 * step + 1 bytes are in use now. A full fourth step would pass the end of the reservation,
    // so the commit is cut to what is left.
    EXPECT_EQ(arena.GetCommitted(), arena.GetReserved());
}

TEST(SequentialAllocatorFromArena, AnswersNullWhenTheReservationIsExhausted) {
    // One byte is rounded up to one page, the smallest reservation, which is quick to exhaust.
    CSequentialAllocatorFromArena arena(1);
    const SIZE_T page = arena.GetPageSize();
    ASSERT_EQ(arena.GetReserved(), page);
    EXPECT_NE(arena.Allocate(page - 4), nullptr);
    // Only four bytes are left, so five must fail without moving the position; the allocation of
    // exactly four below proves that it did not.
    EXPECT_EQ(arena.Allocate(5), nullptr);
    EXPECT_EQ(arena.GetUsed(), page - 4) << "a failed allocation takes nothing";
    EXPECT_NE(arena.Allocate(4), nullptr) << "the last bytes still fit";
    EXPECT_EQ(arena.Allocate(1), nullptr);
}

TEST(SequentialAllocatorFromArenaDeathTest, AWriteAfterMakeReadOnlyFaults) {
    CSequentialAllocatorFromArena arena(65536);
    // volatile keeps the compiler from dropping or folding the accesses, so each one really
    // touches the page.
    auto* block = static_cast<volatile BYTE*>(arena.Allocate(16));
    ASSERT_NE(block, nullptr);
    block[0] = 1;
    ASSERT_TRUE(arena.MakeReadOnly());
    EXPECT_EQ(block[0], 1) << "reading goes on";
    // The death test runs its statement in a child process, so the fault does not end this test
    // and block[1] is still unwritten here.
    EXPECT_DEATH(block[1] = 2, "");
    ASSERT_TRUE(arena.MakeWritable());
    block[1] = 2;
    EXPECT_EQ(block[1], 2);
}

TEST(Item, TakesItsHeaderAndItsNulTerminatedTextAlignedForTheNextHeader) {
    CArenaInPlace place(65536);
    // On the 32-bit build the header is 8 bytes and texts round up to 4, on the 64-bit build the
    // header is 16 bytes and texts round up to 8 so that every next pointer stays aligned.
    const bool wide = sizeof(void*) == 8;
    const struct {
        const wchar_t* text;
        SIZE_T bytes;
    } cases[] = {
        {L"", wide ? 24u : 12u},    {L"A", wide ? 24u : 12u},    {L"AB", wide ? 24u : 16u},
        {L"ABC", wide ? 24u : 16u}, {L"ABCD", wide ? 32u : 20u}, {L"ABCDEFG", wide ? 32u : 24u},
    };
    // An item is its header plus length + 1 units of two bytes, rounded up. "ABCD" needs 10 bytes:
    // 8 + 12 = 20 on the 32-bit build and 16 + 16 = 32 on the 64-bit build.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text of " << wcslen(c.text) << " units");
        // The arena keeps filling through the loop, so each item's size is taken as a difference.
        SIZE_T before = g_NamelistArena->GetUsed();
        CItem* item = MakeItem(nullptr, ItemType::Comment, c.text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(g_NamelistArena->GetUsed() - before, c.bytes);
        EXPECT_EQ(ItemSize(item->length), c.bytes);
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(item) % alignof(CItem), 0u);
        // The text starts directly behind the header, so an item needs no pointer to it.
        EXPECT_EQ(item->Text(), reinterpret_cast<const wchar_t*>(item + 1));
        EXPECT_STREQ(item->Text(), c.text) << "the text reads up to its NUL";
        EXPECT_EQ(item->length, static_cast<int>(wcslen(c.text)));
    }
}

TEST(Item, InsertLinksTheNewItemBehindAndAnswersNullWhenTheArenaIsFull) {
    // A single page, so that the loop below fills it after a few items.
    CArenaInPlace place(1);
    CNamelist* list = new CNamelist;
    CItem* head = list->Head();
    CItem* second = head->InsertAfter(ItemType::CharName, L"SECOND");
    // Inserted after SECOND but directly behind the head, so it must end up between the two. The
    // count of 4 cuts the text to "0041", and the item still gets its own terminator.
    CItem* first = head->InsertAfterN(ItemType::CharCode, L"0041 and more", 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(head->next, first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, nullptr);
    EXPECT_STREQ(first->Text(), L"0041");
    EXPECT_STREQ(head->Text(), L"");

    CItem* last = second;
    // Stops at the first null. last is then the final item that was linked, and its next pointer
    // must not have been touched by the failed insert.
    while (CItem* item = last->InsertAfter(ItemType::Comment, L"filling the page"))
        last = item;
    EXPECT_EQ(last->next, nullptr) << "a failed insert leaves the chain as it was";
    EXPECT_LE(g_NamelistArena->GetUsed(), g_NamelistArena->GetReserved());
    // The list goes first, while the test's arena is still the current one; place restores the
    // program's arena afterwards.
    delete list;
}

TEST(Item, ATextLongerThanAnItemHoldsIsCutAndReported) {
    // Each of the three cut texts takes about 64 KB, so the arena size used by the other tests
    // would not hold even one.
    CArenaInPlace place(1 << 20);
    CScriptedModal modal;
    CParseContext context;
    context.filePath.AssignText(L"N.lst");
    context.lineNumber = 9;

    std::wstring text(40000, L'x');
    // The head may stand outside the arena; only the inserted items are allocated there.
    CItem head{ItemType::Empty, 0, nullptr};
    CItem* item = head.InsertAfterN(ItemType::Comment, text.c_str(), 40000);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->length, kMaxItemLength) << "no report without a context";
    EXPECT_EQ(item->Text()[kMaxItemLength], 0);

    // Puts a surrogate pair across the cut, its first half at the last unit that fits. Cutting at
    // the limit would leave half a character, so the text is cut one unit earlier.
    text[kMaxItemLength - 1] = 0xD83D;
    text[kMaxItemLength] = 0xDE00;
    // The answer has to be set before the insert, which opens the message box while it runs.
    modal.AnswerMessageBox(IDRETRY);
    item = head.InsertAfterN(ItemType::Comment, text.c_str(), 40000, &context, 0x1F600);
    EXPECT_EQ(item->length, kMaxItemLength - 1) << "the pair is not split";
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    const std::wstring& report = modal.Last(CScriptedModal::Kind::MessageBox).text;
    // The report names the file and line of the context, the code passed to the insert and the
    // length limit.
    EXPECT_NE(report.find(L"N.lst(9)"), std::wstring::npos) << report;
    EXPECT_NE(report.find(L"1F600"), std::wstring::npos) << report;
    EXPECT_NE(report.find(L"32767"), std::wstring::npos) << report;

    // This length stops just before the pair, so nothing is cut and the count of message boxes
    // stays at one.
    item = head.InsertAfterN(ItemType::Comment, text.c_str(), kMaxItemLength - 1, &context, 0x41);
    EXPECT_EQ(item->length, kMaxItemLength - 1);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u) << "a text that fits is not reported";
}

TEST(Item, InsertWithoutAnArenaThrows1061) {
    // Saved by hand because CArenaInPlace would install an arena, and this test needs none.
    CSequentialAllocatorFromArena* saved = g_NamelistArena;
    g_NamelistArena = nullptr;
    CItem head{ItemType::Empty, 0, nullptr};
    try {
        head.InsertAfter(ItemType::Comment, L"x");
        ADD_FAILURE() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_EQ(e.MessageId(), IDS_EXCEPTION_ERROR);
        EXPECT_STREQ(e.Detail(), L"");
    }
    g_NamelistArena = saved;
}

TEST(Item, CountCommentsAlignTheNumberInEightPlaces) {
    CArenaInPlace place(65536);
    CItem head{ItemType::Empty, 0, nullptr};
    CItem* item = AppendCountComment(L"Blocks:", &head, 1234567);
    EXPECT_EQ(item->type, ItemType::Comment);
    // With its commas the number takes nine places, more than the eight reserved, so it is written
    // in full without padding; the 5 below gets seven spaces.
    EXPECT_STREQ(item->Text(), L"Blocks:1,234,567");
    EXPECT_STREQ(AppendCountComment(L"Tabs:", item, 5)->Text(), L"Tabs:       5");
}

// Entries are found by their codes whether written in digits or in hex-digit glyphs.
TEST(Item, FindCodeItemWalksTheEntriesInCodeOrder) {
    CArenaInPlace place(65536);
    CItem head{ItemType::Empty, 0, nullptr};
    std::wstring glyphs = L"00C0";
    // Shifts each digit to its glyph, so that this entry can be found only if the search reads
    // both forms.
    for (wchar_t& c : glyphs)
        c = static_cast<wchar_t>(c + g_HexDigitGlyphBase);
    CItem* last = &head;
    // The codes must ascend, because the search relies on the order of the entries.
    for (const wchar_t* code : {L"0041", L"0042", glyphs.c_str(), L"1F600"}) {
        last = last->InsertAfter(ItemType::CharCode, code);
        last = last->InsertAfter(ItemType::CharName, L"NAME");
    }
    // The three codes without an entry lie between two entries, before the first and after the
    // last.
    const struct {
        unsigned code;
        const wchar_t* found; // null: none
    } cases[] = {{0x41, L"0041"}, {0x42, L"0042"}, {0xC0, glyphs.c_str()}, {0x1F600, L"1F600"},
                 {0x43, nullptr}, {0x20, nullptr}, {0x10FFFF, nullptr}};
    for (const auto& c : cases) {
        CItem* item = FindCodeItem(head.next, c.code);
        // EXPECT_STREQ accepts two nulls as equal, which covers the codes that are not found.
        EXPECT_STREQ(item ? item->Text() : nullptr, c.found) << std::hex << c.code;
    }
}

// A generated item holds its text, or the string resource when it has none.
TEST(Item, GeneratedItemsTakeTheirTextOrTheirResource) {
    CArenaInPlace place(65536);
    CItem head{ItemType::Empty, 0, nullptr};
    CItem* item = AppendGeneratedItem(5, L"Given", &head, IDS_ERROR_PARSING_PREFIX);
    EXPECT_EQ(item->type, ItemType::Generated);
    EXPECT_STREQ(item->Text(), L"Given");
    CRefString resource;
    // The expected text is read from the same resource, so the test does not depend on its
    // wording.
    resource.AppendResString(IDS_ERROR_PARSING_PREFIX);
    EXPECT_STREQ(AppendGeneratedItem(0, nullptr, item, IDS_ERROR_PARSING_PREFIX)->Text(), resource.Chars());
    EXPECT_EQ(item->next->type, ItemType::Generated);
}

TEST(Namelist, StaysWritableAfterItsArenaIsMadeReadOnlyAndTakesTheArenaWithIt) {
    CArenaInPlace place(65536);
    auto* list = new CNamelist;
    EXPECT_STREQ(list->reservedText, L"<reserved>");
    EXPECT_EQ(list->reservedLength, 10);
    EXPECT_STREQ(list->noncharacterText, L"");
    EXPECT_EQ(list->Head()->type, ItemType::Empty);
    ASSERT_NE(list->Head()->InsertAfter(ItemType::CharCode, L"0041"), nullptr);

    // From here a write into the arena would fault, so the assignments below succeed only because
    // the list object itself lies outside it. The head's type is among them, so the head is
    // outside as well.
    ASSERT_TRUE(g_NamelistArena->MakeReadOnly());
    // The last steps of a load write to the list after the arena was made read-only.
    list->variationState = nullptr;
    list->defined = new CBitSet(0x41, 0x41);
    list->Head()->type = ItemType::LoadedHead;
    delete list;
    ASSERT_NE(g_NamelistArena, nullptr);
    // The arena in place was smaller than the standard size, so deleting the list put a new one of
    // kNamelistArenaSize there, rounded up by less than a page.
    EXPECT_EQ(g_NamelistArena->GetUsed(), 0u) << "a fresh arena";
    EXPECT_GE(g_NamelistArena->GetReserved(), kNamelistArenaSize);
    EXPECT_LT(g_NamelistArena->GetReserved(), kNamelistArenaSize + g_NamelistArena->GetPageSize());

    list = new CNamelist;
    // With this flag set, deleting the list leaves no arena behind and the global becomes null.
    list->releaseArena = true;
    delete list;
    EXPECT_EQ(g_NamelistArena, nullptr);
}

// Replacing a list rewinds the program's arena: its pages stay committed for the next list, which
// writes over the old one's items.
TEST(SequentialAllocatorFromArena, TheProgramsArenaIsRewoundForTheNextList) {
    // This test works on the program's own arena, so it is first brought to a known state.
    ResetNamelistArena();
    CSequentialAllocatorFromArena* arena = g_NamelistArena;
    auto* list = new CNamelist;
    CItem* item = list->Head()->InsertAfter(ItemType::CharCode, L"0041");
    ASSERT_NE(item, nullptr);
    SIZE_T committed = arena->GetCommitted();
    // The delete that follows must also make the arena writable again, or the first insert into
    // the next list would fault.
    ASSERT_TRUE(arena->MakeReadOnly());
    delete list;
    EXPECT_EQ(g_NamelistArena, arena);
    EXPECT_EQ(arena->GetUsed(), 0u);
    EXPECT_EQ(arena->GetCommitted(), committed);
    CNamelist next;
    CItem* reused = next.Head()->InsertAfter(ItemType::CharName, L"LATIN CAPITAL LETTER A");
    // The same address shows that allocation started again from the beginning of the arena.
    EXPECT_EQ(reused, item) << "written where the old item stood";
    EXPECT_STREQ(reused->Text(), L"LATIN CAPITAL LETTER A");
}

TEST(Namelist, ReservedAndNoncharacterTextsKeep99Units) {
    CArenaInPlace place(65536);
    CNamelist list;
    std::wstring longText(150, L'r');
    // Longer texts are cut to 99 units, and the stored length must agree with the cut text.
    list.SetReservedText(longText.c_str());
    EXPECT_EQ(list.reservedLength, 99);
    EXPECT_EQ(std::wstring(list.reservedText), longText.substr(0, 99));
    list.SetNoncharacterText(L"<not a character>");
    EXPECT_STREQ(list.noncharacterText, L"<not a character>");
    // Null clears the text instead of keeping the old one.
    list.SetReservedText(nullptr);
    EXPECT_EQ(list.reservedLength, 0);
}

TEST(Namelist, TheWholeUnicode15NamesListFitsTheArenaWithRoomToSpare) {
    CArenaInPlace place(kNamelistArenaSize);
    CNamelist list;
    int items = SplitNamesList(UnicodeDataPath(L"NamesList.txt").c_str(), list);
    // A count that is not positive means an item could not be placed, and the sizes measured below
    // would then mean nothing.
    ASSERT_GT(items, 0) << "the arena ran out";
    SIZE_T used = g_NamelistArena->GetUsed();
    // The reader writes each code reference of a comment with the character after it: up to four
    // more units per reference than the file has.
    SIZE_T references = 0;
    ForEachLine(L"NamesList.txt", [&](const std::wstring& line) {
        // The index runs one past the end, so a run of digits that closes the line is counted too.
        for (size_t i = 0, run = 0; i <= line.size(); ++i) {
            // Only digits and capital letters count, which keeps lowercase words such as "face"
            // from passing as codes.
            bool hex = i < line.size() && iswxdigit(line[i]) && !iswlower(line[i]);
            // A reference is counted where its run ends: "0062" followed by a space adds one,
            // while runs of three or seven digits add nothing.
            references += !hex && run >= 4 && run <= 6;
            run = hex ? run + 1 : 0;
        }
    });
    SIZE_T converted = used + references * 4 * sizeof(wchar_t);
    std::cout << "NamesList.txt 15.0: " << items << " items, " << used << " arena bytes (" << converted
              << " with converted references) of " << g_NamelistArena->GetReserved() << "\n";
    // A quarter of the arena must stay free even with the converted references added.
    EXPECT_LT(converted, g_NamelistArena->GetReserved() * 3 / 4);
}
