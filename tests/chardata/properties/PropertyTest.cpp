/*
 * Tests the range table behind a property, the sets built from it and the global table that owns
 * properties by index. A property is filled in ascending order and closed with Finish before it is
 * queried; gaps answer with the default. Objects are reference counted, and the tests follow the
 * counts to show who holds what.
 */
#include "chardata/properties/PropertiesTable.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const KeywordPair kColours[] = {{0, L"Red"}, {1, L"Green"}, {2, L"Blue"}};

CKeywordList ColourList() {
    return CKeywordList(kColours, 3, L"Colour", KeywordMatch::Loose);
}

// Runs of the set as first, last pairs.
std::vector<unsigned> Runs(const CSet& set) {
    std::vector<unsigned> runs;
    // FirstMember gives a number above kLastCodePoint when nothing is left, which ends the loop at
    // once for an empty set.
    for (unsigned b = set.FirstMember(0, kLastCodePoint); b <= kLastCodePoint;) {
        unsigned e = set.FirstNonMember(b, kLastCodePoint);
        runs.push_back(b);
        // FirstNonMember gives the code after the run, so one is subtracted to store the last
        // member.
        runs.push_back(e - 1);
        // A run that reaches the last code point leaves nowhere to go on searching.
        if (e > kLastCodePoint)
            break;
        b = set.FirstMember(e, kLastCodePoint);
    }
    return runs;
}

std::vector<unsigned> ValueRuns(CProperty& property, long value) {
    CBitSet* set = BuildValueSet(&property, value);
    std::vector<unsigned> runs = Runs(*set);
    set->Release();
    return runs;
}

} // namespace

TEST(Property, FillingInOrderGivesTheGapsTheDefault) {
    CKeywordList names = ColourList();
    auto* property = new CProperty(names);
    // Without a default argument the property takes the number of keywords, 3, which lies just
    // past the last named value.
    EXPECT_EQ(property->GetDefault(), 3);
    EXPECT_STREQ(property->GetName(), L"Colour");
    // The codes have to ascend, since each write also settles what lies between it and the one
    // before: 0x43 to 0xFF become the default when 0x100 is written.
    property->WriteFrom(0x41, 0);
    property->WriteFrom(0x42, 0);
    property->WriteFrom(0x100, 1);
    // The second line of a range: the code points between keep the first line's value.
    property->WriteFrom(0x1FF, 1, false);
    // The end of a run is exclusive: 0x30F has the value 2 and 0x310 the default again.
    property->WriteRun(0x300, 0x310, 2);
    property->Finish();
    const long cases[][2] = {{0, 3},     {0x40, 3},  {0x41, 0},  {0x42, 0},  {0x43, 3},  {0x100, 1},
                             {0x180, 1}, {0x1FF, 1}, {0x200, 3}, {0x30F, 2}, {0x310, 3}, {0x10FFFF, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(property->Lookup(c[0]), c[1]) << std::hex << c[0];
    EXPECT_EQ(ValueRuns(*property, 3),
              (std::vector<unsigned>{0, 0x40, 0x43, 0xFF, 0x200, 0x2FF, 0x310, kLastCodePoint}));
    EXPECT_EQ(ValueRuns(*property, 1), (std::vector<unsigned>{0x100, 0x1FF}));
    property->Empty();
    // After Empty the next code is 0 again, so the property could be filled anew from the start.
    EXPECT_EQ(property->GetRangeCount(), 0);
    EXPECT_EQ(property->GetNextCode(), 0);
    EXPECT_EQ(property->Release(), 0);
}

TEST(Property, ValueSetsOfATableWithoutRanges) {
    CKeywordList names = ColourList();
    // With no ranges at all the default, here 1, holds for the whole code space, and the set of
    // another value is empty.
    CProperty property(names, 1);
    EXPECT_EQ(ValueRuns(property, 1), (std::vector<unsigned>{0, kLastCodePoint}));
    EXPECT_TRUE(ValueRuns(property, 0).empty());
    // A table whose first range starts above 0 answers its default below it.
    CRangeTable<long> fontRanges(4, 0);
    fontRanges.SetRange(0x20, 0x7F, 5);
    CBitSet* set = BuildValueSet(&fontRanges, 0);
    // The end 0x7F is exclusive, so the second run of the default begins there and not at 0x80.
    EXPECT_EQ(Runs(*set), (std::vector<unsigned>{0, 0x1F, 0x7F, kLastCodePoint}));
    set->Release();
}

TEST(PropertiesTable, GlobalTableQueries) {
    ASSERT_EQ(g_PropertyTable.GetCount(), 13);
    // Entries are indexed by the property id less PropertyId::Base, and an entry not yet filled
    // gives null.
    EXPECT_EQ(g_PropertyTable.GetAt(PropertyId::DecompositionType - PropertyId::Base), nullptr);
    EXPECT_THROW(g_PropertyTable.GetAt(13), CIndexOutOfRangeException);
    const int age = PropertyId::Age - PropertyId::Base;
    EXPECT_TRUE(GetPropertyName(age).IsEmpty());
    EXPECT_TRUE(GetPropertyValueText(age, 0x41, true).IsEmpty());
    EXPECT_FALSE(IsNonDefaultPropertyValue(age, 0x41));
    // GetAt throws for an index out of range, but this query answers false for 13 and for -1.
    EXPECT_FALSE(IsNonDefaultPropertyValue(13, 0x41));
    EXPECT_FALSE(IsNonDefaultPropertyValue(-1, 0x41));

    CKeywordList names = ColourList();
    auto* property = new CProperty(names);
    property->WriteFrom(0x41, 2);
    property->Finish();
    // SetAt takes over the caller's reference without adding one. The extra reference keeps the
    // object alive for the checks after the table has let it go.
    property->AddReference();
    g_PropertyTable.SetAt(age, property);
    EXPECT_STREQ(GetPropertyName(age).Chars(), L"Colour");
    EXPECT_STREQ(GetPropertyValueText(age, 0x41, true).Chars(), L"Colour = Blue");
    EXPECT_STREQ(GetPropertyValueText(age, 0x41, false).Chars(), L"Blue");
    // The default of the one-argument constructor has no name.
    EXPECT_STREQ(GetPropertyValueText(age, 0x42, true).Chars(), L"Colour = ");
    EXPECT_TRUE(IsNonDefaultPropertyValue(age, 0x41));
    EXPECT_FALSE(IsNonDefaultPropertyValue(age, 0x42));

    // A store releases what the entry held; ReleaseAll empties every entry.
    auto* other = new CProperty(names, 0);
    g_PropertyTable.SetAt(age, other);
    // The count was 2, one for the table and one for the test; storing the other property took the
    // table's share.
    EXPECT_EQ(property->GetReferenceCount(), 1);
    other->AddReference();
    g_PropertyTable.ReleaseAll();
    EXPECT_EQ(g_PropertyTable.GetAt(age), nullptr);
    // ReleaseAll clears the entries but keeps their number.
    EXPECT_EQ(g_PropertyTable.GetCount(), 13);
    EXPECT_EQ(other->Release(), 0);
    EXPECT_EQ(property->Release(), 0);
}
