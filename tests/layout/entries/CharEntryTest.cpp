/*
 * Builds character entries from a small names list and from hand-made items, then checks which
 * lines they hold, where the lines are placed, and what is copied, hit, highlighted or shown for a
 * missing glyph. A constructor reads from the given CharCode item on, writes the code it found and
 * the item that ended the entry into two reference arguments, and leaves a linked chain of lines.
 * Positions are read after GetBounds, which the Entry helper calls for its caller. The entries use
 * the fixture's one format, so the style tests set their flag before they build an entry.
 * Highlight sets, overflow counters and the font table are global and exist apart from any entry.
 */
#include "core/base/GlyphSettings.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "fonts/fonttable/FontTable.h"
#include "layout/elements/Locate.h"
#include "layout/entries/CharCode.h"
#include "layout/entries/CharEntryHighlighter.h"
#include "layout/entries/CharEntryItem.h"
#include "tests/layout/HandMadeItems.h"
#include "tests/layout/entries/EntryFixture.h"
#include <cwchar>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Every kind of line an entry takes, and what ends one.
const char kList[] = "@@\t0000\tTest Block\t00FF\n"
                     "0041\tLATIN CAPITAL LETTER A\n"
                     "\t= alias one\n"
                     "\t* a comment\n"
                     "\tx (latin small letter a - 0061)\n"
                     "\tx 0062\n"
                     "\t: 0020 0301\n"
                     "\t# <compat> 0020\n"
                     "\t~ 0041 FE00 variation one\n"
                     "0042\t<control>\n"
                     "\t= BACKSPACE\n"
                     "0043\t<control>\n"
                     "\t* no alias\n"
                     "0044\tLATIN CAPITAL LETTER D\n"
                     "\t# <compat> 0020\n"
                     "\t: 0041\n"
                     "0045\t<reserved-0045>\n"
                     "0046\t<r>\n"
                     "@\t\tA subhead\n"
                     "0061\tLATIN SMALL LETTER A\n"
                     "@@\tE000\tPrivate Use\tF8FF\n"
                     "E000\tA PRIVATE CHARACTER\n";

constexpr RECT kColumn = {1000, 1000, 5000, 8000};

class CharEntryTest : public EntryTest {
protected:
    // The list's variation font, missing from the project, is registered as the layout thread
    // does, where its report waits for the interface thread.
    CharEntryTest() {
        LoadList(kList);
        // The join completes the registration before a test builds the entry of 0041, whose
        // variation line names FE00.
        std::thread([] { GetVariationFontId(L"FE00"); }).join();
    }

    // The entry of the code as a names-list column has it, laid out.
    std::unique_ptr<CCharEntryItemInList> Entry(unsigned code, CItem** next = nullptr) {
        // Starts as no code, so the check below shows that the constructor itself wrote the code.
        unsigned found = kNoCodePoint;
        CItem* after = nullptr;
        auto entry = std::make_unique<CCharEntryItemInList>(found, ItemOf(code), after, kColumn, &format);
        EXPECT_EQ(found, code);
        RECT bounds;
        // GetBounds does the layout; without it the rectangles the callers read from the lines
        // would not be placed yet.
        entry->GetBounds(bitmap.Context(), bounds);
        if (next)
            *next = after;
        return entry;
    }
    // The vector borrows the lines from the entry's chain: the entry must outlive it, and nothing
    // here frees them.
    static std::vector<CPageElem*> Lines(CCharEntry& entry) {
        std::vector<CPageElem*> lines;
        for (CPageElem* line = entry.Lines(); line; line = line->GetNext())
            lines.push_back(line);
        return lines;
    }
    static std::wstring Copy(CCharEntry& entry, int capacity = 200) {
        // At least one element, so that a capacity of 0 still comes with a real buffer. The
        // question marks would show up in the result if CopyText returned a larger count than it
        // wrote.
        std::vector<wchar_t> buffer(std::max(capacity, 1), L'?');
        const int n = entry.CopyText(buffer.data(), capacity);
        return std::wstring(buffer.data(), n);
    }
};

