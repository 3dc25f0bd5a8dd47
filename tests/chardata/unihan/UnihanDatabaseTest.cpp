/*
 * Loads Unihan text files and checks what ends up in the shared data: for each key a set of the
 * code points that have it, and for keys that belong to a group also a table of values.
 * LoadUnihanDatabase fills both, FindUnihanValue and the definition search read the tables, and
 * FreeUnihanData clears everything. The tests load the fixture sample or a file they write
 * themselves, and queue the answers to the expected message boxes before the load. As the data are
 * global, the fixture frees them after each test.
 */
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include "chardata/unihan/UnihanTables.h"
#include "core/sets/BitSet.h"
#include "core/search/Finder.h"
#include "core/containers/HashTable.h"
#include "core/containers/KeywordList.h"
#include "core/sets/SetPtrArray.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

std::wstring SamplePath() {
    return std::wstring(TESSERA_FIXTURES) + L"\\UnihanSample.txt";
}

// Gives false while nothing is loaded, as the global pointer is null then.
bool KeyHas(int key, unsigned code) {
    return g_UnihanKeySets && g_UnihanKeySets->ContainsAt(key, code);
}

// The text in brackets tells a value that was not filed from one that is empty.
std::wstring Value(int key, unsigned code) {
    const wchar_t* value = FindUnihanValue(key, code);
    return value ? value : L"(none)";
}

// The reports of a load, each answered with the given button.
struct CReports {
    // The index counts all recorded calls, while Count takes message boxes alone. The two agree as
    // long as a load shows nothing but message boxes.
    std::wstring Text(size_t i) const { return modal.Calls().at(i).text; }
    size_t Count() const { return modal.Count(CScriptedModal::Kind::MessageBox); }
    CScriptedModal modal;
};

class UnihanDatabase : public testing::Test {
protected:
    // Runs even when a failed ASSERT leaves the test early, so no test starts with the data of
    // another.
    ~UnihanDatabase() override { FreeUnihanData(); }
    CTempFolder folder;
};

} // namespace

