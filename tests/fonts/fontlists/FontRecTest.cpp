/*
 * Checks what font records do after parsing: the code range they report, copying and changing
 * them, the way to a font and back, editing through the font dialog, and membership in a list.
 * Records are reference counted, and the holders give up their references when a test ends.
 * CreateFont makes a font from a record and FillFromFont reads one back, so the two are tested
 * against each other. The list adds its own reference to each record it holds and keeps a cursor
 * that later searches start from.
 */
#include "core/sets/ReleaseReference.h"
#include "fonts/fontlists/FontRecList.h"
#include "fonts/model/SingleFont.h"
#include "tests/fonts/fontlists/FontRecText.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <cwchar>

namespace {

// Releases the record when the test is done with it.
using CRecordHolder = CReleaseReference<CFontRec>;

} // namespace

TEST(FontRec, TheCodeRangeIsTheFirstRunOfIncludedCodePoints) {
    // first and last bound the first run of included codes, and the result tells whether it is the
    // only one. /X=0100-01FF leaves 0-FF and 200-10FFFF, so the answer is 0, FF and false. Ranges
    // that touch, such as 370-37F and 380-3FF, count as one run. With a mapping only its target
    // counts: 400-47F without 400-40F gives 410-47F. If everything is excluded, first is 0x110000
    // and last is 0, so first > last marks the empty range.
    struct Case {
        const wchar_t* line;
        int first, last;
        bool oneBlock;
    } cases[] = {
        {L"Arial, 10", 0, 0x10FFFF, true},
        {L"Arial, 10, /I=0370-03FF", 0x370, 0x3FF, true},
        {L"Arial, 10, /I=0370-03FF /I=1F00-1FFF", 0x370, 0x3FF, false},
        {L"Arial, 10, /I=0370-037F /I=0380-03FF", 0x370, 0x3FF, true},
        {L"Arial, 10, /X=0000-007F", 0x80, 0x10FFFF, true},
        {L"Arial, 10, /X=0100-01FF", 0, 0xFF, false},
        {L"Arial, 10, /O=0400 /X=0400-040F", 0x410, 0x47F, true},
        {L"Arial, 10, /X=0000-10FFFF", 0x110000, 0, false},
    };
    for (const Case& c : cases) {
        CRecordHolder record(ParseFontRec(c.line));
        ASSERT_TRUE(record.Get()) << c.line;
        // No case expects -1, so a value that GetCodeRange leaves unset shows up.
        int first = -1, last = -1;
        EXPECT_EQ(record->GetCodeRange(first, last), c.oneBlock) << c.line;
        EXPECT_EQ(first, c.first) << c.line;
        EXPECT_EQ(last, c.last) << c.line;
    }
}

TEST(FontRec, AssignCopiesTheLimitsAndSetFaceKeepsWhatIsNotGiven) {
    CRecordHolder source(ParseFontRec(L"DejaVu Sans, 12, 2, GREEK, BI, /M=8 /O=0400 /X=0400-040F"));
    CRecordHolder copy(new CFontRec(L"Other", 9));
    copy->Assign(*source);
    EXPECT_EQ(DescribeFontRec(*copy), DescribeFontRec(*source));
    // Assign copies the contents but not the reference count, so the copy still has its single
    // reference.
    EXPECT_EQ(copy->GetRefs(), 1);
    // Excludes every code point in the source alone. The copy still lists x400-40F, which shows
    // that it has limits of its own and does not share the source's.
    source->limits->SetRange(0, 0x110000, CFontRec::kExcluded);
    EXPECT_EQ(DescribeFontRec(*copy), L"DejaVu Sans,12,w700,i,c161,s2,m8,map 400-47F@0,x400-40F");

    // A size of 0 keeps the old size and an empty name keeps the old face, so the two calls
    // together end at Liberation Serif, 14. A null name is an error and not a request to keep the
    // face.
    EXPECT_TRUE(copy->SetFace(L"Liberation Serif", 0));
    EXPECT_TRUE(copy->SetFace(L"", 14));
    EXPECT_STREQ(copy->faceName, L"Liberation Serif");
    EXPECT_EQ(copy->size, 14);
    EXPECT_THROW(copy->SetFace(nullptr, 10), CNullPointerException);
    CRecordHolder blank(new CFontRec(L"", 0));
    // A record that starts with no face and size 0 gets false, even when both values are given.
    EXPECT_FALSE(blank->SetFace(L"Arial", 10));
}

