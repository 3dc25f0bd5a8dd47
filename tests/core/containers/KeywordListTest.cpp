/*
 * Tests CKeywordList, which keeps names sorted and looks them up by bisection, along with the
 * comparison and scan functions beside it. A list's match kind decides what counts as the same
 * name: exact, ignoring case, or also ignoring separators. Found folds a lookup's result and out
 * parameter into one number, so the test tables can state an expected value or -1 for a miss.
 */
#include "core/containers/KeywordList.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const KeywordPair kCategories[] = {
    {3, L"Nonspacing_Mark"}, {1, L"Lu"}, {2, L"Ll"}, {4, L"Decimal Number"}, {5, L"Co"},
};

int Found(const CKeywordList& list, const wchar_t* text, bool prefix = false) {
    int value = -1;
    bool found = prefix ? list.FindPrefix(text, value) : list.Find(text, value);
    return found ? value : -1;
}

std::wstring Names(const CKeywordList& list) {
    std::wstring names;
    for (int i = 0; i < list.GetCount(); ++i)
        names += std::wstring(list.GetAt(i).name) + L"|";
    return names;
}

} // namespace

TEST(KeywordList, TheMatchKindChoosesHowNamesCompare) {
    CKeywordList exact(kCategories, 5, L"gc", KeywordMatch::Exact);
    CKeywordList noCase(kCategories, 5, L"gc", KeywordMatch::NoCase);
    CKeywordList loose(kCategories, 5, L"gc", KeywordMatch::Loose);
    EXPECT_EQ(Names(exact), L"Co|Decimal Number|Ll|Lu|Nonspacing_Mark|");
    struct Case {
        const wchar_t* text;
        int exact, noCase, loose;
    };
    const Case cases[] = {
        {L"Lu", 1, 1, 1},
        {L"lu", -1, 1, 1},
        {L"nonspacing mark", -1, -1, 3},
        {L"NON-SPACING-MARK", -1, -1, 3},
        {L"decimalnumber", -1, -1, 4},
        {L"L", -1, -1, -1},
        {L"Lux", -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Found(exact, c.text), c.exact) << c.text;
        EXPECT_EQ(Found(noCase, c.text), c.noCase) << c.text;
        EXPECT_EQ(Found(loose, c.text), c.loose) << c.text;
    }
    // With prefix lookup the entry must be a prefix of the text: Lux finds Lu, while the text C is
    // shorter than Co and finds nothing.
    EXPECT_EQ(Found(exact, L"Lux", true), 1);
    EXPECT_EQ(Found(noCase, L"LLama", true), 2);
    EXPECT_EQ(Found(loose, L"co-ordinates", true), 5);
    EXPECT_EQ(Found(loose, L"C", true), -1);
}

// The bisection passes entries that are prefixes of the key when others sort between them and the key.
TEST(KeywordList, FindPrefixFindsTheLongestEntryThatIsAPrefixOfTheKey) {
    const KeywordPair pairs[] = {{1, L"a"}, {2, L"aa"}, {3, L"ab"}, {4, L"ac"}, {5, L"b"}, {6, L"ba_c"}};
    CKeywordList exact(pairs, 6, L"p", KeywordMatch::Exact);
    CKeywordList noCase(pairs, 6, L"p", KeywordMatch::NoCase);
    CKeywordList loose(pairs, 6, L"p", KeywordMatch::Loose);
    struct Case {
        const wchar_t* text;
        int exact, noCase, loose;
    };
    // For ad the nearest entry below is ac, which is no prefix, so the search must go back to a.
    // For bac the loose list ignores the underscore and finds ba_c; the others settle for b.
    const Case cases[] = {
        {L"ad", 1, 1, 1},    {L"AD", -1, 1, 1},  {L"aab", 2, 2, 2},   {L"aaz", 2, 2, 2},
        {L"acz", 4, 4, 4},   {L"bz", 5, 5, 5},   {L"ba_cd", 6, 6, 6}, {L"bac", 5, 5, 6},
        {L"a-a-x", 1, 1, 2}, {L"c", -1, -1, -1}, {L"", -1, -1, -1},   {L"0", -1, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Found(exact, c.text, true), c.exact) << c.text;
        EXPECT_EQ(Found(noCase, c.text, true), c.noCase) << c.text;
        EXPECT_EQ(Found(loose, c.text, true), c.loose) << c.text;
    }
    CKeywordList empty(L"none", KeywordMatch::Exact);
    EXPECT_EQ(Found(empty, L"a", true), -1);
}

