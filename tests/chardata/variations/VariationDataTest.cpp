/*
 * Reads StandardizedVariants files and checks the two results of ReadVariationData: a table from
 * compatibility ideographs to their sequences, and program-wide sets of the mapped ideographs and
 * of the base characters. A read replaces the earlier table, but an abort leaves the loaded data
 * in place. Faulty lines raise a box whose queued answer decides whether reading goes on, goes on
 * without further reports, or ends in an exception. One test compares the results for the full
 * Unicode file with a separate, simpler parse.
 */
#include "chardata/variations/VariationData.h"
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include "core/sets/SetSlots.h"
#include "core/files/TextFile.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "tests/support/ReadableReport.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

bool Read(const std::wstring& path) {
    CTextFile file(path.c_str(), false, CP_UTF8);
    return ReadVariationData(file);
}

// Walks the set by asking for the next member after the last one found. A null set gives no
// members, and the check against kLastCodePoint ends the walk before a search could start beyond
// the code space.
std::set<unsigned> Members(const CSet* set) {
    std::set<unsigned> members;
    for (unsigned c = set ? set->FirstMember(0, kLastCodePoint) : kNoCodePoint; c != kNoCodePoint;
         c = c < kLastCodePoint ? set->FirstMember(c + 1, kLastCodePoint) : kNoCodePoint)
        members.insert(c);
    return members;
}

std::set<unsigned> Slot(int slot) {
    return Members(g_SetSlots.GetAt(slot));
}

// The lines cover a sequence without an ideograph, one with a mapping, a unified ideograph that is
// passed over, a sequence that is commented out, and a last line without a trailing comment. Their
// number matters: another test adds bad lines after these seven.
const char kSmallFile[] = "# StandardizedVariants-test.txt\n"
                          "\n"
                          "0030 FE00; short diagonal stroke form; # DIGIT ZERO\n"
                          "349E FE00; CJK COMPATIBILITY IDEOGRAPH-2F80C; # CJK\n"
                          "4E00 FE00; a unified ideograph without a compatibility one;\n"
                          "#2278 FE00; with vertical stroke; # commented out\n"
                          "1820 180B; second form; isolate\n";

} // namespace

TEST(VariationData, FilesSequencesUnderTheCompatibilityIdeographsTheyStandFor) {
    CTempFolder folder;
    ASSERT_TRUE(Read(folder.Write(L"StandardizedVariants.txt", kSmallFile)));
    EXPECT_STREQ(FindStandardizedVariation(0x2F80C), L"349E FE00");
    EXPECT_EQ(FindStandardizedVariation(0x4E00), nullptr);
    EXPECT_EQ(Slot(SetSlot::StandardizedVariants), (std::set<unsigned>{0x2F80C}));
    // 0x30 and 0x1820 count as bases although they map nothing, while 0x4E00 does not. The
    // commented-out 0x2278 is absent too.
    EXPECT_EQ(Slot(SetSlot::VariationBases), (std::set<unsigned>{0x30, 0x349E, 0x1820}))
        << "a unified ideograph without a compatibility ideograph adds nothing";
}

TEST(VariationData, ADuplicateIsReportedAndAnAbortKeepsTheLoadedData) {
    CTempFolder folder;
    ASSERT_TRUE(Read(folder.Write(L"first.txt", kSmallFile)));
    // Two different sequences claim the same ideograph, 2F8E7. The clash lies in the ideograph,
    // not in the base they share.
    const std::string duplicate = "3B9D FE00; CJK COMPATIBILITY IDEOGRAPH-2F8E7;\n"
                                  "3B9D FE01; CJK COMPATIBILITY IDEOGRAPH-2F8E7;\n";

    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    ASSERT_TRUE(Read(folder.Write(L"retry.txt", duplicate)));
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    EXPECT_NE(modal.Last(CScriptedModal::Kind::MessageBox).text.find(L"Duplicate Variation Sequence"),
              std::wstring::npos);
    EXPECT_STREQ(FindStandardizedVariation(0x2F8E7), L"3B9D FE00") << "the first line stays";
    EXPECT_EQ(FindStandardizedVariation(0x2F80C), nullptr) << "a load replaces the whole table";

    ASSERT_TRUE(Read(folder.Write(L"first.txt", kSmallFile)));
    // The pointer is kept to show that an abort leaves the very same set object in the slot, not a
    // rebuilt one with equal members.
    const CSet* slot14 = g_SetSlots.GetAt(SetSlot::StandardizedVariants);
    modal.AnswerMessageBox(IDABORT);
    EXPECT_THROW(Read(folder.Write(L"abort.txt", duplicate)), CUserAbortException);
    EXPECT_EQ(g_SetSlots.GetAt(SetSlot::StandardizedVariants), slot14);
    EXPECT_STREQ(FindStandardizedVariation(0x2F80C), L"349E FE00");
    EXPECT_EQ(FindStandardizedVariation(0x2F8E7), nullptr);
}

