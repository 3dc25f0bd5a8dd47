/*
 * Checks the rules for character names: which characters and forms are allowed, which names count
 * as the same, and whether cross references agree with the names of their targets. A fault is
 * shown in a message box, so a test queues the answer first, then calls the check, then looks at
 * the number and text of the reports. Name indexes, diagnostic flags, silenced messages and the
 * thread locale are global state; the fixtures set up and restore what their tests change. The
 * last tests cover the messages silenced for known releases of the names list.
 */
#include "chardata/nameslist/CheckSets.h"
#include "chardata/nameslist/DiagnosticFlags.h"
#include "chardata/nameslist/KnownFiles.h"
#include "chardata/nameslist/NameIndexes.h"
#include "chardata/nameslist/NameRules.h"
#include "core/sets/BitSet.h"
#include "core/containers/HashObject.h"
#include "core/text/TextFunctions.h"
#include "tests/chardata/NameChecksSupport.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Restores the thread locale a French switch changes.
class CThreadLocaleKept {
public:
    // Must be constructed before anything can switch the locale, or the French one would be saved
    // and restored.
    CThreadLocaleKept() : saved(GetThreadLocale()) {}
    ~CThreadLocaleKept() { SetThreadLocale(saved); }

private:
    LCID saved;
};

// The order of the members matters. The locale is saved first and restored last, after the rules
// are gone, and the reports exist before the rules that are given their context.
class NameCheck : public testing::Test {
protected:
    NameCheck() : rules(reports.context) {}
    CThreadLocaleKept locale;
    CCheckReports reports;
    NameRules rules;
};

} // namespace

