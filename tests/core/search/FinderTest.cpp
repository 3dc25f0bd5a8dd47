/*
 * Runs the text finders, the compiler for character classes and the pattern validator through
 * tables of patterns and expected results. A row usually goes from CreateFinder, which picks the
 * finder class, to Find, whose outcome is then read back from the finder through GetMatchStart, so
 * those reads belong directly after the search. Match lengths are found indirectly, through
 * Replace. Validation is separate from matching: a finder must also cope with patterns that
 * ValidateSearchPattern would reject.
 */
#include "core/search/CaseSensitiveFinder.h"
#include "core/search/Finder.h"
#include "core/search/SetDefCompiler.h"
#include "core/search/WildcardFinder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Separate bits, so a case can combine them as E | C and a test can mask one out with c.flags & C.
constexpr int E = FindFlag::Exact;
constexpr int C = FindFlag::MatchCase;

// Gives plain text for trace messages, with '?' for each unit from 0x80 up. Null gives an empty
// string, which the validator table relies on, since one of its patterns is null.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text)
        out += *text < 0x80 ? static_cast<char>(*text) : '?';
    return out;
}

// Units of the text that the match covers, found through a replacement by the empty template.
int MatchLength(CFinder& finder, const wchar_t* text, int length) {
    // With nothing put in its place, the match is simply cut out: removing LETTER from the 22
    // units of "LATIN CAPITAL LETTER A" leaves 16, so the match had 6. The array belongs to the
    // caller. A null result means no match and becomes -1, a length that no case expects.
    std::unique_ptr<wchar_t[]> rest(finder.Replace(text, length));
    return rest ? length - static_cast<int>(wcslen(rest.get())) : -1;
}

} // namespace