TEST_F(CharEntryTest, EveryEntryLineKindMakesItsLineAndTheNextItemEndsTheEntry) {
    CItem* next = nullptr;
    auto entry = Entry(0x41, &next);
    std::vector<CPageElem*> lines = Lines(*entry);
    // The code, the name, the alias, the comment, two cross references, two decompositions and the
    // variation, in the list's order.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_NE(dynamic_cast<CUniChar*>(lines[0]), nullptr);
    const FontId fonts[] = {FixedFont::CodeInList, FixedFont::NameLine,  FixedFont::OtherLine,
                            FixedFont::OtherLine,  FixedFont::OtherLine, FixedFont::OtherLine,
                            FixedFont::OtherLine,  FixedFont::OtherLine};
    // Stops at eight: the ninth line is the variation, whose font is not compared here.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lines[i]->GetFontId(), fonts[i]) << i;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, ItemType::CharCode);
    EXPECT_EQ(std::wstring(next->Text()), L"0042");

    // A bare cross reference after an entry belongs to no entry.
    CHandMadeItems items({{ItemType::CharCode, L"0042"},
                          {ItemType::CharName, L"LATIN CAPITAL LETTER B"},
                          {ItemType::CrossRef, L"\x2192 \xE230\xE230\xE236\xE232"},
                          {ItemType::BareCrossRef, L"\x2192 \xE230\xE230\xE236\xE231"},
                          {ItemType::Comment, L"not the entry's"}});
    unsigned found = kNoCodePoint;
    CCharEntryItem ended(found, items.First(), next, kColumn, &format);
    EXPECT_EQ(found, 0x42u);
    // The code, the name and the cross reference. The bare reference at index 3 stops the reading,
    // so the comment behind it is not taken either, and next points at the item that stopped it.
    EXPECT_EQ(Lines(ended).size(), 3u);
    EXPECT_EQ(next, items.At(3));
    // A subhead ends the entry before it, a block header the list's last entry.
    Entry(0x46, &next);
    EXPECT_EQ(next->type, ItemType::Subhead);
}

TEST_F(CharEntryTest, TheIsoStyleKeepsOnlyTheCodeAndTheName) {
    // Set before the entry is built, so that its lines are made in this style: of the nine lines
    // of 0041 two remain.
    format.viewFlags |= ViewFlag::IsoStyle;
    ASSERT_TRUE(format.IsIsoStyle());
    auto entry = Entry(0x41);
    std::vector<CPageElem*> lines = Lines(*entry);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(dynamic_cast<CIsoChar*>(lines[0]), nullptr);
    EXPECT_EQ(lines[0]->GetFontId(), FixedFont::IsoNamelist);
    EXPECT_EQ(lines[1]->GetFontId(), FixedFont::IsoNamelist);
    RECT bounds;
    lines[0]->GetBounds(bitmap.Context(), bounds);
    // The code line's box reaches exactly from the column's edge to the first tab width in this
    // style, not just around the digits.
    EXPECT_EQ(bounds.right - bounds.left, format.tabs[1]);
}

TEST_F(CharEntryTest, TheProposalStyleMasksPrivateUseCodesOnly) {
    format.displayFlags |= DisplayFlag::ProposalStyle;
    auto masked = Entry(0xE000);
    // The two high digits are masked and the low two stay: E000 becomes xx00. The copied text
    // below is masked the same way, so the real code does not leave through the clipboard text.
    EXPECT_EQ(std::wstring(static_cast<CTextLine*>(masked->Lines())->Text()), L"xx00");
    EXPECT_EQ(Copy(*masked), L"U+xx00 A PRIVATE CHARACTER");
    auto plain = Entry(0x41);
    EXPECT_EQ(std::wstring(static_cast<CTextLine*>(plain->Lines())->Text()), L"0041");
}