TEST_F(UnihanDatabase, TheSampleFillsTheKeySetsAndTheTablesOfEveryGroup) {
    CReports reports;
    ASSERT_TRUE(LoadUnihanDatabase(SamplePath().c_str()));
    // No answer was queued, because the sample must load without a single report.
    EXPECT_EQ(reports.Count(), 0u);
    ASSERT_NE(g_UnihanKeySets, nullptr);
    ASSERT_NE(g_UnihanArena, nullptr);
    EXPECT_GT(g_UnihanArena->GetUsed(), 0u);
    EXPECT_EQ(g_UnihanLineCount, 33);

    // The rows with "(none)" belong to keys that keep no values. The loop still expects the code
    // point in the set of such a key, which shows that sets and tables are filled independently.
    const struct {
        int key;
        unsigned code;
        const wchar_t* value;
    } values[] = {
        {UnihanKey::IRG_GSource, 0x4E00, L"G0-523B"},
        {UnihanKey::IRG_HSource, 0x4E00, L"HB1-A440"},
        {UnihanKey::IRG_GSource, 0x2A6D6, L"GZ-4773306"},
        {UnihanKey::TGT_MergedSrc, 0x17000, L"L2008-0008"},
        {UnihanKey::Src_NushuDuben, 0x1B170, L"36.01"},
        {UnihanKey::SEAL_THXSrc, 0x38000, L"1.1"},
        {UnihanKey::SEAL_QJZSrc, 0x38000, L"1.5"},
        {UnihanKey::SEAL_DYCSrc, 0x38000, L"2.16"},
        {UnihanKey::IRGKangXi, 0x4E00, L"0075.010"},
        {UnihanKey::RSUnicode, 0x4E00, L"1.0"},
        {UnihanKey::RSUnicode, 0x2A6D6, L"214.20"},
        {UnihanKey::RSAlternate, 0x4E8C, L"7.0"},
        {UnihanKey::RSTUnicode, 0x17000, L"1.6"},
        {UnihanKey::SEAL_Rad, 0x38000, L"1.38000"},
        {UnihanKey::SEAL_MCJK, 0x38000, L"1.1"},
        {UnihanKey::Definition, 0x4E00, L"one; a, an; alone"},
        {UnihanKey::Definition, 0x4E8C, L"two; twice"},
        {UnihanKey::HanyuPinyin, 0x4E00, L"10001.010:y\u012B"},
        {UnihanKey::JapaneseKun, 0x4E00, L"HITOTSU HITOTABI HAJIME"},
        {UnihanKey::JapaneseOn, 0x4E00, L"ICHI ITSU"},
        {UnihanKey::AccountingNumeric, 0x58F9, L"1"},
        {UnihanKey::OtherNumeric, 0x5169, L"2"},
        {UnihanKey::PrimaryNumeric, 0x4E00, L"1"},
        {UnihanKey::CompatibilityVariant, 0x2F800, L"U+4E3D"},
        {UnihanKey::SemanticVariant, 0x4E00,
         L"U+5F0C<kLau,kMatthews,kMeyerWempe U+58F9<kLau,kMatthews,kMeyerWempe"},
        {UnihanKey::Mandarin, 0x4E00, L"(none)"},
        {UnihanKey::Cangjie, 0x4E00, L"(none)"},
        {UnihanKey::HDZRadBreak, 0x4E00, L"(none)"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(UnihanKeyName(v.key));
        EXPECT_EQ(Value(v.key, v.code), v.value);
        EXPECT_TRUE(KeyHas(v.key, v.code));
    }
    EXPECT_TRUE(KeyHas(UnihanKey::JA, 0x382F)) << "the data spell the key kJa";
    EXPECT_TRUE(KeyHas(UnihanKey::Reading, 0x1B170));
    // This character has a numeric value in the sample but no definition, so being known under one
    // key must not mark it under another.
    EXPECT_FALSE(KeyHas(UnihanKey::Definition, 0x58F9));
    // A key that no line uses has no set at all, so callers have to expect null here and not an
    // empty set.
    EXPECT_EQ(g_UnihanKeySets->GetAt(UnihanKey::Tang), nullptr) << "no line named kTang";
    // The two definitions are those of 4E00 and 4E8C in the list above.
    EXPECT_EQ(GetUnihanTable(UnihanKey::Definition)->GetCount(), 2);
    EXPECT_EQ(GetUnihanTable(UnihanKey::Mandarin), nullptr);
}

// Needs no loaded data, as the names, groups and display values are fixed.
TEST_F(UnihanDatabase, TheKeyListAndTheGroupsAgreeWithTheKeyIndexes) {
    // Takes each index to its name and back through the search. A name out of place in the list
    // would come back with another index or not at all.
    for (int key = 0; key < UnihanKey::Count; ++key) {
        // Starts at -1, which is no key index, so a search that finds nothing cannot pass by
        // chance.
        int found = -1;
        EXPECT_TRUE(UnihanKeyList().Find(UnihanKeyName(key), found));
        EXPECT_EQ(found, key) << UnihanKeyName(key);
    }
    const struct {
        int key, group;
    } groups[] = {
        {UnihanKey::IRGHanyuDaZidian, UnihanKeyGroup::None},
        {UnihanKey::IRGKangXi, UnihanKeyGroup::SourceDictionary},
        {UnihanKey::IRG_GSource, UnihanKeyGroup::Source},
        {UnihanKey::SEAL_DYCSrc, UnihanKeyGroup::Source},
        {UnihanKey::JIS0213, UnihanKeyGroup::None},
        {UnihanKey::JapaneseOn, UnihanKeyGroup::JReading},
        {UnihanKey::RSKorean, UnihanKeyGroup::None},
        {UnihanKey::SEAL_MCJK, UnihanKeyGroup::RS},
        {UnihanKey::PrimaryNumeric, UnihanKeyGroup::NumericValue},
        {UnihanKey::ZVariant, UnihanKeyGroup::Variants},
        {UnihanKey::XHC1983, UnihanKeyGroup::None},
        {UnihanKey::HanyuPinyin, UnihanKeyGroup::CReadings},
        {UnihanKey::Definition, UnihanKeyGroup::Definition},
        {UnihanKey::TGHZ2013, UnihanKeyGroup::None},
    };
    for (const auto& g : groups)
        EXPECT_EQ(UnihanKeyGroupOf(g.key), g.group) << UnihanKeyName(g.key);
    // The display values of the separate types share one range of numbers: the function gets a
    // bare number and must still tell a radical-stroke type from a reading or a numeric type.
    EXPECT_EQ(UnihanKeyOfDisplayValue(RSTYPE::kSEAL_Rad), UnihanKey::SEAL_Rad);
    EXPECT_EQ(UnihanKeyOfDisplayValue(JREADINGSTYPE::kJapaneseOn), UnihanKey::JapaneseOn);
    EXPECT_EQ(UnihanKeyOfDisplayValue(NUMERICSTYPE::kOtherNumeric), UnihanKey::OtherNumeric);
    // A number that belongs to no display type gives -1, which must not be used as a key index.
    EXPECT_EQ(UnihanKeyOfDisplayValue(699), -1);
    CDynArray<RSTYPE::Value> shown = RSTYPE::DefaultList();
    ASSERT_EQ(shown.GetCount(), 4);
    EXPECT_EQ(shown.At(1), RSTYPE::kRSTUnicode);
}

TEST_F(UnihanDatabase, BadLinesAreReportedAndSkipped) {
    // Each row is one line of the file, so its place is the line number in the report: the third
    // and fourth rows expect (3) and (4). A row put in before them shifts these numbers. A key
    // that keeps values reports a missing value with or without the TAB before it, while a line
    // with nothing but a code is passed over in silence.
    const struct {
        const char* line;
        const wchar_t* report; // null: none
    } cases[] = {
        {"U+4E00\tkDefinition\tone", nullptr},
        {"U+4E00\tkDefinition\tfirst again", L"Empty or duplicated Definition Entry: first again"},
        {"U+4E00\tkIRG_GSource\t", L"(3):\n\nEmpty or duplicated Source Entry"},
        {"U+4E00\tkSEAL_QJZSrc", L"(4):\n\nEmpty or duplicated Source Entry"},
        {"U+4E00\tkFoo\tbar", L"Corrupt token: kFoo"},
        {"U+4E00\tkJA\t2256", L"Corrupt token: kJA"},
        {"U+4E00\t1234\tbar", L"Unexpected token type: 1234"},
        {"4E00\tkCangjie\tM", L"Tab separated character code with U+ prefix expected: 4E00"},
        {"U+4E0\tkCangjie\tM", L"Tab separated character code with U+ prefix expected"},
        {"U+110000\tkCangjie\tM", L"Tab separated character code with U+ prefix expected"},
        {"U+4E01", nullptr},
        {"U+4E01\tkCangjie\tMN", nullptr},
        {"# U+4E02\tkCangjie\tMN", nullptr},
    };
    std::string text;
    size_t expected = 0;
    CReports reports;
    for (const auto& c : cases) {
        text += std::string(c.line) + "\n";
        // Each expected report needs its own answer, queued before the load starts. Retry skips
        // the line and goes on.
        if (c.report) {
            reports.modal.AnswerMessageBox(IDRETRY);
            ++expected;
        }
    }
    // The load succeeds in spite of the reports, since none was answered with Abort.
    ASSERT_TRUE(LoadUnihanDatabase(folder.Write(L"Unihan.txt", text).c_str()));
    ASSERT_EQ(reports.Count(), expected);
    // Counts the reported rows alone, so it falls behind the row number after the first row
    // without a report.
    size_t report = 0;
    for (const auto& c : cases) {
        if (!c.report)
            continue;
        EXPECT_NE(reports.Text(report).find(c.report), std::wstring::npos) << reports.Text(report);
        ++report;
    }
    EXPECT_EQ(Value(UnihanKey::Definition, 0x4E00), L"one") << "a duplicate keeps the first value";
    EXPECT_TRUE(KeyHas(UnihanKey::Cangjie, 0x4E01));
    // The line that names this code without its U+ prefix was rejected as a whole and leaves no
    // mark in the set.
    EXPECT_FALSE(KeyHas(UnihanKey::Cangjie, 0x4E00));
    EXPECT_FALSE(KeyHas(UnihanKey::Cangjie, 0x4E02));
}

// A value is what the scanner takes as the line's third token, whether the reader takes the line
// apart itself or through the scanner: blanks around it and a comment behind it stay out, a TAB ends
// it, and a malformed sequence ends its text.
TEST_F(UnihanDatabase, AValueIsTheScannersThirdTokenHoweverTheLineIsRead) {
    // All lines are loaded before the first check, so the value column holds the final state. That
    // is why the second rows for 4E00 and 4E01 expect the value of the first ones, while the
    // report shows the text that was turned away, without the blanks around it. The rows bring
    // their own line ends: one has CR LF, and the last has none and must stay last, or the next
    // line would run into its value.
    const struct {
        const char* line;
        unsigned code;
        int key;
        const wchar_t* value;  // null: none filed
        const wchar_t* report; // null: none
    } cases[] = {
        {"U+4E00\tkDefinition\tone; a, an\n", 0x4E00, UnihanKey::Definition, L"one; a, an", nullptr},
        {"U+4E01\tkDefinition\tone two \n", 0x4E01, UnihanKey::Definition, L"one two", nullptr},
        {"U+4E02\tkDefinition\t  two\n", 0x4E02, UnihanKey::Definition, L"two", nullptr},
        {"U+4E03\tkDefinition\tone # two\n", 0x4E03, UnihanKey::Definition, L"one", nullptr},
        {"U+4E04\tkDefinition\tone\ttwo\n", 0x4E04, UnihanKey::Definition, L"one", nullptr},
        {"U+4E05\tkHanyuPinyin\t10001.010:y\xC4\xAB,\xC3\xA8r\n", 0x4E05, UnihanKey::HanyuPinyin,
         L"10001.010:y\u012B,\u00E8r", nullptr},
        // Text with a character outside ASCII keeps the blanks behind it.
        {"U+4E06\tkDefinition\tl\xC7\x90 \n", 0x4E06, UnihanKey::Definition, L"l\u01D0 ", nullptr},
        {"U+4E07\tkDefinition\tab\xFF"
         "cd\n",
         0x4E07, UnihanKey::Definition, L"ab", nullptr},
        {"U+4E08\tkDefinition\t\xFF\n", 0x4E08, UnihanKey::Definition, nullptr,
         L"Empty or duplicated Definition Entry"},
        {"U+4E09\tkDefinition\tk=1 (x) [y] *z* a/b n/a 1.5 -2 0x1F U+4E00<kLau\n", 0x4E09,
         UnihanKey::Definition, L"k=1 (x) [y] *z* a/b n/a 1.5 -2 0x1F U+4E00<kLau", nullptr},
        {"U+4E00\tkDefinition\tagain\n", 0x4E00, UnihanKey::Definition, L"one; a, an",
         L"Empty or duplicated Definition Entry: again"},
        {"U+4E01\tkDefinition\t two \n", 0x4E01, UnihanKey::Definition, L"one two",
         L"Empty or duplicated Definition Entry: two"},
        // Keys that keep no values only mark their sets, with a value or without.
        {"U+4E0A\tkCangjie\tMM\n", 0x4E0A, UnihanKey::Cangjie, nullptr, nullptr},
        {"U+4E0B\tkCangjie\n", 0x4E0B, UnihanKey::Cangjie, nullptr, nullptr},
        {"U+4E0C\tkMandarin\t\n", 0x4E0C, UnihanKey::Mandarin, nullptr, nullptr},
        {"U+4E0D\tkIRG_GSource\tG0-3B21\r\n", 0x4E0D, UnihanKey::IRG_GSource, L"G0-3B21", nullptr},
        {"U+4E0E\tkRSUnicode\t1.3", 0x4E0E, UnihanKey::RSUnicode, L"1.3", nullptr},
    };
    std::string text;
    size_t reported = 0;
    CReports reports;
    for (const auto& c : cases) {
        text += c.line;
        if (c.report) {
            reports.modal.AnswerMessageBox(IDRETRY);
            ++reported;
        }
    }
    ASSERT_TRUE(LoadUnihanDatabase(folder.Write(L"Unihan.txt", text).c_str()));
    // The last line counts although no line end closes it.
    EXPECT_EQ(g_UnihanLineCount, static_cast<int>(std::size(cases)));
    ASSERT_EQ(reports.Count(), reported);
    size_t report = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Holds for each row, even 4E08, whose value is empty because it starts with a malformed
        // byte. The key set is marked although no value is filed.
        EXPECT_TRUE(KeyHas(c.key, c.code));
        EXPECT_EQ(Value(c.key, c.code), c.value ? c.value : L"(none)");
        if (c.report) {
            EXPECT_NE(reports.Text(report).find(c.report), std::wstring::npos) << reports.Text(report);
            ++report;
        }
    }
    // Ten lines with other codes or keys aside, the definitions of 4E00 to 4E04, 4E06, 4E07 and
    // 4E09 are filed. The two duplicates and the empty value of 4E08 add nothing.
    EXPECT_EQ(GetUnihanTable(UnihanKey::Definition)->GetCount(), 8);
    EXPECT_EQ(GetUnihanTable(UnihanKey::Cangjie), nullptr);
}

