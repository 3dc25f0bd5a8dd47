/*
 * Checks which slots accept a given file, judging by its content or, for a font, by its name
 * alone. Each file is offered to all slots and the exact set of acceptances is compared, so a
 * wrong acceptance fails as surely as a missed one. The sets defined first describe groups of
 * slots whose files look alike and cannot be told apart. Further tests cover the limit on lines
 * read, arguments outside the valid range and the message shown for a file of the wrong kind.
 */
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/SlotFileKind.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using Slot = ProjectFileSlot;
using Slots = std::set<int>;

// Union of two sets; a slot in both counts once. The left side is taken by value, so the shared
// constants stay unchanged.
Slots operator+(Slots a, const Slots& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Has to come before the sets built from it, since constants in one file are initialised in the
// order they are written.
const Slots kHighlights = {Slot::HighlightList, Slot::HighlightList2, Slot::HighlightList3,
                           Slot::HighlightList4};
// Slots that accept lines holding just a code or a range, such as "0591..05BD".
const Slots kCodeLists =
    Slots{Slot::CombiningList, Slot::CombiningRTLList, Slot::CompositionExclusionFile} + kHighlights;
// Slots that accept a file of nothing but comments and blank lines, because a list without entries
// is still a valid list.
const Slots kCommentsOnly =
    Slots{Slot::CombiningList, Slot::CombiningRTLList, Slot::NamedSequencesProvFile} + kHighlights;
// These three share the "name=value" form, so a file of one is accepted for the others too.
const Slots kSettings = {Slot::ConfigurationFile, Slot::ProjectFile, Slot::FontTable};
const Slots kAliases = {Slot::PropertyAliasFile, Slot::PropertyValueAliasFile};

// The slots that take files of "code ; value" lines: all but those whose files have a form of
// their own.
Slots PropertySlots() {
    // Lists the exceptions, so a slot added to the table counts as a property slot until it is
    // named here. With 12 of 43 slots excepted, 31 remain, among them the combining, highlight and
    // alias slots.
    const Slots ownForm = {Slot::NameList,           Slot::FontList,
                           Slot::ConfigurationFile,  Slot::UnicodeDataFile,
                           Slot::ProjectFile,        Slot::FontTable,
                           Slot::NamedSequencesFile, Slot::NamedSequencesProvFile,
                           Slot::NameAliasesFile,    Slot::UnihanDatabaseFile,
                           Slot::CJKFontList,        Slot::StdVariationSequFile};
    Slots slots;
    for (int slot = 0; slot < Slot::Count; ++slot)
        if (!ownForm.count(slot))
            slots.insert(slot);
    return slots;
}

// Asks every slot, so that comparing the result also proves the refusals.
Slots AcceptingSlots(const std::wstring& path) {
    Slots slots;
    for (int slot = 0; slot < Slot::Count; ++slot)
        if (FileMatchesSlotKind(path.c_str(), slot))
            slots.insert(slot);
    return slots;
}

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

} // namespace