TEST_F(CharEntryTest, OnlyLongAngleBracketNamesStartingWithRAreReserved) {
    struct {
        const wchar_t* name;
        // The opening "<r" does not decide alone: with 3 and with 8 characters the name still
        // counts as ordinary, while "<reserved>" with its 10 is taken as reserved.
        bool reserved;
    } cases[] = {
        {L"<reserved>", true}, {L"<r>", false}, {L"<rsv-41>", false}, {L"LATIN CAPITAL LETTER A", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        CHandMadeItems items({{ItemType::CharCode, L"0041"}, {ItemType::CharName, c.name}});
        // Both are left unset because the constructor writes them.
        unsigned found;
        CItem* next;
        CCharEntryItem entry(found, items.First(), next, kColumn, &format);
        EXPECT_EQ(entry.IsReservedName(), c.reserved);
        // The cast relies on the book style, where the first line is a CUniChar; the ISO style
        // puts a CIsoChar there. A reserved name changes the glyph shown, not the code given in
        // the items.
        EXPECT_EQ(static_cast<CUniChar*>(entry.Lines())->ShownCode(), c.reserved ? g_ReservedGlyph : 0x41u);
    }
    // Noncharacters show their own glyph.
    CHandMadeItems items({{ItemType::CharCode, L"FDD0"}, {ItemType::CharName, L"<not a character>"}});
    unsigned found;
    CItem* next;
    CCharEntryItem entry(found, items.First(), next, kColumn, &format);
    EXPECT_EQ(static_cast<CUniChar*>(entry.Lines())->ShownCode(), g_NotACharGlyph);
}

TEST_F(CharEntryTest, CopiesTheCodeAndTheNameOrTheAliasOfABracketedName) {
    struct {
        unsigned code;
        // The capacity includes the terminating zero: 12 leaves 11 characters, the 7 of "U+0041 "
        // and 4 of the name. With 3 the prefix is dropped and two digits fit, and with 0 nothing
        // is written.
        int capacity;
        const wchar_t* text;
    } cases[] = {
        {0x41, 200, L"U+0041 LATIN CAPITAL LETTER A"},
        {0x42, 200, L"U+0042 BACKSPACE"}, // the alias line replaces "<control>"
        {0x43, 200, L"U+0043 <control>"}, // a comment does not
        {0x41, 12, L"U+0041 LATI"},
        {0x42, 12, L"U+0042 BACK"},
        {0x41, 3, L"00"}, // too short for "U+"
        {0x41, 0, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << std::dec << c.capacity);
        // The temporary entry lives until the whole expression ends, and Copy returns a string of
        // its own, so nothing compared here points into a freed entry.
        EXPECT_EQ(Copy(*Entry(c.code), c.capacity), c.text);
    }
}

TEST_F(CharEntryTest, CrossReferencesAndEquivalents) {
    auto a = Entry(0x41);
    // The index counts the cross reference lines in their order. The target is found both in the
    // form with a name, "(latin small letter a - 0061)", and in the form with digits alone,
    // "0062"; an index past the last gives no code.
    EXPECT_EQ(a->GetCrossReference(0), 0x61u);
    EXPECT_EQ(a->GetCrossReference(1), 0x62u);
    EXPECT_EQ(a->GetCrossReference(2), kNoCodePoint);
    // The first decomposition is a sequence: no single equivalent.
    EXPECT_EQ(a->GetEquivalent(), kNoCodePoint);
    // The compatibility tag is passed over; the first decomposition line decides.
    EXPECT_EQ(Entry(0x44)->GetEquivalent(), 0x20u);
    EXPECT_EQ(Entry(0x42)->GetEquivalent(), kNoCodePoint);
    EXPECT_EQ(Entry(0x42)->GetCrossReference(0), kNoCodePoint);

    // An arrow line without digits leads nowhere, and later lines still count.
    auto b = Entry(0x42);
    EXPECT_NE(b->AddLine(L"\x2192 nowhere", 9, ItemType::CrossRef), nullptr);
    // The characters E230, E230, E236 and E231 are read as the digits 0061. The length of 6 counts
    // the arrow, the space and these four.
    EXPECT_NE(b->AddLine(L"\x2192 \xE230\xE230\xE236\xE231", 6, ItemType::CrossRef), nullptr);
    EXPECT_EQ(b->GetCrossReference(0), kNoCodePoint);
    // The line without digits keeps index 0, so the usable reference is found at 1 and not moved
    // up.
    EXPECT_EQ(b->GetCrossReference(1), 0x61u);
    EXPECT_FALSE(b->IsLaidOut()) << "an added line drops the layout";
    // A name cannot be added afterwards, and neither can a line without text. Both calls return
    // null and leave the chain alone: three lines from the list and the two arrow lines make the
    // five counted below.
    EXPECT_EQ(b->AddLine(L"NAME", 4, ItemType::CharName), nullptr);
    EXPECT_EQ(b->AddLine(nullptr, 0, ItemType::Comment), nullptr);
    EXPECT_EQ(Lines(*b).size(), 5u);
}

TEST_F(CharEntryTest, LinesArePlacedUnderTheNameOnTheCodesBaseline) {
    // The counters are global and keep growing, so the test compares with their sum before the
    // layout instead of with zero.
    const int before = g_NameLineOverflows + g_OtherLineOverflows + g_CodeLineOverflows;
    auto entry = Entry(0x41);
    std::vector<CPageElem*> lines = Lines(*entry);
    auto* code = static_cast<CTextLine*>(lines[0]);
    auto* name = static_cast<CTextLine*>(lines[1]);
    // The two lines have different fonts, so their tops may differ; what has to agree is the top
    // plus the first baseline.
    EXPECT_EQ(code->Rect().top + code->GetFirstBaseline(), name->Rect().top + name->GetFirstBaseline());
    EXPECT_EQ(name->Rect().left, kColumn.left + format.tabs[2]);
    for (size_t i = 2; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->Rect().left, kColumn.left + format.tabs[2] + format.indents[0]);
        // Starts at index 2, the first line under the name: each such line begins one line spacing
        // below the bottom of the line before it.
        EXPECT_EQ(lines[i]->Rect().top, lines[i - 1]->Rect().bottom + format.lineSpacing[1]);
    }
    const RECT& r = entry->Rect();
    EXPECT_EQ(r.top, kColumn.top);
    EXPECT_EQ(r.right, kColumn.right);
    // The spacing also follows the last line, so the entry's bottom lies below its text and an
    // entry set directly under it keeps the same gap.
    EXPECT_EQ(r.bottom, lines.back()->Rect().bottom + format.lineSpacing[1]);
    EXPECT_EQ(g_NameLineOverflows + g_OtherLineOverflows + g_CodeLineOverflows, before);

    // Measuring narrows the entry to its widest line; a new rectangle places the lines again.
    unsigned found;
    CItem* next;
    CCharEntryItem measured(found, ItemOf(0x42), next, kColumn, &format);
    RECT size;
    measured.Measure(bitmap.Context(), size);
    EXPECT_LT(size.right, kColumn.right);
    int widest = 0;
    for (CPageElem* line : Lines(measured))
        widest = std::max<int>(widest, line->Rect().right);
    // The measured width does not fall below the code column: with short lines the right edge
    // stays at the second tab position, where names begin.
    EXPECT_EQ(size.right, std::max<int>(widest, kColumn.left + format.tabs[2]));
    measured.SetRect(RECT{0, 2000, 3000, 3000});
    // A new rectangle makes the old positions invalid, so GetBounds has to run again before a
    // line's rectangle is read.
    EXPECT_FALSE(measured.IsLaidOut());
    measured.GetBounds(bitmap.Context(), size);
    // The line's own top is on both sides and cancels out, so this requires size.top to be 2000,
    // the top of the new rectangle.
    EXPECT_EQ(measured.Lines()->Rect().top, 2000 + measured.Lines()->Rect().top - size.top);
    EXPECT_EQ(size.left, 0);
}

