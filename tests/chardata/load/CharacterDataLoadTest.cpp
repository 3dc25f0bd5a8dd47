/*
 * Loads character data into the program-wide set slots and property table, then reads the results
 * back to compare them with known characters. The fixture points a project state at real data
 * files and empties the globals; a test then changes slot paths or writes small files, runs the
 * project load or a single loader, and looks at g_SetSlots and g_PropertyTable. Since those
 * globals outlive a test, the emptying has to come before any load. Several tests also check which
 * paths the project still holds afterwards.
 */
#include "chardata/load/CharacterDataLoad.h"
#include "chardata/properties/PropertiesTable.h"
#include "chardata/load/PropertyLoaders.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "tests/chardata/ProjectFixture.h"
#include "tests/chardata/UnicodeDataFiles.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using Slot = ProjectFileSlot;

// A project whose data files are the Unicode 15.0 ones; the program-wide sets and properties are
// empty before and after each test.
class CharacterDataLoad : public ProjectTest {
protected:
    // The globals are emptied here too, not just in the destructor, because tests outside this
    // fixture may have filled them.
    CharacterDataLoad() : state(nullptr) {
        g_DiscardOnExit = true;
        Empty();
        state.SetSlotPath(Slot::UnicodeDataFile, UnicodeDataPath(L"UnicodeData.txt").c_str());
        state.SetSlotPath(Slot::CorePropertiesFile, UnicodeDataPath(L"DerivedCoreProperties.txt").c_str());
        state.SetSlotPath(Slot::DerivedAgeFile, UnicodeDataPath(L"DerivedAge.txt").c_str());
        // With both lists cleared, a load derives the combining marks unless a test names a list
        // itself.
        for (int slot : {Slot::CombiningList, Slot::CombiningRTLList})
            state.ClearSlotPath(slot);
    }
    ~CharacterDataLoad() override { Empty(); }

    // A set left in a slot would break the null checks below, or let a test pass although its load
    // stored nothing.
    static void Empty() {
        g_PropertyTable.ReleaseAll();
        for (int slot = 0; slot < SetSlot::Count; ++slot)
            StoreInSetSlot(nullptr, slot);
    }
    // Null for an empty slot, so a test dereferences the result only where a load must have filled
    // the slot.
    static const CBitSet* SetAt(int slot) { return g_SetSlots.GetAt(slot); }
    // Property ids start at PropertyId::Base while the table counts from zero, so the base is
    // subtracted here and in the direct GetAt calls.
    static std::wstring ValueAt(int propertyId, unsigned c) {
        return GetPropertyValueText(propertyId - PropertyId::Base, c, false).Chars();
    }

    CProjState state;
};

} // namespace

// The order of a project load: UnicodeData with the core and age properties, then the combining
// marks, derived from the General Category when the project names no list of them.
TEST_F(CharacterDataLoad, AProjectLoadFillsTheSlotsAndPropertiesFromTheUnicodeData) {
    LoadProjectCharacterData(false);
    // Each row pairs a code inside the set with one outside it. U+0300 and U+0903 swap roles in
    // the first two rows, so exchanged slots would fail. The combining marks have two rows: U+0300
    // must come in as a nonspacing mark and U+20DD as an enclosing one, while U+0340 and U+034F
    // stay out although both are nonspacing marks.
    const struct {
        int slot;
        unsigned member, other;
    } sets[] = {
        {SetSlot::NonspacingMarks, 0x0300, 0x0903}, {SetSlot::SpacingMarks, 0x0903, 0x0300},
        {SetSlot::EnclosingMarks, 0x20DD, 0x0300},  {SetSlot::CanonicalDecomposable, 0x00C0, 0x0041},
        {SetSlot::BidiMirrored, 0x0028, 0x0041},    {SetSlot::DefaultIgnorable, 0x00AD, 0x0041},
        {SetSlot::CombiningMarks, 0x0300, 0x0340},  {SetSlot::CombiningMarks, 0x20DD, 0x034F},
    };
    for (const auto& c : sets) {
        // A missing set ends the test here, before the next lines would dereference null.
        ASSERT_NE(SetAt(c.slot), nullptr) << c.slot;
        EXPECT_TRUE(SetAt(c.slot)->Contains(c.member)) << c.slot << " " << HexCode(c.member);
        EXPECT_FALSE(SetAt(c.slot)->Contains(c.other)) << c.slot << " " << HexCode(c.other);
    }
    // Right-to-left marks are not derived: without a list their slot stays null.
    EXPECT_EQ(SetAt(SetSlot::CombiningRtl), nullptr);
    EXPECT_EQ(ValueAt(PropertyId::GeneralCategory, 0x41), L"Lu");
    EXPECT_EQ(ValueAt(PropertyId::CombiningClass, 0x0301), L"230");
    EXPECT_EQ(ValueAt(PropertyId::BidiClass, 0x05D0), L"R");
    EXPECT_EQ(ValueAt(PropertyId::DecompositionType, 0x00BD), L"<fraction>");
    EXPECT_EQ(ValueAt(PropertyId::Age, 0x1F600), L"6.1");
    EXPECT_EQ(g_PropertyTable.GetAt(PropertyId::MarkLayout - PropertyId::Base), nullptr);
    // Deriving the marks must not write a path into the project.
    EXPECT_EQ(state.GetSlotPath(Slot::CombiningList), std::wstring());
}