TEST_F(UnihanDatabase, AFailedReloadKeepsTheDataLoadedBefore) {
    ASSERT_TRUE(LoadUnihanDatabase(SamplePath().c_str()));
    // The addresses are kept to show that a failed load leaves the very same objects in place and
    // not equal copies.
    const CSetPtrArray* keySets = g_UnihanKeySets;
    const CSequentialAllocatorFromArena* arena = g_UnihanArena;
    // Looks at the old data and for traces of the new. Code 5000 is not in the sample, so finding
    // it would mean that part of a failed file got through.
    auto unchanged = [&] {
        EXPECT_EQ(g_UnihanKeySets, keySets);
        EXPECT_EQ(g_UnihanArena, arena);
        EXPECT_EQ(Value(UnihanKey::Definition, 0x4E00), L"one; a, an; alone");
        EXPECT_EQ(Value(UnihanKey::Definition, 0x5000), L"(none)");
        EXPECT_TRUE(KeyHas(UnihanKey::Cangjie, 0x4E00));
        EXPECT_FALSE(KeyHas(UnihanKey::Cangjie, 0x5000));
    };

    CReports reports;
    // The answers are used in this order: Abort for the report on the bad line, then OK for the
    // message that the load was given up.
    reports.modal.AnswerMessageBox(IDABORT);
    reports.modal.AnswerMessageBox(IDOK);
    // Two good lines come before the bad one, so new data have already been read when the load
    // stops and must be thrown away.
    std::string aborted = "U+5000\tkDefinition\tnew\nU+5000\tkCangjie\tX\nU+5000\tkFoo\tbar\n";
    EXPECT_FALSE(LoadUnihanDatabase(folder.Write(L"aborted.txt", aborted).c_str()));
    ASSERT_EQ(reports.Count(), 2u) << "the parse report, then the abort";
    unchanged();

    // A file without a single data line fails too, but in silence: the number of reports stays at
    // 2.
    EXPECT_FALSE(LoadUnihanDatabase(folder.Write(L"comments.txt", "# nothing but\n# comments\n").c_str()));
    EXPECT_EQ(reports.Count(), 2u);
    unchanged();

    reports.modal.AnswerMessageBox(IDOK);
    std::string utf16 = "\xFF\xFEU\0+\0"
                        "5\0"
                        "0\0"
                        "0\0"
                        "0\0\t\0k\0";
    EXPECT_FALSE(LoadUnihanDatabase(folder.Write(L"utf16.txt", utf16).c_str()));
    ASSERT_EQ(reports.Count(), 3u);
    // The message has to name both the encoding and the file.
    EXPECT_NE(reports.Text(2).find(L"UTF-16"), std::wstring::npos) << reports.Text(2);
    EXPECT_NE(reports.Text(2).find(L"utf16.txt"), std::wstring::npos);
    unchanged();

    // Values of a million characters, each longer than the window the reader sees the file through:
    // the arena cannot hold them all.
    reports.modal.AnswerMessageBox(IDOK);
    std::string large;
    // The counter is put behind 51 in decimal digits, which gives the codes 5110 to 5126. They all
    // differ, so no duplicate report gets in the way. As two-byte characters the 17 values need
    // 34,000,000 bytes, more than the 32,000,000 that the message names.
    for (int i = 0; i < 17; ++i)
        large += "U+51" + std::to_string(10 + i) + "\tkDefinition\t" + std::string(1000000, 'a') + "\n";
    EXPECT_FALSE(LoadUnihanDatabase(folder.Write(L"large.txt", large).c_str()));
    ASSERT_EQ(reports.Count(), 4u);
    EXPECT_NE(reports.Text(3).find(L"32,000,000 bytes"), std::wstring::npos) << reports.Text(3);
    EXPECT_NE(reports.Text(3).find(L"large.txt"), std::wstring::npos);
    unchanged();

    // A good load replaces the data as a whole and does not merge: one line is enough to make the
    // sample's sets and tables disappear.
    ASSERT_TRUE(LoadUnihanDatabase(folder.Write(L"next.txt", "U+5000\tkCangjie\tX\n").c_str()));
    EXPECT_TRUE(KeyHas(UnihanKey::Cangjie, 0x5000));
    EXPECT_FALSE(KeyHas(UnihanKey::Cangjie, 0x4E00)) << "a good load replaces the sets";
    EXPECT_EQ(Value(UnihanKey::Definition, 0x4E00), L"(none)") << "and the tables";

    // The fixture calls this again when the test ends, so freeing twice in a row has to work.
    FreeUnihanData();
    EXPECT_EQ(g_UnihanKeySets, nullptr);
    EXPECT_EQ(g_UnihanArena, nullptr);
    EXPECT_EQ(GetUnihanTable(UnihanKey::Definition), nullptr);
}