TEST_F(CharEntryTest, AWordWiderThanTheColumnIsCounted) {
    const int names = g_NameLineOverflows;
    unsigned found;
    CItem* next;
    // The name starts at tabs[2], which leaves it 300 units, too few for a word of "LATIN CAPITAL
    // LETTER A".
    CCharEntryItem narrow(found, ItemOf(0x41), next, RECT{0, 1000, format.tabs[2] + 300, 9000}, &format);
    RECT bounds;
    narrow.GetBounds(bitmap.Context(), bounds);
    // Greater, not exactly one more, since several words of the name may be too wide.
    EXPECT_GT(g_NameLineOverflows, names);
}

TEST_F(CharEntryTest, HitsOnTheNameSelectTheCharacterAndOnAReferenceItsTarget) {
    auto entry = Entry(0x41);
    std::vector<CPageElem*> lines = Lines(*entry);
    auto resolve = [&](POINT p) {
        CResolvedHit hit;
        // HitTest hands over a new object or null, and the caller owns it. On null the fresh hit
        // keeps the code it was constructed with.
        std::unique_ptr<CLocate> locate(entry->HitTest(p));
        if (locate)
            locate->Resolve(hit);
        return hit.code;
    };
    const RECT& name = lines[1]->Rect();
    EXPECT_EQ(resolve({name.left + 10, name.top + 10}), 0x41u);
    const RECT& code = lines[0]->Rect();
    EXPECT_EQ(resolve({code.left + 10, code.bottom - 10}), 0x41u);
    // The glyph beside the digits is part of the code line.
    EXPECT_EQ(resolve({kColumn.left + format.tabs[2] - 20, code.bottom - 10}), 0x41u);
    const RECT& reference = lines[4]->Rect();
    // The fifth line is the first cross reference, so the hit gives its target 0061 and not the
    // entry's own 0041.
    EXPECT_EQ(resolve({reference.left + 200, reference.top + 10}), 0x61u);
    const RECT& comment = lines[3]->Rect();
    EXPECT_EQ(resolve({comment.left + 50, comment.top + 10}), kNoCodePoint);
    EXPECT_EQ(entry->HitTest({kColumn.left - 10, kColumn.top + 10}), nullptr);

    RECT found;
    EXPECT_TRUE(entry->FindCodeRect(found, 0x41));
    // The rectangle found is the whole entry's, not the code line's. A code that is just referred
    // to, such as 0061, is not found here.
    EXPECT_TRUE(EqualRect(&found, &entry->Rect()));
    EXPECT_FALSE(entry->FindCodeRect(found, 0x61));
}