// A combining-mark list whose comments are ';' comments is a plain set; '#' comments make it a
// property file of mark layouts too.
TEST_F(CharacterDataLoad, ACombiningMarkListGivesLayoutsWhenItsCommentsAreHashComments) {
    // Both files hold these same lines, so the comment sign alone decides whether layouts are
    // read.
    const std::string lines = "0300..036F\t; CENTER\n0483\t; RIGHTOVERHANG\n";
    std::wstring plain = File(L"Plain.cmb", "; combining marks\n" + lines);
    std::wstring layouts = File(L"Layouts.cmb", "# combining marks and their layouts\n" + lines);
    // The plain list has to be loaded first: once the other one has stored the mark layouts, the
    // null check below could not hold.
    ASSERT_TRUE(LoadCombiningList(plain.c_str()));
    EXPECT_TRUE(SetAt(SetSlot::CombiningMarks)->Contains(0x0483));
    EXPECT_EQ(g_PropertyTable.GetAt(PropertyId::MarkLayout - PropertyId::Base), nullptr);
    ASSERT_TRUE(LoadCombiningList(layouts.c_str()));
    EXPECT_TRUE(SetAt(SetSlot::CombiningMarks)->Contains(0x0300));
    EXPECT_EQ(ValueAt(PropertyId::MarkLayout, 0x0301), L"CENTER");
    EXPECT_EQ(ValueAt(PropertyId::MarkLayout, 0x0483), L"RIGHTOVERHANG");

    state.SetSlotPath(Slot::CombiningList, layouts.c_str());
    state.SetSlotPath(Slot::CombiningRTLList, File(L"Marks.rtl", "05B0..05BD\n").c_str());
    LoadProjectCharacterData(false);
    // U+20DD is an enclosing mark that derivation would add, but the list names just 0300..036F
    // and 0483.
    EXPECT_FALSE(SetAt(SetSlot::CombiningMarks)->Contains(0x20DD)) << "the list, not the derived set";
    EXPECT_TRUE(SetAt(SetSlot::CombiningRtl)->Contains(0x05B5));
}

// A list that is missing today keeps its place in the project; the marks are derived meanwhile.
TEST_F(CharacterDataLoad, MissingCombiningListsKeepTheirPaths) {
    const std::wstring marks = File(L"Marks.txt", "0300..036F\n");
    const std::wstring rightToLeft = File(L"Marks.rtl", "05B0..05BD\n");
    state.SetSlotPath(Slot::CombiningList, marks.c_str());
    state.SetSlotPath(Slot::CombiningRTLList, rightToLeft.c_str());
    // The files are deleted after their paths are stored and before the load, so the project names
    // files that are no longer there.
    ASSERT_TRUE(DeleteFileW(marks.c_str()) && DeleteFileW(rightToLeft.c_str()));
    LoadProjectCharacterData(false);
    // The missing list covered only 0300..036F, so U+20DD can have come from derivation alone.
    EXPECT_TRUE(SetAt(SetSlot::CombiningMarks)->Contains(0x20DD)) << "derived";
    EXPECT_EQ(SetAt(SetSlot::CombiningRtl), nullptr);
    EXPECT_EQ(state.GetSlotPath(Slot::CombiningList), marks);
    EXPECT_EQ(state.GetSlotPath(Slot::CombiningRTLList), rightToLeft);
}

TEST_F(CharacterDataLoad, WithoutTheSetsOfTheMarksNoCombiningMarksAreDerived) {
    // Derivation works from mark sets already in the slots. The fixture has emptied them, so it
    // reports false and stores nothing.
    EXPECT_FALSE(DeriveCombiningMarkSet());
    EXPECT_EQ(SetAt(SetSlot::CombiningMarks), nullptr);
    state.ClearSlotPath(Slot::UnicodeDataFile);
    // Without a path for UnicodeData the load may ask for the file; FALSE is what the Windows file
    // dialog returns when the user cancels.
    modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    LoadProjectCharacterData(false);
    EXPECT_EQ(SetAt(SetSlot::CombiningMarks), nullptr);
}

// The properties that information boxes and highlights read are loaded when first asked for.
TEST_F(CharacterDataLoad, PropertyFilesAreLoadedOnceWhenAskedFor) {
    const std::pair<int, const wchar_t*> files[] = {
        {Slot::IndicSyllabicCategoryFile, L"IndicSyllabicCategory.txt"},
        {Slot::IndicPositionalCategoryFile, L"IndicPositionalCategory.txt"},
        {Slot::VerticalOrientationFile, L"VerticalOrientation.txt"},
        {Slot::JoiningGroupFile, L"extracted\\DerivedJoiningGroup.txt"},
        {Slot::JoiningTypeFile, L"extracted\\DerivedJoiningType.txt"},
    };
    for (auto [slot, file] : files)
        state.SetSlotPath(slot, UnicodeDataPath(file).c_str());
    // The character database packages leave the math classes out.
    state.SetSlotPath(Slot::MathClassFile, File(L"MathClass.txt", "# math classes\n002B;V\n").c_str());
    EXPECT_TRUE(LoadPropertyFiles());
    // Walking the program's own table means that a row added there is checked here as well.
    for (const PropertyFileSlot& row : g_PropertyFileSlots)
        EXPECT_NE(g_PropertyTable.GetAt(row.propertyId - PropertyId::Base), nullptr) << row.propertyId;
    EXPECT_EQ(ValueAt(PropertyId::IndicSyllabicCategory, 0x0915), L"Consonant");
    EXPECT_EQ(ValueAt(PropertyId::VerticalOrientation, 0x4E00), L"U");
    EXPECT_EQ(ValueAt(PropertyId::JoiningType, 0x0628), L"D");
    EXPECT_EQ(ValueAt(PropertyId::MathClass, 0x002B), L"V");
    // The result tells whether this call loaded something, so a second call answers false.
    EXPECT_FALSE(LoadPropertyFiles()) << "every property is there";
}