TEST(Finder, MatchesEachKindOfPattern) {
    struct Case {
        const wchar_t* pattern;
        int flags;
        const wchar_t* text;
        int start; // -1: no match
        int length;
    };
    // Starts and lengths count UTF-16 units, so two emoji in a row are 4 long. A star repeats just
    // the item before it: LATIN*A wants an A right after the N's and fails, where LATIN.*A spans
    // the whole name. When case is ignored, [@-Z] takes 'a' but neither '[' nor '_', which lie
    // between the two alphabets, and the range U+00C0 to U+00DE must not take U+00F7, which is
    // 0x20 above the multiplication sign but not its lower case.
    const Case cases[] = {
        // Plain text, both case modes and Exact.
        {L"LETTER", 0, L"LATIN CAPITAL LETTER A", 14, 6},
        {L"letter", 0, L"LATIN CAPITAL LETTER A", 14, 6},
        {L"letter", C, L"LATIN CAPITAL LETTER A", -1, 0},
        {L"LETTER", E, L"LETTER", 0, 6},
        {L"letter", E, L"LETTER", 0, 6},
        {L"LETTER", E, L"LETTERS", -1, 0},
        {L"letter", E | C, L"LETTER", -1, 0},
        {L"\u00C9T\u00C9", 0, L"l'\u00E9t\u00E9", 2, 3},
        {L"", 0, L"ABC", 0, 0},
        {L"ABC", 0, L"AB", -1, 0},
        // Wildcards, repeats, anchors and word tests.
        {L"LATIN.*A", 0, L"LATIN CAPITAL LETTER A", 0, 22},
        {L"LATIN*A", 0, L"LATIN CAPITAL LETTER A", -1, 0},
        {L"^LATIN", 0, L"SMALL LATIN", -1, 0},
        {L"A.*B", 0, L"xAyBzB", 1, 5},
        {L"AB?C", 0, L"xAC", 1, 2},
        {L"AB+C", 0, L"ABBBC", 0, 5},
        {L"AB+C", 0, L"AC", -1, 0},
        {L"X$", 0, L"axbx", 3, 1},
        {L"<A>", 0, L"LATIN CAPITAL LETTER A", 21, 1},
        {L"<A>", 0, L"ALPHA", -1, 0},
        {L"<LETTER>", 0, L"LATIN\tLETTER\tA", 6, 6},
        {L"L.*R", E, L"LETTER", 0, 6},
        {L"L.*R", E, L"LETTERS", -1, 0},
        {L"latin.*a", C, L"LATIN CAPITAL LETTER A", -1, 0},
        // Groups and alternatives backtrack into each other; the anchors hold for every alternative.
        {L"{A|AB}C", 0, L"ABC", 0, 3},
        {L"A|B", 0, L"xB", 1, 1},
        {L"^A|B", 0, L"xB", -1, 0},
        // Classes, their operators and case.
        {L"[a-c]", 0, L"B", 0, 1},
        {L"[a-c]", C, L"B", -1, 0},
        {L"[a-c]+", 0, L"xaBcd", 1, 3},
        {L"[^a-c]", 0, L"ABx", 2, 1},
        {L"[[a-z]&&[^aeiou]]+", 0, L"AEIOUBCD", 5, 3},
        {L"[[a-z]-[aeiou]]+", 0, L"AEBCD", 2, 3},
        {L"[[a-c]|[x-z]]+", 0, L"mAZc", 1, 3},
        {L"[[a-c][x-z]]+", 0, L"mAZc", 1, 3},
        {L"[@-Z]", 0, L"[_", -1, 0},
        {L"[@-Z]+", 0, L"@aZ", 0, 3},
        {L"[\u00C0-\u00DE]", 0, L"\u00E9", 0, 1},
        {L"[\u00C0-\u00DE]", 0, L"\u00F7", -1, 0},
        {L"[\\]\\-]+", 0, L"a]-b", 1, 2},
        // An escape always stands for its character, code escapes included.
        {L"\\u005B", 0, L"a[b", 1, 1},
        {L"\\u002A", 0, L"aab*", 3, 1},
        {L"A\\u007CB", 0, L"xa|b", 1, 3},
        {L"\\u005C", 0, L"a\\b", 1, 1},
        {L"\\\\", 0, L"a\\b", 1, 1},
        {L"A\\$", 0, L"A$B", 0, 2},
        {L"\\u0041", C, L"aA", 1, 1},
        // A surrogate pair is one character.
        {L"\\U01F600+", 0, L"x\U0001F600\U0001F600y", 1, 4},
        {L"\\uD83D\\uDE00", 0, L"x\U0001F600", 1, 2},
        {L"[\\U01F600-\\U01F64F]", 0, L"a\U0001F610", 1, 2},
        {L"^.$", 0, L"\U0001F600", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.pattern) + " in " + Narrow(c.text));
        std::unique_ptr<CFinder> finder(CreateFinder(c.flags, c.pattern));
        ASSERT_TRUE(finder);
        int length = static_cast<int>(wcslen(c.text));
        // A length of -1 searches up to the terminator.
        EXPECT_EQ(finder->Find(c.text, -1), c.start >= 0);
        // The start is a pointer into the caller's text, not into a copy, so the text has to
        // outlive these reads. A failed search leaves it null.
        EXPECT_EQ(finder->GetMatchStart(), c.start >= 0 ? c.text + c.start : nullptr);
        EXPECT_EQ(finder->GetMatchText(), finder->GetMatchStart());
        // The length is measured last, because Replace is given the text itself and the checks
        // above are meant for the state that Find left.
        if (c.start >= 0) {
            EXPECT_EQ(MatchLength(*finder, c.text, length), c.length);
        }
    }
}