TEST(VariationData, TheUnicodeFileLoadsWithoutAReport) {
    // The expected values are gathered straight from the file's fields, without the reader under
    // test, so the two can disagree.
    std::map<unsigned, std::wstring> sequences;
    std::set<unsigned> bases;
    ForEachLine(L"StandardizedVariants.txt", [&](const std::wstring& line) {
        std::vector<std::wstring> fields = DataFields(line);
        if (fields.size() < 2)
            return;
        bases.insert(HexValue(fields[0]));
        const std::wstring prefix = L"CJK COMPATIBILITY IDEOGRAPH-";
        if (fields[1].compare(0, prefix.size(), prefix) == 0)
            sequences[HexValue(fields[1].substr(prefix.size()))] = fields[0];
    });
    // Guards against an empty or misread file, with which the comparisons below would pass without
    // proving anything.
    ASSERT_GT(sequences.size(), 1000u);

    CScriptedModal modal;
    ASSERT_TRUE(Read(UnicodeDataPath(L"StandardizedVariants.txt")));
    EXPECT_EQ(modal.Calls().size(), 0u);
    std::set<unsigned> mapped;
    for (const auto& [code, sequence] : sequences) {
        mapped.insert(code);
        const wchar_t* filed = FindStandardizedVariation(code);
        // A missing entry is turned into text first, since a std::wstring cannot be built from a
        // null pointer and the mismatch should print clearly.
        EXPECT_EQ(filed ? std::wstring(filed) : L"(none)", sequence) << HexCode(code);
    }
    EXPECT_EQ(Slot(SetSlot::StandardizedVariants), mapped);
    EXPECT_EQ(Slot(SetSlot::VariationBases), bases);
}

TEST(VariationData, ALineWithoutACodeIsReportedAndPassedOver) {
    CTempFolder folder;
    const std::string lines = std::string(kSmallFile) + "ZZZZ FE00; not a code;\n" +
                              "110000 FE00; beyond the code space;\n" + "1821 180B; second form;\n";
    std::wstring path = folder.Write(L"bad.txt", lines);
    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDRETRY);
    ASSERT_TRUE(Read(path));
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
    EXPECT_NE(modal.Calls()[0].text.find(L"bad.txt(8):\n\nCharacter code expected: ZZZZ FE00"),
              std::wstring::npos);
    EXPECT_NE(modal.Calls()[1].text.find(L"bad.txt(9):\n\nCharacter code expected: 110000 FE00"),
              std::wstring::npos);
    const std::set<unsigned> bases = {0x30, 0x349E, 0x1820, 0x1821};
    EXPECT_EQ(Slot(SetSlot::VariationBases), bases) << "the other lines are read as before";

    // Only one answer is queued for two bad lines: the total rises from 2 to 3, not to 4.
    modal.AnswerMessageBox(IDIGNORE);
    ASSERT_TRUE(Read(path));
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 3u) << "Ignore mutes the second report";
    EXPECT_EQ(Slot(SetSlot::VariationBases), bases);

    // Loading the small file first removes 0x1821 from the bases, so its absence after the abort
    // shows that nothing from the aborted read got through.
    ASSERT_TRUE(Read(folder.Write(L"first.txt", kSmallFile)));
    modal.AnswerMessageBox(IDABORT);
    EXPECT_THROW(Read(path), CUserAbortException);
    EXPECT_EQ(Slot(SetSlot::VariationBases), (std::set<unsigned>{0x30, 0x349E, 0x1820}))
        << "an aborted read keeps what was loaded";
}

TEST(VariationData, BoxesCanBeReadWhateverTheLine) {
    CTempFolder folder;
    const std::string longText(300000, 'Q');
    // The long text stands in turn for the whole line, for what follows a bad code, for the
    // description of a duplicate, and for what follows a surrogate pair placed after 39 letters,
    // where an excerpt could split it.
    const std::string lines[] = {longText, "ZZZZ " + longText + "; x;",
                                 "3B9D FE00; CJK COMPATIBILITY IDEOGRAPH-2F8E7;\n3B9D FE01; " + longText +
                                     "-2F8E7;",
                                 std::string(39, 'Q') + "\xF0\x9F\x98\x80" + longText + " FE00; x;"};
    CScriptedModal modal;
    for (const std::string& line : lines) {
        modal.AnswerMessageBox(IDRETRY);
        ASSERT_TRUE(Read(folder.Write(L"long.txt", "\xEF\xBB\xBF# head\n" + line + "\n")));
    }
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 4u);
    for (const CScriptedModal::Call& call : modal.Calls())
        EXPECT_TRUE(IsReadableReport(call.text));
    EXPECT_EQ(ReportedLine(modal.Calls()[2].text), 3) << "the duplicate";
}