// One row per slot with its default file: the file the Unicode data package ships, or a
// hand-made one for the files it does not; then rows for the forms the kinds are told by.
TEST(SlotFileKind, EachDefaultFileIsRecognisedForItsOwnSlotAndTheKindsStayApart) {
    const Slots property = PropertySlots();
    // A row names a shipped data file or gives its own content; with neither, it stands for a font
    // file that does not exist. The accepted set is exact: "0041..005A" on its own suits 7 slots,
    // while a code followed by a semicolon and a value suits the 31 property slots. In the closing
    // rows, "$$" may head a font list but an unknown "$" name may not, and a file that mixes ";"
    // and "#" comments is refused by all slots.
    const struct {
        int slot; // -1: a row of its own, not a slot's default file
        const wchar_t* dataFile;
        const char* content;
        Slots accepted;
    } rows[] = {
        {Slot::NameList, L"NamesList.txt", nullptr, {Slot::NameList}},
        {Slot::FontList, nullptr, "Arial, 22\r\n", {Slot::FontList}},
        {Slot::ConfigurationFile, nullptr, "Margin_Top=0x5a0\r\n", kSettings},
        {Slot::CombiningList, nullptr, "# layouts\r\n0300..0314;CENTER\r\n", property},
        {Slot::CombiningRTLList, nullptr, "0591..05BD\r\n", kCodeLists},
        {Slot::HighlightList, nullptr, "0041..005A\r\n0061\r\n", kCodeLists},
        {Slot::UnicodeDataFile, L"UnicodeData.txt", nullptr, Slots{Slot::UnicodeDataFile} + kHighlights},
        {Slot::PropListFile, L"PropList.txt", nullptr, property},
        {Slot::EAWFile, L"EastAsianWidth.txt", nullptr, property},
        {Slot::LineBreakingFile, L"LineBreak.txt", nullptr, property},
        {Slot::ProjectFile, nullptr, "Version=0xf10\r\nNameList=NamesList.lst\r\n", kSettings},
        {Slot::FontTable, nullptr, "FontCount=0x3\r\n", kSettings},
        {Slot::CorePropertiesFile, L"DerivedCoreProperties.txt", nullptr, property},
        {Slot::ExtendedPropertiesFile, L"PropList.txt", nullptr, property},
        // Its header mentions the Unihan database.
        {Slot::NumericTypeFile, L"extracted\\DerivedNumericType.txt", nullptr,
         property + Slots{Slot::UnihanDatabaseFile}},
        {Slot::NormalizationPropertiesFile, L"DerivedNormalizationProps.txt", nullptr, property},
        {Slot::JoiningTypeFile, L"extracted\\DerivedJoiningType.txt", nullptr, property},
        {Slot::JoiningGroupFile, L"extracted\\DerivedJoiningGroup.txt", nullptr, property},
        {Slot::ScriptNamesFile, L"Scripts.txt", nullptr, property},
        {Slot::PropertyAliasFile, L"PropertyAliases.txt", nullptr,
         kAliases + Slots{Slot::UnihanDatabaseFile}},
        {Slot::PropertyValueAliasFile, L"PropertyValueAliases.txt", nullptr, kAliases},
        {Slot::HangulSyllableTypeFile, L"HangulSyllableType.txt", nullptr, property},
        {Slot::DerivedAgeFile, L"DerivedAge.txt", nullptr, property},
        {Slot::CompositionExclusionFile, L"CompositionExclusions.txt", nullptr, kCodeLists},
        {Slot::NamedSequencesFile,
         L"NamedSequences.txt",
         nullptr,
         {Slot::NamedSequencesFile, Slot::NamedSequencesProvFile}},
        {Slot::HighlightList2, nullptr, "; nothing yet\r\n\r\n# nor here\r\n", kCommentsOnly},
        // Unicode 15.0 has no provisional named sequences: the file is all comments.
        {Slot::NamedSequencesProvFile, L"NamedSequencesProv.txt", nullptr, kCommentsOnly},
        {Slot::GraphemeBreakPropertyFile, L"auxiliary\\GraphemeBreakProperty.txt", nullptr, property},
        {Slot::WordBreakPropertyFile, L"auxiliary\\WordBreakProperty.txt", nullptr, property},
        {Slot::SentenceBreakPropertyFile, L"auxiliary\\SentenceBreakProperty.txt", nullptr, property},
        {Slot::NameAliasesFile, L"NameAliases.txt", nullptr, Slots{Slot::NameAliasesFile} + kHighlights},
        {Slot::BidiClassFile, L"extracted\\DerivedBidiClass.txt", nullptr, property},
        {Slot::UnihanDatabaseFile, nullptr, "U+3400\tkRSUnicode\t1.3\r\n", {Slot::UnihanDatabaseFile}},
        {Slot::CJKFontList, nullptr, "$G-SOURCE\r\nSimSun, 22\r\n", {Slot::CJKFontList}},
        {Slot::IndicMatrCategoryFile, nullptr, "# IndicMatraCategory\r\n0903 ; Right # Mc\r\n", property},
        {Slot::IndicSyllabicCategoryFile, L"IndicSyllabicCategory.txt", nullptr, property},
        {Slot::MathClassFile, nullptr, "# MathClass\r\n0021;N\r\n", property},
        {Slot::HighlightList3, nullptr, "0041\r\n", kCodeLists},
        {Slot::HighlightList4, nullptr, "1F600..1F64F\r\n", kCodeLists},
        {Slot::StdVariationSequFile, L"StandardizedVariants.txt", nullptr,
         Slots{Slot::StdVariationSequFile} + kHighlights},
        {Slot::IndicPositionalCategoryFile, L"IndicPositionalCategory.txt", nullptr, property},
        {Slot::VerticalOrientationFile, L"VerticalOrientation.txt", nullptr, property},
        {Slot::EmojiDataFile, L"emoji\\emoji-data.txt", nullptr, property},
        {-1, nullptr, "$$\r\nArial, 22\r\n", {Slot::FontList}},
        {-1, nullptr, "$NOSECTION\r\nArial, 22\r\n", {}},
        {-1, nullptr, "; semicolon\r\n# hash\r\n0041\r\n", {}},
        {-1, nullptr, nullptr, {Slot::FontList, Slot::CJKFontList}}, // x.ttf, not there at all
    };
    CTempFolder temp;
    Slots covered;
    // Gives each written file a name of its own; rows with a shipped file do not use up a number.
    int serial = 0;
    for (const auto& row : rows) {
        std::wstring path;
        if (row.dataFile)
            path = UnicodeDataPath(row.dataFile);
        else if (row.content)
            path = temp.Write(L"row" + std::to_wstring(++serial) + L".txt", row.content);
        else
            path = temp.Path(L"x.ttf");
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(AcceptingSlots(path), row.accepted);
        // Rows with -1 are left out, so they cannot hide a slot that has no row.
        if (row.slot >= 0)
            covered.insert(row.slot);
    }
    // Fails when a slot is added to the table without a row for its default file.
    EXPECT_EQ(covered.size(), static_cast<size_t>(Slot::Count));
}