TEST(Finder, CreateFinderChoosesByTheSyntaxInThePattern) {
    struct Case {
        const wchar_t* pattern;
        int flags;
        bool wildcard;
    };
    // An anchor counts as syntax only in its own place: '$' inside "US$ 5" and '^' inside "A^B"
    // are ordinary characters, while "^A" and "A$" need the wildcard finder.
    const Case cases[] = {
        {L"LETTER A", C, false}, {L"LETTER A", 0, false}, {L"US$ 5", 0, false}, {L"A^B", 0, false},
        {L"^A", 0, true},        {L"A$", 0, true},        {L"A.B", 0, true},    {L"[A]", 0, true},
        {L"\\A", 0, true},       {L"A|B", 0, true},       {L"A{B}", 0, true},   {L"<A", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.pattern));
        std::unique_ptr<CFinder> finder(CreateFinder(c.flags, c.pattern));
        // For "[A]" and "\A" the helper answers false although a wildcard finder is created, so
        // its answer alone does not decide the choice.
        EXPECT_EQ(HasWildcardSyntax(c.pattern), c.wildcard && !wcspbrk(c.pattern, L"[\\"));
        EXPECT_EQ(dynamic_cast<CWildcardFinder*>(finder.get()) != nullptr, c.wildcard);
        if (!c.wildcard) {
            // Only plain patterns are split by case into two finder classes; the wildcard finder
            // serves both modes and is told by the flags.
            EXPECT_EQ(dynamic_cast<CCaseInSensitiveFinder*>(finder.get()) != nullptr, !(c.flags & C));
        }
        EXPECT_EQ(finder->GetFlags(), c.flags);
    }
    // A doubled backslash does count as syntax for the helper, unlike the single one in "\A".
    EXPECT_TRUE(HasWildcardSyntax(L"A\\\\B"));
}

TEST(Finder, SearchesOnlyTheGivenLength) {
    CCaseSensitiveFinder plain(E, L"LETTER");
    // Exact compares with the given length, not with the terminator: the first 6 units of LETTERS
    // are LETTER.
    EXPECT_TRUE(plain.Find(L"LETTERS", 6));
    CCaseInSensitiveFinder lowered(0, L"RS");
    // The R is unit 5 and the S unit 6, so this match would need one unit beyond the limit.
    EXPECT_FALSE(lowered.Find(L"LETTERS", 6));
    const wchar_t* text = L"LETTERS";
    CWildcardFinder wildcard(0, L"R$");
    // The end anchor holds at the given length too, although another character follows in memory.
    EXPECT_TRUE(wildcard.Find(text, 6));
    EXPECT_EQ(wildcard.GetMatchStart(), text + 5);
    // Null text is a failed search, and it must clear the start that the successful search before
    // it left behind.
    EXPECT_FALSE(wildcard.Find(nullptr, -1));
    EXPECT_EQ(wildcard.GetMatchStart(), nullptr);
}

TEST(Finder, ReplaceExpandsTheTemplateOfAWildcardPattern) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* replacement;
        const wchar_t* text;
        const wchar_t* expected; // null: no match
    };
    // In the second row C.P matches CAP. \0 inserts the match, the doubled backslash one
    // backslash, the code escapes A and the emoji, \9 nothing as there is no such group, and \n
    // stays as two characters. A group in the alternative not taken is empty as well, and {A|AB}
    // reports AB, the choice that finally let the C match. LATIN alone gives a plain finder, which
    // inserts its template unexpanded.
    const Case cases[] = {
        {L"{L[a-z]*} {[a-z]*}", L"\\2 \\1", L"x LATIN CAPITAL y", L"x CAPITAL LATIN y"},
        {L"C.P", L"<\\0>\\\\\\u0041\\U01F600\\9\\n", L"CAPITAL", L"<CAP>\\A\U0001F600\\nITAL"},
        {L"{A}|{B}", L"[\\1\\2]", L"xBx", L"x[B]x"},
        {L"{A|AB}C", L"<\\1>", L"ABCD", L"<AB>D"},
        {L"Z.", L"", L"ABC", nullptr},
        {L"LATIN", L"\\1", L"A LATIN B", L"A \\1 B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.pattern));
        std::unique_ptr<CFinder> finder(CreateFinder(0, c.pattern, c.replacement));
        // Replace searches by itself, so no Find comes first. A null result compares equal to a
        // null expectation.
        std::unique_ptr<wchar_t[]> result(finder->Replace(c.text, -1));
        EXPECT_STREQ(result.get(), c.expected);
    }
}