// Sets 0 and 2 share the entry: the left half in the one's colour, the right half in the other's.
TEST_F(CharEntryTest, TwoHighlightSetsSplitTheEntry) {
    // Both ranges contain 0041: the first set is that code alone, the other runs from 0040 to
    // 0042.
    StoreInSetSlot(new CBitSet(0x41, 0x41), SetSlot::Highlight1);
    StoreInSetSlot(new CBitSet(0x40, 0x42), SetSlot::Highlight3);
    auto entry = Entry(0x41);
    {
        CCharEntryHighlighterBk back(*entry);
        // One bit for each set that has the code: 1 for set 0 and 4 for set 2 give 5.
        EXPECT_EQ(back.Type(), 5u);
        ASSERT_EQ(back.Count(), 2);
        EXPECT_EQ(back.ColorAt(0), RGB(255, 255, 145));
        // The index counts the sets that matched, not the slots: 1 is the second match, which is
        // Highlight3. In the same way the colour stored below in highlightFg[2] is read back as
        // ColorAt(1).
        EXPECT_EQ(back.ColorAt(1), RGB(255, 165, 230));
    }
    format.highlightFg[2] = RGB(200, 0, 0);
    EXPECT_EQ(CCharEntryHighlighterFg(*entry).ColorAt(1), RGB(200, 0, 0));
    entry->Draw(bitmap.Context(), kColumn);
    const RECT& r = entry->Rect();
    // GetPixel takes logical units: twips here.
    HDC dc = bitmap.Bitmap().Dc();
    // GDI may collect drawing calls in a batch; the flush completes them before pixels are read.
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, r.left + 100, r.bottom - 5), RGB(255, 255, 145));
    EXPECT_EQ(GetPixel(dc, r.right - 100, r.bottom - 5), RGB(255, 165, 230));
    EXPECT_EQ(GetPixel(dc, r.right + 100, r.bottom - 5), RGB(255, 255, 255));
    // The slots outlive the test, so they are emptied here; otherwise entries of later tests would
    // be drawn highlighted.
    StoreInSetSlot(nullptr, SetSlot::Highlight1);
    StoreInSetSlot(nullptr, SetSlot::Highlight3);
    bitmap.Bitmap().SavePng(L"char-entry-highlight.png");
}

TEST_F(CharEntryTest, MissingVariationFontsAreRegisteredOnceAndReportedForTheInterfaceThread) {
    CFontTable* table = CFontTable::GetInstance();
    // Taken as a starting point, since the fixture's own registration of FE00 may already have
    // left a message.
    const int deferred = table->DeferredMessages().Count();
    FontId first = 0, second = 0;
    std::thread layout([&] {
        first = GetVariationFontId(L"FE0F_test");
        second = GetVariationFontId(L"FE0F_test");
    });
    // The two ids are written on the other thread, so they may be read only after the join.
    layout.join();
    EXPECT_EQ(first, kDefaultFontId);
    EXPECT_EQ(second, kDefaultFontId);
    EXPECT_TRUE(modal.Calls().empty()) << "no box on another thread";
    // Two requests for one name add one message: the second finds the name registered.
    EXPECT_EQ(table->DeferredMessages().Count(), deferred + 1);
    // A name that was not registered gives the default font too, so the id does not tell the cases
    // apart; the message count does.
    EXPECT_EQ(table->GetFontId(L"FE0F_test_other"), kDefaultFontId);
    EXPECT_EQ(GetVariationFontId(nullptr), kDefaultFontId);

    auto entry = Entry(0x41);
    FontId id = FixedFont::NameLine;
    // The font id goes in and out. A glyph the font has returns no code point and leaves the id
    // alone, while a missing one returns the character to draw and changes the id to the font to
    // draw it with.
    EXPECT_EQ(SubstituteMissingGlyph(id, *entry, L'A'), kNoCodePoint);
    EXPECT_EQ(id, FixedFont::NameLine);
    EXPECT_EQ(SubstituteMissingGlyph(id, *entry, 0x10FFFD), 0x2591u);
    EXPECT_EQ(id, FixedFont::OtherLine);
    format.displayFlags |= DisplayFlag::BlankMissingGlyphs;
    // Reset because the call before changed it. The entry is not built again: it sees the new flag
    // through the format it points to.
    id = FixedFont::NameLine;
    EXPECT_EQ(SubstituteMissingGlyph(id, *entry, 0x10FFFD), 0x00A0u);
}

} // namespace