TEST(FontRec, ARecordReadFromItsFontDescribesTheSameFont) {
    struct Case {
        const wchar_t* line;
        const wchar_t* fields; // DescribeFontRec without the excluded ranges
    } cases[] = {
        {L"Liberation Serif, 14, 2, GREEK, BI, /M=8 /A=1 /C=25CC",
         L"Liberation Serif,14,w700,i,c161,s2,m8,a1,b25CC"},
        {L"DejaVu Sans, 12, /Q=E000 /R=0041-005A", L"DejaVu Sans,12,w400,c1,map E000-E019@41"},
    };
    for (const Case& c : cases) {
        CRecordHolder record(ParseFontRec(c.line));
        CReleaseReference<CSingleFont> font(record->CreateFont());
        ASSERT_TRUE(font.Get()) << c.line;
        // Starts empty, so the fields compared below must come from FillFromFont.
        CRecordHolder read(new CFontRec(L"", 0));
        read->FillFromFont(font.Get());
        std::wstring text = DescribeFontRec(*read);
        // Excluded ranges come last in the text, so it is cut at the first ",x". If there is none,
        // find returns npos and substr keeps the whole text.
        EXPECT_EQ(text.substr(0, text.find(L",x")), c.fields) << c.line;
        // Whatever the font does not cover is excluded.
        CReleaseReference<CBitSet> excluded(read->ExcludedSet());
        ASSERT_TRUE(excluded.Get());
        // E000 and E019 are the two ends of the mapped range in the second case, and 10FFFF is the
        // last code point.
        for (unsigned code : {0x41u, 0x3B1u, 0xE000u, 0xE019u, 0x4E00u, 0x10FFFFu})
            EXPECT_EQ(excluded->Contains(code), !font->Covers(code)) << c.line << L" " << code;
    }
    EXPECT_THROW(CRecordHolder(new CFontRec(L"", 0))->FillFromFont(nullptr), CNullPointerException);
}

TEST(FontRec, TheFontChooserChangesTheRecord) {
    CScriptedModal modal;
    // The answers are used in order: the first accepts a new face and bold, the second cancels.
    // The first leaves the height alone, which is why the size is still 12 afterwards.
    modal.AnswerFontDialog([](CHOOSEFONTW* choose) {
        wcscpy(choose->lpLogFont->lfFaceName, L"DejaVu Sans");
        choose->lpLogFont->lfWeight = FW_BOLD;
        return TRUE;
    });
    modal.AnswerFontDialog([](CHOOSEFONTW*) { return FALSE; });
    CRecordHolder record(ParseFontRec(L"Liberation Sans, 12"));
    EXPECT_TRUE(record->ChooseFont(nullptr));
    EXPECT_STREQ(record->faceName, L"DejaVu Sans");
    EXPECT_EQ(record->weight, FW_BOLD);
    EXPECT_EQ(record->size, 12);
    // A cancelled dialog gives false and leaves the face from the first one in place.
    EXPECT_FALSE(record->ChooseFont(nullptr));
    EXPECT_STREQ(record->faceName, L"DejaVu Sans");
}

TEST(FontRecList, RecordsAreHeldOnceAndSearchedFromTheCursor) {
    CRecordHolder a(new CFontRec(L"A", 10)), b(new CFontRec(L"B", 10)), c(new CFontRec(L"C", 10));
    {
        CFontRecList list(L"fonts.cfl");
        EXPECT_EQ(AddFontRec(a.Get(), list), 0);
        EXPECT_EQ(AddFontRec(b.Get(), list), 1);
        EXPECT_EQ(AddFontRec(c.Get(), list), 2);
        // A record that is already in the list is refused with -1 and gains no reference: the
        // count below is 2, one held here and one by the list.
        EXPECT_EQ(AddFontRec(a.Get(), list), -1);
        EXPECT_THROW(AddFontRec(nullptr, list), CNullPointerException);
        EXPECT_EQ(a->GetRefs(), 2);

        // The result is the position after the match, and the cursor moves there: B at index 1
        // gives 2. The next search starts at 2 and so misses A at index 0.
        EXPECT_EQ(FindFontRec(list, b.Get()), 2);
        EXPECT_EQ(list.cursor, 2);
        EXPECT_EQ(FindFontRec(list, a.Get()), -1);
        // Adding looks at the whole list, not only from the cursor.
        EXPECT_EQ(AddFontRec(a.Get(), list), -1);
        // Removing searches from the cursor as well, so A at index 0 is not found. The swap looks
        // at the whole list and moves A to index 2, where the second removal finds it.
        EXPECT_FALSE(RemoveFontRec(list, a.Get()));
        EXPECT_TRUE(SwapFontRecs(list, a.Get(), c.Get()));
        EXPECT_EQ(list.At(0), c.Get());
        EXPECT_EQ(list.At(2), a.Get());
        EXPECT_TRUE(RemoveFontRec(list, a.Get()));
        EXPECT_EQ(a->GetRefs(), 1);
        EXPECT_EQ(list.GetCount(), 2);
        // A has left the list, so there is nothing to swap B with.
        EXPECT_FALSE(SwapFontRecs(list, a.Get(), b.Get()));
    }
    // The list has gone with its block and given back its references, which leaves the ones held
    // here.
    EXPECT_EQ(b->GetRefs(), 1);
    EXPECT_EQ(c->GetRefs(), 1);
}