TEST(Finder, RepeatsOfRepeatsDoNotRetryFailedPositions) {
    // Eight repeats can share out 400 letters in an enormous number of ways, and without a Q each
    // of them fails. The search ends in reasonable time only if a position that has failed once is
    // not tried again for the same part of the pattern.
    std::wstring text(400, L'A');
    CWildcardFinder finder(0, L"A.*A*.*.*A*.*.*.*Q");
    EXPECT_FALSE(finder.Find(text.c_str(), -1));
    text += L'Q';
    // Appending may have moved the string's buffer, so c_str() is taken again here, and the start
    // is compared with this new address.
    EXPECT_TRUE(finder.Find(text.c_str(), -1));
    EXPECT_EQ(finder.GetMatchStart(), text.c_str());
}

TEST(Finder, AnUncheckedPatternIsMatchedWithoutFault) {
    const wchar_t* patterns[] = {L"**",    L"{",   L"}",  L"A\\", L"[",  L"[]",    L"|",      L"{|}",
                                 L"[z-a]", L"[0]", L"$$", L"^",   L"<>", L"\\u12", L"{{A}}B", L"[a&b]"};
    // Some texts spell out the patterns themselves, so that patterns taken literally get a chance
    // to match.
    const wchar_t* texts[] = {L"", L"A", L"[z-a]", L"{|}**", L"\\u12 [0] $$"};
    for (const wchar_t* pattern : patterns) {
        SCOPED_TRACE(Narrow(pattern));
        for (int flags : {0, C, E}) {
            std::unique_ptr<CFinder> finder(CreateFinder(flags, pattern));
            ASSERT_TRUE(finder);
            // One finder is used for all the texts, so nothing left over from an earlier text may
            // show up in a later result.
            for (const wchar_t* text : texts) {
                if (finder->Find(text, -1)) {
                    // What such a pattern matches is left open; only the start must lie within the
                    // text. The terminator's position is allowed, as an empty match may sit there.
                    EXPECT_TRUE(finder->GetMatchStart() >= text &&
                                finder->GetMatchStart() <= text + wcslen(text));
                }
            }
        }
    }
    // A class that does not compile leaves its characters literal.
    CWildcardFinder finder(0, L"[z-a]");
    // The finder still reports the pattern as it was written.
    EXPECT_STREQ(finder.GetPattern(), L"[z-a]");
    // Taken literally, the brackets and letters are still compared without regard to case.
    EXPECT_TRUE(finder.Find(L"x[Z-A]", -1));
}

TEST(SetDefCompiler, RewritesClassesAndCodeEscapes) {
    CSetDefCompiler compiler;
    ASSERT_TRUE(compiler.Compile(0, L"[A-C].\\u005B\\u0041[^[x]]\\*"));
    EXPECT_STREQ(compiler.GetRewritten().Chars(), L"[0].\\[A[1]\\*");
    ASSERT_EQ(compiler.GetSetCount(), 2);
    EXPECT_EQ(compiler.GetSet(0)->Count(), 6u); // A-C and a-c
    EXPECT_TRUE(compiler.GetSet(0)->Contains(L'b'));
    EXPECT_FALSE(compiler.GetSet(1)->Contains(L'x'));
    // Exactly one code point is missing, x itself.
    EXPECT_EQ(compiler.GetSet(1)->Count(), 0x110000u - 1);
    // An index past the last set gives null.
    EXPECT_EQ(compiler.GetSet(2), nullptr);

    // Compiling again starts afresh, so index 0 now means the new pattern's class. With case
    // respected it holds just A to C.
    ASSERT_TRUE(compiler.Compile(C, L"[A-C]"));
    EXPECT_EQ(compiler.GetSet(0)->Count(), 3u);
    // One bad class fails the whole pattern, and the set already built for [a-c] is dropped with
    // it.
    EXPECT_FALSE(compiler.Compile(C, L"[a-c][z-a]"));
    EXPECT_EQ(compiler.GetSetCount(), 0);
    EXPECT_EQ(compiler.GetError(), FindPatternError::BadClass);
}