// Only the first 1000 lines may decide; with more, the file is not of any kind.
TEST(SlotFileKind, ADecisionAfterTheThousandthLineIsNotReached) {
    CTempFolder temp;
    // The deciding line is number 1000, the last one that counts.
    std::wstring inTime = temp.Write(L"in-time.txt", Repeat("undecided\r\n", 999) + "0041\r\n");
    // Here the deciding line is number 1002.
    std::wstring tooLate = temp.Write(L"too-late.txt", Repeat("undecided\r\n", 1001) + "0041\r\n");
    // A short file of comments is accepted by several slots, but one that runs past the limit is
    // accepted by none.
    std::wstring comments = temp.Write(L"comments.txt", Repeat("# comment\r\n", 1001));
    EXPECT_TRUE(FileMatchesSlotKind(inTime.c_str(), Slot::HighlightList));
    EXPECT_EQ(AcceptingSlots(tooLate), Slots{});
    EXPECT_EQ(AcceptingSlots(comments), Slots{});
}

TEST(SlotFileKind, AnEmptyPathOrASlotOutsideTheTableNeverMatches) {
    // A real name list, so the refusals further down can only come from the slot number.
    std::wstring names = UnicodeDataPath(L"NamesList.txt");
    EXPECT_FALSE(FileMatchesSlotKind(L"", Slot::NameList));
    EXPECT_FALSE(FileMatchesSlotKind(nullptr, Slot::NameList));
    // Count is the first number past the table and -1 the last before it, so both edges are
    // tested.
    EXPECT_FALSE(FileMatchesSlotKind(names.c_str(), Slot::Count));
    EXPECT_FALSE(FileMatchesSlotKind(names.c_str(), -1));
}

TEST(SlotFileKind, TheWrongKindIsReportedWithTheSlotsLabelOrUnknownBeyondTheTable) {
    CScriptedModal modal;
    // Two answers, since each of the two reports opens one box.
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    ReportWrongFileKind(Slot::NameAliasesFile, L"C:\\data\\Blocks.txt");
    // Copied, because the second report adds another call and this one must still hold the first.
    // The later one can be a reference, as nothing is reported after it.
    const CScriptedModal::Call first = modal.Last(CScriptedModal::Kind::MessageBox);
    ReportWrongFileKind(Slot::Count, L"C:\\data\\Blocks.txt");
    const CScriptedModal::Call& second = modal.Last(CScriptedModal::Kind::MessageBox);
    // The last line is the label of the slot that refused the file, followed by a colon. A slot
    // outside the table has no label, so the second message ends with a general text instead.
    EXPECT_EQ(first.text,
              L"The file is not of the expected file type\r\n C:\\data\\Blocks.txt\r\n\r\nName Aliases:");
    EXPECT_EQ(
        second.text,
        L"The file is not of the expected file type\r\n C:\\data\\Blocks.txt\r\n\r\nUnknown file format");
    EXPECT_TRUE(first.flags & MB_ICONEXCLAMATION);
}