TEST_F(NameCheck, ValidatesNamesAndTheirCommentsByTheEnglishRules) {
    const struct {
        const wchar_t* text;
        int error; // 0: none
        // How many characters the check covers, and how many belong to the name without a comment
        // or asterisk. "LATIN A (iso comment)" gives 21 and 7. After a fault both are the whole
        // length.
        int consumed, pure;
    } cases[] = {
        {L"LATIN CAPITAL LETTER A", 0, 22, 22},
        {L"HANGUL JUNGSEONG O-E", 0, 20, 20},
        {L"<control>", 0, 9, 9},
        {L"<reserved-1234>", 0, 15, 15},
        {L"LATIN A (iso comment)", 0, 21, 7},
        {L"LATIN A *", 0, 9, 7},
        {L"LATIN A (c) *", 0, 13, 7},
        {L"", IDS_EMPTY_NAME, 0, 0},
        {L" LATIN", IDS_NAME_LEADING_SPACE, 6, 6},
        {L"-LATIN", IDS_NAME_LEADING_HYPHEN, 6, 6},
        {L"1ST", IDS_NAME_LEADING_DIGIT, 3, 3},
        {L"<control", IDS_INCOMPLETE_SPECIAL_NAME, 8, 8},
        {L"< control>", IDS_INCOMPLETE_SPECIAL_NAME, 10, 10},
        {L"<Control>", IDS_INCOMPLETE_SPECIAL_NAME, 9, 9},
        {L"<control->", IDS_NAME_DISALLOWED_CHARACTER, 10, 10},
        {L"LATIN  A", IDS_NAME_DISALLOWED_CHARACTER, 8, 8},
        {L"A--B", IDS_NAME_DISALLOWED_CHARACTER, 4, 4},
        {L"LATIN A ", IDS_NAME_DISALLOWED_CHARACTER, 8, 8},
        {L"LATIN \"A\"", IDS_NAME_DISALLOWED_CHARACTER, 9, 9},
        {L"LATIN a", IDS_NAME_DISALLOWED_CHARACTER, 7, 7},
        {L"LATIN A;", IDS_NAME_DISALLOWED_CHARACTER, 8, 8},
        {L"LATIN A (c) x", IDS_NAME_DISALLOWED_CHARACTER, 13, 13},
        {L"LATIN A (comment", IDS_INCOMPLETE_ISO_COMMENT, 16, 16},
        {L"LATIN A (x (y))", IDS_INCOMPLETE_ISO_COMMENT, 15, 15},
        {L"LATIN \u0100", IDS_NAME_DISALLOWED_CHARACTER, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        size_t before = reports.Reports();
        // The box appears inside the check, so its answer has to be waiting beforehand.
        if (c.error)
            reports.modal.AnswerMessageBox(IDRETRY);
        // A value no check can return, so that an output left unset shows up.
        int pure = -1;
        EXPECT_EQ(CheckCharacterName(rules, 0x41, c.text, pure), c.consumed);
        EXPECT_EQ(pure, c.pure);
        EXPECT_EQ(reports.Reports(), before + (c.error ? 1 : 0));
        if (c.error) {
            EXPECT_TRUE(reports.LastIs(c.error)) << testing::PrintToString(reports.LastText());
        }
    }
    EXPECT_TRUE(rules.askFrench) << "no character that French rules allow came up";
}

// Names of capitals, digits and single blanks and hyphens are the common case: one fault at any
// place of one, whatever its length, must still be found.
TEST_F(NameCheck, AFaultAnywhereInALongOrShortNameIsFound) {
    const struct {
        const wchar_t* fault;
        int error;        // 0: none
        // A fault at the front is reported by the rule for the first character, which comes before
        // the general one: two blanks are a disallowed character inside a name but a leading space
        // at its start.
        int errorAtStart; // when the fault begins the name
    } faults[] = {
        {L"a", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"@", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"[", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"/", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L":", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"\u0141", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"\u2041", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_DISALLOWED_CHARACTER},
        {L"  ", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_LEADING_SPACE},
        {L"--", IDS_NAME_DISALLOWED_CHARACTER, IDS_NAME_LEADING_HYPHEN},
        {L" ", 0, IDS_NAME_LEADING_SPACE},
        {L"-", 0, IDS_NAME_LEADING_HYPHEN},
        {L"9", 0, IDS_NAME_LEADING_DIGIT},
        {L" -", 0, IDS_NAME_LEADING_SPACE},
        {L"- ", 0, IDS_NAME_LEADING_HYPHEN},
        {L" (", IDS_INCOMPLETE_ISO_COMMENT, IDS_NAME_LEADING_SPACE},
    };
    // The lengths lie around 8 and 16 to catch slips at the edges of a check that takes several
    // characters at a time; 300 stands for a long name.
    for (int length : {1, 2, 7, 8, 9, 10, 16, 17, 300}) {
        std::wstring plain;
        // Every ninth character, from index 4 on, is a digit and the others are capitals, as in
        // ABCD4FG. The name never starts with a digit and has no blank or hyphen, so the fault put
        // in is the only one.
        for (int i = 0; i < length; ++i)
            plain += static_cast<wchar_t>(i % 9 == 4 ? L'0' + i % 10 : L'A' + i % 26);
        for (const auto& f : faults) {
            int faultLength = static_cast<int>(wcslen(f.fault));
            // A fault of two characters does not fit a name of one, and the loop then does
            // nothing.
            for (int at = 0; at + faultLength <= length; ++at) {
                std::wstring name = plain;
                // Replaces as many characters as it puts in, so the length stays what the calls
                // below expect.
                name.replace(at, faultLength, f.fault);
                // The start decides first, then a trailing blank, then the fault itself. A single
                // blank is allowed in the middle of a name, disallowed at its end, and a leading
                // space when it is the whole name.
                int error = at == 0               ? f.errorAtStart
                            : name.back() == L' ' ? IDS_NAME_DISALLOWED_CHARACTER
                                                  : f.error;
                SCOPED_TRACE(testing::PrintToString(name));
                size_t before = reports.Reports();
                if (error)
                    reports.modal.AnswerMessageBox(IDRETRY);
                int pure = -1;
                // Here the length is passed in; the call for the plain name below leaves it out
                // and must reach the same result.
                ASSERT_EQ(CheckCharacterName(rules, 0x41, name.c_str(), pure, length), length);
                EXPECT_EQ(pure, length);
                ASSERT_EQ(reports.Reports(), before + (error ? 1 : 0));
                if (error) {
                    EXPECT_TRUE(reports.LastIs(error)) << testing::PrintToString(reports.LastText());
                }
            }
        }
        int pure = -1;
        EXPECT_EQ(CheckCharacterName(rules, 0x41, plain.c_str(), pure), length);
        EXPECT_EQ(pure, length);
    }
    EXPECT_TRUE(rules.askFrench);
}

// The code is shown with as many digits as it needs, and the offending character is set in
// brackets within the name.
TEST_F(NameCheck, DisallowedCharacterReportShowsTheCodeAndTheCharacter) {
    reports.modal.AnswerMessageBox(IDRETRY);
    int pure;
    CheckCharacterName(rules, 0x1F600, L"GRINNING; FACE", pure);
    EXPECT_TRUE(reports.LastHolds(IDS_NAME_DISALLOWED_CHARACTER, {L"1F600", L"GRINNING[;] FACE"}));
}

TEST_F(NameCheck, OffersTheFrenchRulesOnceAndKeepsThemForTheLoad) {
    // Read before the switch: the thread locale chooses the string table too.
    const std::wstring question = MessageStart(IDS_FRENCH_RULES_QUESTION),
                       disallowed = MessageStart(IDS_NAME_DISALLOWED_CHARACTER);
    // One answer is enough: after a yes the accented letter is allowed and no second box follows.
    reports.modal.AnswerMessageBox(IDYES);
    int pure;
    EXPECT_EQ(CheckCharacterName(rules, 0xC0, L"LETTRE MAJUSCULE LATINE \u00C0", pure), 25);
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_NE(reports.LastText().find(question), std::wstring::npos);
    // 1036 is the Windows locale identifier of French (France).
    EXPECT_EQ(GetThreadLocale(), 1036u);
    // The apostrophe, and accented small letters between angle brackets, pass under the French
    // rules as well.
    EXPECT_EQ(CheckCharacterName(rules, 0x27, L"L'APOSTROPHE", pure), 12);
    EXPECT_EQ(CheckCharacterName(rules, 0x80, L"<caract\u00e8re de commande>", pure), 23);
    EXPECT_EQ(reports.Reports(), 1u) << "the French classes hold, no question again";

    reports.modal.AnswerMessageBox(IDRETRY);
    CheckCharacterName(rules, 0x2019, L"APOSTROPHE D\u2019ACCENT", pure);
    ASSERT_EQ(reports.Reports(), 2u) << "U+2019 is in no class";

    // Built while the thread locale is still French, since the fixture restores it only when the
    // test ends.
    NameRules next(reports.context);
    EXPECT_TRUE(next.regularClasses[4]) << "a load under the French locale starts with the French rules";
}

TEST_F(NameCheck, AFrenchRefusalIsADisallowedCharacterAndIsNotAskedAgain) {
    // Three answers for two names: the first name raises the question and then the error, the
    // second goes straight to the error.
    reports.modal.AnswerMessageBox(IDNO);
    reports.modal.AnswerMessageBox(IDRETRY);
    reports.modal.AnswerMessageBox(IDRETRY);
    int pure;
    CheckCharacterName(rules, 0xC0, L"LATIN \u00C0", pure);
    CheckCharacterName(rules, 0xC1, L"LATIN \u00C1", pure);
    ASSERT_EQ(reports.Reports(), 3u);
    EXPECT_TRUE(reports.LastIs(IDS_NAME_DISALLOWED_CHARACTER));
    EXPECT_NE(GetThreadLocale(), 1036u);
}

TEST(LooseKey, DropsBlanksMedialHyphensAnnotationsAndTheGenericWords) {
    const struct {
        // The code matters because some names are exceptions. 1180 keeps its hyphen, or it would
        // share a key with 116C. 237E keeps SYMBOL and 0094 keeps CHARACTER, or they would meet
        // the keys of 1F514 and 0018.
        unsigned code;
        const wchar_t* name;
        // Letters keep their case in the key. A hyphen is dropped between letters, but one at the
        // start or behind a blank stays, together with that blank, so "A-B" and "A -B" have
        // different keys.
        const wchar_t* key;
    } cases[] = {
        {0x61, L"LATIN SMALL LETTER A", L"LATINSMALLA"},
        {0x62, L"LATIN SMALL A", L"LATINSMALLA"},
        {0x41, L"A-B", L"AB"},
        {0x41, L"-A", L"-A"},
        {0x41, L"A -B", L"A -B"},
        {0x1180, L"HANGUL JUNGSEONG O-E", L"HANGULJUNGSEONGO-E"},
        {0x116C, L"HANGUL JUNGSEONG OE", L"HANGULJUNGSEONGOE"},
        {0x237E, L"BELL SYMBOL", L"BELLSYMBOL"},
        {0x1F514, L"BELL SYMBOL", L"BELL"},
        {0x0094, L"CANCEL CHARACTER", L"CANCELCHARACTER"},
        {0x0018, L"CANCEL CHARACTER", L"CANCEL"},
        {0x30, L"DIGIT ZERO", L"ZERO"},
        {0xFB00, L"LATIN SMALL LIGATURE FF", L"LATINSMALLFF"},
        {0x41, L"NAME *", L"NAME"},
        {0x41, L"NAME (ISO NAME)", L"NAME"},
        {0x41, L"SYMBOLIC X", L"CX"},
        {0x41, L"Latin a", L"Latina"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(MakeLooseKey(c.code, c.name, static_cast<int>(wcslen(c.name))).Chars()), c.key)
            << testing::PrintToString(std::wstring(c.name));
}

TEST(LooseKey, LooksNoFurtherThanTheGivenLengthAndAtWholeCharacters) {
    const struct {
        const wchar_t* name;
        // Counts from the start of the name and may end inside a word: the first five characters
        // of LETTERS are no generic word, so LETTE stays whole.
        int length;
        const wchar_t* key;
    } cases[] = {
        // What lies beyond the length counts for nothing: no hyphen after the blank, no whole word.
        {L"A -B", 2, L"A"},
        {L"A -B", 3, L"A -"},
        {L"LETTERS", 5, L"LETTE"},
        {L"SY", 1, L"S"},
        {L"LETTER", 6, L""},
        // Cuts, hyphens and blanks at the end.
        {L"NAME (X)", 6, L"NAME"},
        {L"A*B", 3, L"A"},
        {L"A-", 2, L"A"},
        {L"A--B", 4, L"AB"},
        {L"A  B ", 5, L"AB"},
        // Characters beyond ASCII whose low bytes are a blank, L, a hyphen and an asterisk.
        {L"\u0120A\u014CE\u2020\u012D\u012A", 7, L"\u0120A\u014CE\u2020\u012D\u012A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(MakeLooseKey(0x41, c.name, c.length).Chars()), c.key)
            << testing::PrintToString(std::wstring(c.name, c.length));

    std::wstring name, key;
    // Twenty rounds give a name of 680 characters and a key of 320, so a key is not cut at some
    // fixed size. The generic words LETTER and DIGIT go each time they occur.
    for (int i = 0; i < 20; ++i) {
        name += L"LATIN SMALL LETTER A-B WITH DIGIT ";
        key += L"LATINSMALLABWITH";
    }
    EXPECT_EQ(std::wstring(MakeLooseKey(0x41, name.c_str(), static_cast<int>(name.size())).Chars()), key);
}

// Prepares empty name indexes for each test and saves the diagnostic flags, which the tests
// overwrite. Emptying the indexes afterwards keeps the names of one test from being found as
// duplicates in the next.
class UniqueNames : public testing::Test {
protected:
    UniqueNames() : flags(g_DiagnosticFlags) {
        ResetNameIndexes(DiagnosticFlag::UniqueNames | DiagnosticFlag::LooseNames);
    }
    ~UniqueNames() override {
        EmptyNameIndexes();
        g_DiagnosticFlags = flags;
    }
    // Passes the full length, trailing blanks included, so the check itself has to disregard them.
    void Unique(const wchar_t* name, unsigned code) {
        CheckUniqueName(static_cast<int>(wcslen(name)), name, reports.context, code);
    }
    DWORD flags;
    CCheckReports reports;
};

TEST_F(UniqueNames, TheSameNameForTwoCodesIsReportedWhateverItsCaseAndTrailingBlanks) {
    g_DiagnosticFlags = DiagnosticFlag::UniqueNames;
    Unique(L"LATIN CAPITAL LETTER A", 0x41);
    Unique(L"LATIN CAPITAL LETTER A", 0x41);
    Unique(L"<control>", 0x01);
    Unique(L"<control>", 0x02);
    EXPECT_EQ(reports.Reports(), 0u) << "the same code, and names in angle brackets";

    reports.modal.AnswerMessageBox(IDRETRY);
    // The report names the new code first, then the one that had the name before, and shows the
    // text as it was given, blanks and all.
    Unique(L"Latin Capital Letter A  ", 0x42);
    EXPECT_TRUE(reports.LastHolds(IDS_NAME_TWICE, {L"\"Latin Capital Letter A  \"\n for 0042 and 0041"}));
}

TEST_F(UniqueNames, WithLooseNamesEquivalentFormsAreReported) {
    g_DiagnosticFlags = DiagnosticFlag::UniqueNames | DiagnosticFlag::LooseNames;
    Unique(L"LATIN SMALL LETTER A", 0x61);
    reports.modal.AnswerMessageBox(IDRETRY);
    // The full names differ, so the single report comes from the loose key LATINSMALLA that both
    // share.
    Unique(L"LATIN SMALL A", 0x10FFFD);
    ASSERT_EQ(reports.Reports(), 1u);
    EXPECT_TRUE(reports.LastHolds(IDS_LOOSE_NAME_TWICE,
                                  {L"\"LATINSMALLA\"\n for 10FFFD and 0061\n\n(This program also flags"}));

    reports.modal.AnswerMessageBox(IDRETRY);
    // An empty name is reported as such and not compared.
    CheckLooseName(reports.context, 0x42, L"", 0);
    EXPECT_TRUE(reports.LastIs(IDS_EMPTY_NAME));
    Unique(L"HANGUL JUNGSEONG OE", 0x116C);
    // The hyphen kept for 1180 makes its key differ from that of 116C, so the count stays at two.
    Unique(L"HANGUL JUNGSEONG O-E", 0x1180);
    EXPECT_EQ(reports.Reports(), 2u);
}

TEST_F(UniqueNames, NamesThatDifferOnlyInTheCaseOfALetterBeyondAsciiMeet) {
    g_DiagnosticFlags = DiagnosticFlag::UniqueNames;
    // The accented letter short of eight characters, in the first eight, in the middle and in the
    // last eight alone.
    const struct {
        const wchar_t* upper;
        const wchar_t* lower;
    } cases[] = {
        {L"\u00C9", L"\u00E9"},
        {L"\u00C9COLE NORMALE", L"\u00E9cole normale"},
        {L"LA GRANDE \u00C9COLE DE PARIS", L"la grande \u00E9cole de paris"},
        {L"GRANDES \u00C9COLE", L"grandes \u00E9cole"},
    };
    // Each pair has two codes of its own, 0100 and 0101, then 0102 and 0103, because a name
    // repeated for the same code is not reported.
    unsigned code = 0x100;
    for (const auto& c : cases) {
        Unique(c.upper, code);
        reports.modal.AnswerMessageBox(IDRETRY);
        Unique(c.lower, code + 1);
        EXPECT_TRUE(reports.LastIs(IDS_NAME_TWICE)) << testing::PrintToString(std::wstring(c.lower));
        code += 2;
    }
    EXPECT_EQ(reports.Reports(), 4u);
}

// Sets up the indexes again for cross references, after the base class has done so for names, and
// adds the set that collects the referenced codes.
class CrossReferences : public UniqueNames {
protected:
    CrossReferences() {
        ResetNameIndexes(DiagnosticFlag::CrossReferences);
        g_ReferencedCodes = new CBitSet;
    }
    ~CrossReferences() override {
        ReleaseReference(g_ReferencedCodes);
        // Needed here because emptying the name indexes, which the base class does next, leaves
        // this index as it is.
        g_CrossRefIndex.Clear();
    }
    // The last argument is the name used for noncharacters, which a reference in angle brackets
    // may give.
    void CrossRef(const std::wstring& text, bool iso = false) {
        CheckCrossRefName(text.c_str(), reports.context, static_cast<int>(text.size()), iso,
                          L"NOT A CHARACTER");
    }
};

TEST_F(CrossReferences, AreComparedWithTheNameOfTheirTargetWhenTheyGiveOne) {
    CheckCodeName(reports.context, 0x41, L"LATIN CAPITAL LETTER A");
    CheckCodeName(reports.context, 0x100, L"A'B");
    CheckCodeName(reports.context, 0xFFFF, L"NOT A CHARACTER");
    CheckCodeName(reports.context, 0x1F600, L"GRINNING FACE");
    // A reference with a code alone has nothing to compare, but its target is still recorded.
    CrossRef(L"\u2192 0041");
    CrossRef(L"\u2192 0041 ");
    // Case, a comment in parentheses and the form of the apostrophe make no difference to the
    // comparison.
    CrossRef(L"\u2192 0041 latin capital letter a");
    CrossRef(L"\u2192 0041 LATIN CAPITAL LETTER A (the first)");
    CrossRef(L"\u2192 0100 a\u2019b");
    CrossRef(L"\u2192 1F600 grinning face");
    CrossRef(L"\u2192 FFFF <not a character>", true);
    // The reference comes before the name of its target. What it says is kept, and the name
    // checked next has to agree with it.
    CrossRef(L"\u2192 0042 latin capital letter b");
    CheckCodeName(reports.context, 0x42, L"LATIN CAPITAL LETTER B");
    EXPECT_EQ(reports.Reports(), 0u) << testing::PrintToString(reports.LastText());

    reports.modal.AnswerMessageBox(IDRETRY);
    CrossRef(L"\u2192 0041 latin capital letter b");
    EXPECT_TRUE(reports.LastHolds(
        IDS_CODE_TWICE, {L"0041 for \"latin capital letter b\"\nand\n \"LATIN CAPITAL LETTER A\""}));
    reports.modal.AnswerMessageBox(IDRETRY);
    // The same text passed above with the ISO argument set; without it, the angle brackets do not
    // match the name.
    CrossRef(L"\u2192 FFFF <not a character>");
    reports.modal.AnswerMessageBox(IDRETRY);
    // The third report: 0042 is already known as LATIN CAPITAL LETTER B, and another name for it
    // conflicts.
    CheckCodeName(reports.context, 0x42, L"LATIN LETTER BEE");
    EXPECT_EQ(reports.Reports(), 3u);
    // Targets are collected whether or not the reference gave a name or raised a report.
    for (unsigned target : {0x41u, 0x42u, 0x100u, 0xFFFFu, 0x1F600u})
        EXPECT_TRUE(g_ReferencedCodes->Contains(target)) << std::hex << target;
}

TEST_F(CrossReferences, AreRecordedInAscendingOrderForTheirTarget) {
    std::wstring glyphs;
    // Builds the digits as a converted text holds them, each moved up to its glyph, so that both
    // spellings of a reference are tried.
    for (wchar_t digit : std::wstring(L"0041"))
        glyphs += static_cast<wchar_t>(digit + g_HexDigitGlyphBase);
    RecordCrossReference(L"\u2192 0041 latin capital letter a", 0x100);
    RecordCrossReference((L"\u2192 " + glyphs + L"\u00A0A\u00A0 latin capital letter a").c_str(), 0x50);
    RecordCrossReference(L"\u2192 0041", 0x50);
    // Two digits are no code, so this records nothing and the count below is three.
    RecordCrossReference(L"\u2192 41 short", 0x60);
    auto* map = static_cast<HashObjectMap*>(g_CrossRefIndex.Find(HashKeyChar(0x41)));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetCount(), 3);
    // 0100 was recorded first but stands last, and the two references from 0050 are both kept.
    EXPECT_EQ(map->GetAt(0), 0x50);
    EXPECT_EQ(map->GetAt(1), 0x50);
    EXPECT_EQ(map->GetAt(2), 0x100);
    EXPECT_EQ(g_CrossRefIndex.GetCount(), 1);
    EmptyNameIndexes();
    EXPECT_EQ(g_CrossRefIndex.GetCount(), 1) << "the back-map stays with the loaded list";
}

// Title and subtitle decide together. The 4.1 title with the 5.0 file silences nothing, while for
// 3.2 the title is enough.
TEST(KnownFiles, SilenceWhatTheListsOfEarlierReleasesAreKnownToRaise) {
    const struct {
        const wchar_t *title, *subtitle;
        std::vector<int> silenced;
    } cases[] = {
        {L"The Unicode Standard 6.0", L"U60M100817.lst", {IDS_TAB_EXPECTED}},
        {L"The Unicode Standard 5.1", L"U51M080326.lst", {IDS_UNEXPECTED_CHARACTER}},
        {L"The Unicode Standard 5.0", L"U50M060619.lst", {IDS_UNEXPECTED_CHARACTER}},
        {L"The Unicode Standard 4.1",
         L"Final names list U41M050317.lst",
         {IDS_UNEXPECTED_CHARACTER, IDS_CODE_TWICE}},
        {L"The Unicode Standard 4.0",
         L"U40M030411.lst",
         {IDS_NAME_DISALLOWED_CHARACTER, IDS_LINE_TRUNCATED_NEAR_CODE}},
        {L"Names list of The Unicode Standard, Version 4.0",
         L"Block header goes here",
         {IDS_NAME_DISALLOWED_CHARACTER, IDS_LINE_TRUNCATED_NEAR_CODE}},
        {L"The Unicode Standard 3.2", L"anything", {IDS_LINE_TRUNCATED_NEAR_CODE}},
        {L"The Unicode Standard 4.1", L"U50M060619.lst", {}},
        {L"The Unicode Standard 15.0.0", L"U15M220815.lst", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.title)));
        // The list of silenced messages is global, so what the case before added has to go first.
        g_ParseSuppressions.Clear();
        SuppressKnownFileMessages(c.title, c.subtitle);
        // The second call must not add the same messages again, which the count below would show.
        SuppressKnownFileMessages(c.title, c.subtitle);
        EXPECT_EQ(g_ParseSuppressions.Count(), static_cast<int>(c.silenced.size()));
        for (int id : c.silenced)
            EXPECT_TRUE(g_ParseSuppressions.Contains(id, L"error")) << id;
    }
    g_ParseSuppressions.Clear();
}

TEST(KnownFiles, ASilencedMessageShowsNoBox) {
    CCheckReports reports;
    // The file name is recognised without its extension too.
    SuppressKnownFileMessages(L"The Unicode Standard 4.1", L"U41M050317");
    // A silenced message returns true at once, as no answer is queued and no box may appear.
    EXPECT_TRUE(ReportParseError(IDS_CODE_TWICE, reports.context, L"0041", L""));
    EXPECT_TRUE(ReportParseError(IDS_UNEXPECTED_CHARACTER, reports.context, L"", L"x"));
    EXPECT_EQ(reports.Reports(), 0u);
}
