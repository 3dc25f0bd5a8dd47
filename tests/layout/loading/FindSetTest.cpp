/*
 * Searches a small names list and three Unihan definitions with BuildFindSetFrom and compares the
 * code points found. The fixture loads both sources anew for each test, and Find starts at the
 * first item of the list. The resulting bit set is turned into runs of consecutive codes, so that
 * an expectation can be written as a few pairs; CReleaseReference holds each returned set.
 */
#include "chardata/names/FindNames.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "core/base/Except.h"
#include "core/sets/ReleaseReference.h"
#include "fonts/model/CombinedFont.h"
#include "layout/loading/FindSet.h"
#include "tests/layout/ChartFonts.h"
#include "tests/layout/NamesListText.h"
#include "tests/layout/LoadedUnihan.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

struct Range {
    unsigned first, last;
};

// Looks by turns for the next member and the next gap. With 0x30 and 0x31 in the set, the run
// starts at 0x30, the gap is found at 0x32, and the pair is {0x30, 0x31}. A null set gives no
// runs.
std::vector<Range> Ranges(const CBitSet* set) {
    std::vector<Range> ranges;
    for (unsigned c = set ? set->FirstMember(0, kLastCodePoint) : kNoCodePoint; c != kNoCodePoint;) {
        unsigned end = set->FirstNonMember(c, kLastCodePoint);
        // No gap up to the end means that the run includes the last code point.
        unsigned last = end == kNoCodePoint ? kLastCodePoint : end - 1;
        ranges.push_back({c, last});
        // Nothing follows the last code point, so the search must not start again one past it.
        c = last < kLastCodePoint ? set->FirstMember(last + 1, kLastCodePoint) : kNoCodePoint;
    }
    return ranges;
}

// Lies in the namespace of Range, where the comparison of two vectors finds it by
// argument-dependent lookup.
bool operator==(const Range& a, const Range& b) {
    return a.first == b.first && a.last == b.last;
}

class FindSetTest : public ::testing::Test {
protected:
    FindSetTest()
        : unihan("U+4E00\tkDefinition\tone; a, an; alone\n"
                 "U+4E8C\tkDefinition\ttwo; twice\n"
                 "U+4E09\tkDefinition\tthree\n") {
        // Reading the list needs the folder, which is a member and so already exists when this
        // body runs.
        LoadNamesListText(
            list, folder,
            "@@\t0000\tBasic Latin\t007F\n0030\tDIGIT ZERO\n0031\tDIGIT ONE\n0041\tLATIN CAPITAL "
            "LETTER A\n@@\t4E00\tCJK Unified Ideographs\t9FFF\n");
    }

    CBitSet* Find(int flags, const wchar_t* pattern) {
        return BuildFindSetFrom(list->First(), flags, pattern);
    }

    CChartFonts fonts;
    CTempFolder folder;
    std::unique_ptr<CNamelist> list;
    CLoadedUnihan unihan;
};

} // namespace

TEST_F(FindSetTest, NamesAndDefinitionsAsTheFlagsChoose) {
    const int definitions = UnihanFindFlag::Definitions;
    struct Case {
        int flags;
        const wchar_t* pattern;
        std::vector<Range> found;
    } cases[] = {
        {0, L"DIGIT", {{0x30, 0x31}}},
        {0, L"one", {{0x31, 0x31}}},
        {definitions, L"one", {{0x31, 0x31}, {0x4E00, 0x4E00}}},
        {definitions, L"two", {{0x4E8C, 0x4E8C}}},
        // A search of names only, or of blocks, leaves the definitions out.
        {definitions | NameFindFlag::NamesOnly, L"two", {}},
        {definitions | NameFindFlag::RangesAndBlocks, L"two", {}},
        {definitions, L"nowhere", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.flags << " " << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        CReleaseReference<CBitSet> set(Find(c.flags, c.pattern));
        EXPECT_EQ(Ranges(set.Get()), c.found);
        // Ranges gives the same result for null and for an empty set, so this checks separately
        // that a search without a hit returns null.
        EXPECT_EQ(set.Get() == nullptr, c.found.empty());
    }
}

TEST_F(FindSetTest, FaceCoverageOfTheMainFontsElements) {
    // With this flag the pattern is a face name, matched without regard to case.
    CReleaseReference<CBitSet> set(Find(FontFindFlag::FaceCoverage, L"specialsuc4"));
    ASSERT_NE(set.Get(), nullptr);
    EXPECT_TRUE(set->Contains(0xF041));
    EXPECT_FALSE(set->Contains(L'A'));
    // An unknown face throws, unlike a name that is not found, which gives null.
    EXPECT_THROW(Find(FontFindFlag::FaceCoverage, L"No Such Face"), CExceptSound);
}