TEST_F(UnihanDatabase, TheDefinitionSearchKeepsTheCallersReference) {
    ASSERT_TRUE(LoadUnihanDatabase(SamplePath().c_str()));
    const int flags = UnihanFindFlag::Definitions;

    // With no set given, the search makes one, but only when something matches. Otherwise the
    // result is null and there is nothing to release.
    CBitSet* found = FindUnihanDefinitionsIntoSet(L"twice", nullptr, flags);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Count(), 1u);
    EXPECT_TRUE(found->Contains(0x4E8C));
    EXPECT_EQ(found->GetReferenceCount(), 1) << "a new set's one reference goes to the caller";
    ReleaseSet(found);

    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"nothing like it", nullptr, flags), nullptr);
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"one", nullptr, 0), nullptr) << "only with the definitions flag";

    CBitSet* mine = new CBitSet();
    // An empty search text finds nothing, and an empty given set gives null as well. The caller
    // must therefore hold on to its own pointer and not replace it with the result.
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"", mine, flags), nullptr);
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"nothing like it", mine, flags), nullptr);
    EXPECT_EQ(mine->GetReferenceCount(), 1) << "an empty given set stays the caller's";
    mine->Add(0x41);
    // Once the set holds something it comes back even without a match, so a result that is not
    // null does not mean that anything was found.
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"nothing like it", mine, flags), mine);
    // Adds 4E00 to the 0041 already there, which makes two. Matches join the set and do not
    // replace its content.
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"ONE", mine, flags), mine);
    EXPECT_EQ(mine->Count(), 2u) << "matched without regard to case";
    EXPECT_TRUE(mine->Contains(0x4E00));
    // No definition has ONE in capitals, so nothing matches here and the set comes back only
    // because it is not empty.
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"ONE", mine, flags | FindFlag::MatchCase), mine);
    // Getting the own set back adds no reference, however many calls were made. One release ends
    // it.
    EXPECT_EQ(mine->GetReferenceCount(), 1);
    ReleaseSet(mine);

    // The tables are gone after this, so the search must cope with missing data.
    FreeUnihanData();
    EXPECT_EQ(FindUnihanDefinitionsIntoSet(L"one", nullptr, flags), nullptr)
        << "without data nothing matches";
}