TEST(SetDefCompiler, NestingIsLimitedToTheOperandStack) {
    // Depth 3 gives [[[a]]], so the depth is the number of brackets open at once.
    auto nested = [](int depth) { return std::wstring(depth, L'[') + L"a" + std::wstring(depth, L']'); };
    CSetDefCompiler compiler;
    EXPECT_TRUE(compiler.Compile(C, nested(CSetDefCompiler::kStackLimit).c_str()));
    EXPECT_TRUE(compiler.GetSet(0)->Contains(L'a'));
    // One level more must be refused, not written past the end of the stack. The validator reports
    // the same pattern as a bad class, so both keep to one limit.
    EXPECT_FALSE(compiler.Compile(C, nested(CSetDefCompiler::kStackLimit + 1).c_str()));
    EXPECT_EQ(ValidateSearchPattern(nested(CSetDefCompiler::kStackLimit + 1).c_str()),
              FindPatternError::BadClass);
}

TEST(ValidateSearchPattern, NamesTheFirstMisplacedSyntax) {
    struct Case {
        const wchar_t* pattern;
        FindPatternError::Value expected;
    };
    using F = FindPatternError;
    const Case cases[] = {
        {L"^A$", F::Valid},
        {L"LATIN.*{SMALL|CAPITAL} <LETTER> [a-z]+\\.?$", F::Valid},
        {L"[^]", F::Valid},
        {L"A\\$B\\^", F::Valid},
        {nullptr, F::Empty},
        {L"", F::Empty},
        {L"^", F::Empty},
        {L"$", F::Empty},
        {L"^$", F::Empty},
        {L"*A", F::MisplacedStar},
        {L"^*A", F::MisplacedStar},
        {L"A**", F::MisplacedStar},
        {L"A+*", F::MisplacedStar},
        {L"{*A}", F::MisplacedStar},
        {L"{A}*", F::MisplacedStar},
        {L"A|*B", F::MisplacedStar},
        {L"<*A", F::MisplacedStar},
        {L"+A", F::MisplacedPlus},
        {L"A?+", F::MisplacedPlus},
        {L"?A", F::MisplacedQuestion},
        {L">?", F::MisplacedAngle},
        {L"|A", F::MisplacedBar},
        {L"A|", F::MisplacedBar},
        {L"A|$", F::MisplacedBar},
        {L"{A|}", F::MisplacedBar},
        {L"{|A}", F::MisplacedBar},
        {L"A^B", F::MisplacedCaret},
        {L"^^A", F::MisplacedCaret},
        {L"A$B", F::MisplacedDollar},
        {L"A\\", F::TrailingBackslash},
        {L"[A\\", F::TrailingBackslash},
        {L"}A", F::MisplacedBrace},
        {L"A}", F::MisplacedBrace},
        {L"{A{B}}", F::MisplacedBrace},
        {L"A{}", F::MisplacedBrace},
        {L"{A", F::MisplacedBrace},
        {L">A", F::MisplacedAngle},
        {L"A<", F::MisplacedAngle},
        {L"A<$", F::MisplacedAngle},
        {L"{<}", F::MisplacedAngle},
        {L"{>A}", F::MisplacedAngle},
        {L"A|>B", F::MisplacedAngle},
        {L"[]", F::BadClass},
        {L"[a", F::BadClass},
        {L"a]", F::BadClass},
        {L"[a[]]", F::BadClass},
        {L"[z-a]", F::BadClass},
        {L"[\\UFFFFFF]", F::BadClass},
        {L"[a-\\U110000]", F::BadClass},
        {L"[a&b]", F::BadClass},
        {L"[[a]&&]", F::BadClass},
        {L"\\u12", F::BadEscape},
        {L"[\\u12]", F::BadEscape},
        {L"\\u00e9", F::BadEscape},
        {L"\\U0041", F::BadEscape},
        {L"\\U00004", F::BadEscape},
        {L"\\UFFFFFF", F::BadEscape},
        {L"\\u0000", F::BadEscape},
        {L"\\U000041\\u0041\\\\u", F::Valid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.pattern));
        EXPECT_EQ(ValidateSearchPattern(c.pattern), c.expected);
    }
}
