/*
 * Checks when the variation data are read from the file named in the project's slot and when an
 * earlier attempt is relied on instead. EnsureVariationDataLoaded remembers the file it tried,
 * whether that worked or not, and tries again once the slot names another. Its result tells
 * whether mappings are available, not whether a file was read.
 */
#include "chardata/variations/VariationData.h"
#include "chardata/variations/VariationDataLoader.h"
#include "core/sets/BitSet.h"
#include "core/sets/SetSlots.h"
#include "tests/chardata/ProjectFixture.h"

namespace {

using Slot = ProjectFileSlot;

const char kNoCompatibility[] =
    "# StandardizedVariants\n0030 FE00; short diagonal stroke form; # DIGIT ZERO\n";
const char kWithCompatibility[] =
    "# StandardizedVariants\n0030 FE00; short diagonal stroke form; # DIGIT ZERO\n"
    "349E FE00; CJK COMPATIBILITY IDEOGRAPH-2F80C;\n";

// A project whose data folder is ucd\; the program-wide slots start empty.
class VariationDataLoaderTest : public ProjectTest {
protected:
    VariationDataLoaderTest() : state(nullptr) {
        state.SetSlotPath(Slot::UnicodeDataFile, File(L"ucd\\UnicodeData.txt", kUnicodeDataLine).c_str());
        g_DiscardOnExit = true;
        StoreInSetSlot(nullptr, SetSlot::StandardizedVariants);
    }

    CProjState state;
};

} // namespace

TEST_F(VariationDataLoaderTest, EnsureReadsTheProjectsFileOnceEvenWhenItMapsNoIdeograph) {
    std::wstring file = File(L"ucd\\StandardizedVariants.txt", kNoCompatibility);
    state.SetSlotPath(Slot::StdVariationSequFile, L"StandardizedVariants.txt");
    // False here does not mean failure: the file holds only a digit's sequence and so maps no
    // ideograph. The base 0x30 in the set below proves that it was read.
    EXPECT_FALSE(EnsureVariationDataLoaded());
    EXPECT_EQ(state.GetSlotPath(Slot::StdVariationSequFile), file) << "the file was found and read";
    EXPECT_TRUE(g_SetSlots.ContainsAt(SetSlot::VariationBases, 0x30));

    // The same path now holds a mapping, so reading it again would turn the result to true.
    File(L"ucd\\StandardizedVariants.txt", kWithCompatibility);
    EXPECT_FALSE(EnsureVariationDataLoaded()) << "the file that was read is not read again";

    state.SetSlotPath(Slot::StdVariationSequFile, File(L"other\\Variants.txt", kWithCompatibility).c_str());
    EXPECT_TRUE(EnsureVariationDataLoaded()) << "another file is";
    EXPECT_STREQ(FindStandardizedVariation(0x2F80C), L"349E FE00");
    EXPECT_EQ(modal.Calls().size(), 0u);
}

TEST_F(VariationDataLoaderTest, AFileThatCannotBeLoadedIsNotTriedAgain) {
    state.ClearSlotPath(Slot::StdVariationSequFile);
    EXPECT_FALSE(LoadVariationData()) << "an empty slot";
    state.SetSlotPath(Slot::StdVariationSequFile, L"Missing.txt");
    // One refusal is queued for two calls. The count at the end shows that the second call did not
    // open the dialog again.
    modal.AnswerFileDialog([](OPENFILENAMEW*) { return FALSE; });
    EXPECT_FALSE(EnsureVariationDataLoaded());
    EXPECT_STREQ(state.GetSlotPath(Slot::StdVariationSequFile), L"Missing.txt") << "the user's path stays";
    EXPECT_FALSE(EnsureVariationDataLoaded());
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::OpenFile), 1u);
}