TEST(KeywordList, CompareLooseSkipsSeparatorsOnlyWhenLoose) {
    struct Case {
        const wchar_t *keyword, *text;
        // Here prefix lets the text end before the keyword, the reverse of FindPrefix: abc against
        // ab gives 0, ab against abc gives -1.
        bool loose, prefix;
        int result;
    };
    // The second row also shows case being ignored without loose: L against l would give -1 by
    // character code, so the 1 comes from the underscore sorting above the blank.
    const Case cases[] = {
        {L"Line_Break", L"line break", true, false, 0},
        {L"Line_Break", L"line break", false, false, 1},
        {L"LineBreak", L"line--break", true, false, 0},
        {L"ab-", L"ab", true, false, 0},
        {L"abc", L"ab", true, false, 1},
        {L"abc", L"ab", true, true, 0},
        {L"ab", L"abc", true, true, -1},
        {L"b", L"A", false, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareLoose(c.keyword, c.text, c.loose, c.prefix), c.result) << c.keyword << " " << c.text;
}

TEST(KeywordList, FindPositionIsTheLastEntryNotAboveTheKey) {
    CKeywordList list(kCategories, 5, L"gc", KeywordMatch::Exact);
    // The sorted names are Co, Decimal Number, Ll, Lu, Nonspacing_Mark. Cz falls between the first
    // two and answers 0; a key below the first entry answers -1.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"A", -1}, {L"Co", 0}, {L"Cz", 0}, {L"Ll", 2}, {L"Z", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(list.FindPosition(c.first), c.second) << c.first;
    const KeywordPair one[] = {{1, L"M"}};
    CKeywordList single(one, 1, L"one", KeywordMatch::Exact);
    EXPECT_EQ(single.FindPosition(L"A"), -1);
    EXPECT_EQ(single.FindPosition(L"M"), 0);
    CKeywordList empty(L"none", KeywordMatch::Exact);
    EXPECT_EQ(empty.FindPosition(L"M"), -1);
}

TEST(KeywordList, AddKeepsTheOrderAndAnswersAPresentNameWithItsOwnValue) {
    CKeywordList list(kCategories, 5, L"gc", KeywordMatch::NoCase);
    KeywordPair present{99, L"LU"};
    // LU equals Lu when case is ignored, so Add answers the stored value 1, not 99, and leaves the
    // count alone.
    EXPECT_EQ(list.Add(present), 1);
    EXPECT_EQ(list.GetCount(), 5);

    CKeywordList copy(L"copy", KeywordMatch::Exact);
    copy.Assign(list);
    EXPECT_STREQ(copy.GetListName(), L"gc");
    const wchar_t* added[] = {L"Zs", L"A", L"Mn", L"Pd", L"Sm", L"Cc", L"Nd"};
    for (const wchar_t* name : added) {
        // With a value of -1, Add numbers the entry with the count before it went in, so the seven
        // names get 5 to 11.
        KeywordPair pair{-1, name};
        int before = copy.GetCount();
        EXPECT_EQ(copy.Add(pair), before);
        EXPECT_EQ(pair.value, before);
    }
    EXPECT_EQ(copy.GetCount(), 12);
    EXPECT_EQ(Names(copy), L"A|Cc|Co|Decimal Number|Ll|Lu|Mn|Nd|Nonspacing_Mark|Pd|Sm|Zs|");
    // Assign brought the match kind along: pd is found although copy was made as Exact. Pd was
    // added fourth, hence 5 + 3 = 8.
    EXPECT_EQ(Found(copy, L"pd"), 8);
    EXPECT_EQ(list.GetCount(), 5);
}

TEST(KeywordList, ScanMatchesOnlyARealEntry) {
    const KeywordPair pairs[] = {{1, L"ab"}, {2, L"bc"}, {3, L"abc"}, {4, L"abd"}, {6, L"a"}};
    CKeywordList list(pairs, 5, L"scan", KeywordMatch::Exact);
    struct Case {
        const wchar_t* text;
        int value;
    };
    // The text ac pairs the first letter of ab with the second letter of bc, so a scan that mixed
    // letters of different entries would accept it.
    const Case cases[] = {{L"ac", -1}, {L"bc", 2}, {L"abd", 4}, {L"abe", -1}, {L"a", 6},
                          {L"b", -1},  {L"c", -1}, {L"", -1},   {L"abcd", -1}};
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(ScanKeywordList(c.text, list, value), c.value >= 0) << c.text;
        EXPECT_EQ(value, c.value) << c.text;

        std::string narrow(c.text, c.text + wcslen(c.text));
        // The two extra letters lie outside the length passed, so the narrow scan must stop by
        // length.
        narrow += "zz";
        value = -1;
        EXPECT_EQ(ScanKeywordListNarrow(narrow.data(), list, int(narrow.size()) - 2, value), c.value >= 0)
            << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(KeywordList, EqualsNarrowWideComparesExactlyNBytes) {
    EXPECT_TRUE(EqualsNarrowWide(3, "abcdef", L"abc"));
    EXPECT_FALSE(EqualsNarrowWide(3, "abcdef", L"abcd"));
    EXPECT_FALSE(EqualsNarrowWide(4, "abc\0", L"abc"));
    EXPECT_FALSE(EqualsNarrowWide(0, "", L""));
    EXPECT_FALSE(EqualsNarrowWide(2, nullptr, L"ab"));
    // The byte must widen as unsigned; sign extension of E9 would not give U+00E9.
    EXPECT_TRUE(EqualsNarrowWide(1, "\xE9", L"\u00E9"));
}
