/*
 * Exercises CHashTable with its keys and objects, from prime slot counts through insertion,
 * lookup, growth and walking to the text hash itself. An object supplies its own key: names are
 * filed under their code and code objects under their text. A table must be sized with Reset
 * before it stores anything, and the first argument says whether it deletes its objects, so the
 * test that stores stack objects passes false. InsertNew covers the other half of ownership by
 * deleting what the table refuses.
 */
#include "core/containers/HashTable.h"
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>

namespace {

using Outcome = CHashTable::Outcome;

// Inserts a new object; answers the outcome and deletes the object when the table did not take it.
Outcome InsertNew(CHashTable& table, HashObject* object) {
    Outcome outcome = table.Insert(object->GetKey(), object).outcome;
    if (outcome != Outcome::Stored)
        delete object;
    return outcome;
}

// The text is the same for each object, so the code alone tells the keys apart.
Outcome InsertName(CHashTable& table, int code) {
    return InsertNew(table, new HashObjectName(L"x", code));
}

// The objects the table's walk visits.
int Visited(CHashTable& table) {
    int visited = 0;
    for (HashObject* object = table.First(); object; object = table.Next())
        ++visited;
    return visited;
}

} // namespace

TEST(HashTable, LargestPrimeBelow) {
    // The result is strictly below the argument, so the prime 8179 gives 8171. Small positive
    // arguments bottom out at 3, even 1, while zero and negative ones give 0.
    const int cases[][2] = {{4097, 4093}, {8186, 8179}, {8179, 8171}, {6, 5}, {7, 5},
                            {5, 3},       {1, 3},       {0, 0},       {-4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LargestPrimeBelow(c[0]), c[1]) << c[0];
}

TEST(HashTable, AnEqualKeyHandsBackTheStoredObject) {
    CHashTable table;
    table.Reset(true, 4097);
    EXPECT_EQ(table.GetSize(), 4093);
    auto* code = new HashObjectCode(L"LA\u0100TIN", 1);
    CHashTable::InsertResult stored = table.Insert(code->GetKey(), code);
    EXPECT_EQ(stored.outcome, Outcome::Stored);
    EXPECT_EQ(stored.existing, nullptr);
    // The hash ends at U+0100, so the two differ only in case where the hash no longer looks.
    HashObjectCode other(L"LA\u0100tin ", 2);
    // Without equal hashes the second insert could start at another slot and miss the stored
    // object, so the checks below would prove nothing.
    ASSERT_EQ(other.GetKey().Hash(), code->GetKey().Hash());
    CHashTable::InsertResult duplicate = table.Insert(other.GetKey(), &other);
    EXPECT_EQ(duplicate.outcome, Outcome::FoundExisting);
    EXPECT_EQ(duplicate.existing, code);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.Find(HashKeyString(L"LA\u0100tin")), code);
    // HashKeyString keeps a trailing blank, unlike the key that other gave above, so this text
    // matches nothing.
    EXPECT_EQ(table.Find(HashKeyString(L"LA\u0100tin ")), nullptr);
    EXPECT_EQ(table.Find(HashKeyChar(1)), nullptr);
}

// One probe finds the object of an equal key or files the one made for the key.
TEST(HashTable, FindOrInsertMakesAnObjectOnlyForAKeyNotFiled) {
    CHashTable table;
    table.Reset(true, 4097);
    int made = 0;
    // Returns a factory for one code. The code is captured by value because the inner lambda
    // outlives this call's parameter; made is shared by reference to count the objects created.
    auto make = [&made](int code) {
        return [&made, code]() -> HashObject* {
            ++made;
            return new HashObjectName(L"x", code);
        };
    };
    // Null here means a new object was filed, but null also comes back when the factory makes
    // nothing or the table has size 0, so Find has to settle it.
    EXPECT_EQ(table.FindOrInsert(HashKeyChar(7), make(7)), nullptr);
    HashObject* filed = table.Find(HashKeyChar(7));
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(table.FindOrInsert(HashKeyChar(7), make(7)), filed);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(table.FindOrInsert(HashKeyChar(8), []() -> HashObject* { return nullptr; }), nullptr);
    EXPECT_EQ(table.Find(HashKeyChar(8)), nullptr) << "nothing made, nothing filed";
    // These 3100 codes join the one already filed. The table grows on the way, from 4093 slots to
    // the largest prime below 2 * 4093 = 8186.
    for (int code = 100; code < 3200; ++code)
        table.FindOrInsert(HashKeyChar(code), make(code));
    EXPECT_EQ(table.GetSize(), 8179) << "it grows like Insert";
    EXPECT_EQ(table.GetCount(), 3101);
    EXPECT_NE(table.Find(HashKeyChar(3199)), nullptr);

    CHashTable empty;
    EXPECT_EQ(empty.FindOrInsert(HashKeyChar(1), make(1)), nullptr);
    EXPECT_EQ(empty.GetCount(), 0) << "a table of size 0 files nothing";
}

TEST(HashTable, EmptyingKeepsTheSlotsForTheNextFilling) {
    CHashTable table;
    table.Reset(true, 4097);
    for (int code = 0; code < 3500; ++code)
        ASSERT_EQ(InsertName(table, code), Outcome::Stored);
    ASSERT_EQ(table.GetSize(), 8179);
    table.Empty();
    EXPECT_EQ(table.GetSize(), 8179);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.Find(HashKeyChar(7)), nullptr);
    EXPECT_EQ(Visited(table), 0);
    EXPECT_EQ(InsertName(table, 7), Outcome::Stored);
    EXPECT_NE(table.Find(HashKeyChar(7)), nullptr);
}

TEST(HashTable, TheInsertBeyondThreeQuartersGrowsTheTableAndKeepsEveryObject) {
    CHashTable table;
    table.Reset(true, 4097);
    for (int code = 0; code < 3069; ++code)
        ASSERT_EQ(InsertName(table, code), Outcome::Stored);
    EXPECT_EQ(table.GetSize(), 4093);
    // Three quarters of 4093 is 3069.75, so 3069 objects still fit and the next one triggers the
    // growth.
    EXPECT_EQ(InsertName(table, 3069), Outcome::Stored);
    EXPECT_EQ(table.GetSize(), 8179);
    EXPECT_EQ(table.GetCount(), 3070);
    EXPECT_EQ(Visited(table), 3070);
    for (int code = 0; code < 3070; ++code) {
        auto* found = static_cast<HashObjectName*>(table.Find(HashKeyChar(code)));
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->GetCode(), code);
    }
}

// Names that differ only in case are equal keys that hash apart, so a table can hold both. The pair
// chosen here has two home slots in the table of 7 slots and one home slot in the grown table of 13.
TEST(HashTable, GrowthKeepsBothTextKeysThatDifferOnlyInCase) {
    std::wstring upper, lower;
    for (int i = 0; upper.empty(); ++i) {
        std::wstring u = L"NAME" + std::to_wstring(i), l = L"name" + std::to_wstring(i);
        unsigned hu = HashKeyString(u.c_str()).Hash(), hl = HashKeyString(l.c_str()).Hash();
        // Different slots of 7 let both go in at first; the shared slot of 13 makes them meet
        // during growth, where a rehash that looked for equal keys would drop one.
        if (hu % 13 == hl % 13 && hu % 7 != hl % 7)
            upper = u, lower = l;
    }
    CHashTable table;
    table.Reset(true, 8);
    ASSERT_EQ(table.GetSize(), 7);
    std::vector<const HashObjectCode*> stored;
    auto insert = [&](const std::wstring& name, int code) {
        auto* object = new HashObjectCode(name.c_str(), code);
        bool kept = InsertNew(table, object) == Outcome::Stored;
        EXPECT_TRUE(kept) << name;
        if (kept)
            stored.push_back(object);
    };
    // Codes 0 and 1 both halve to 0, which lets the final check accept either of the pair.
    insert(upper, 0);
    insert(lower, 1);
    for (int code = 2; code < 40; ++code)
        insert(L"filler" + std::to_wstring(code), code);
    EXPECT_EQ(table.GetCount(), 40);
    EXPECT_GT(table.GetSize(), 40);
    EXPECT_EQ(Visited(table), 40);
    for (const HashObjectCode* object : stored) {
        auto* found = static_cast<const HashObjectCode*>(table.Find(object->GetKey()));
        ASSERT_NE(found, nullptr) << object->GetName();
        // Either of the pair answers for both.
        EXPECT_EQ(found->GetCode() / 2, object->GetCode() / 2) << object->GetName();
    }
}

TEST(HashTable, AFullOrUnsizedTableStoresNothing) {
    CHashTable table;
    HashObjectName name(L"a", 1);
    CHashTable::InsertResult unsized = table.Insert(name.GetKey(), &name);
    EXPECT_EQ(unsized.outcome, Outcome::Full);
    EXPECT_EQ(unsized.existing, nullptr);
    EXPECT_EQ(table.Find(name.GetKey()), nullptr);
    EXPECT_EQ(table.First(), nullptr);

    // Three slots and a threshold of 2: the third insert grows the table to the prime below 6.
    table.Reset(false, 4);
    HashObjectName a(L"a", 1), b(L"b", 2), c(L"c", 3);
    for (HashObjectName* object : {&a, &b, &c})
        EXPECT_EQ(table.Insert(object->GetKey(), object).outcome, Outcome::Stored);
    EXPECT_EQ(table.GetSize(), 5);
    table.Reset(false, 0);
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(table.Find(a.GetKey()), nullptr);
}

// Negative codes must not probe before the slots.
TEST(HashTable, NegativeCodesAreFiledLikeAnyOther) {
    CHashTable table;
    table.Reset(true, 4097);
    // INT_MIN is the hard case: its negation does not fit an int, so dropping the sign by negating
    // would fail.
    for (int code : {-1, -16, INT_MIN, INT_MAX})
        EXPECT_EQ(InsertName(table, code), Outcome::Stored);
    for (int code : {-1, -16, INT_MIN, INT_MAX}) {
        EXPECT_GE(HashKeyChar(code).Hash(), 0);
        EXPECT_NE(table.Find(HashKeyChar(code)), nullptr) << code;
    }
}

TEST(HashTable, TextHashStopsAtALowZeroByteAndFoldsWordsWithRotation) {
    EXPECT_EQ(HashKeyString(L"").Hash(), 0);
    // U+0100 has a low byte of zero, so the hash ends there and the differing letters after it do
    // not count; U+4E00 below ends it likewise.
    EXPECT_EQ(HashKeyString(L"ab\u0100cd").Hash(), HashKeyString(L"ab\u0100xy").Hash());
    EXPECT_EQ(HashKeyString(L"ab").Hash(), HashKeyString(L"ab\u4E00").Hash());
    // Both texts hold the same two four-character halves in swapped order, which a plain XOR of
    // the halves could not tell apart.
    EXPECT_NE(HashKeyString(L"abcdefgh").Hash(), HashKeyString(L"efghabcd").Hash());
    EXPECT_GE(HashKeyString(L"\u00FF\u00FE\u00FD\u00FC\u00FB\u00FA\u00F9\u00F8").Hash(), 0);
}

// The order in which a table walks its text keys follows from these values.
TEST(HashTable, TextHashesKeepTheirValues) {
    // Rows that share a value show where hashing ends: ABC followed by U+0100 hashes like ABC, and
    // the E after U+0100 in the longer row is ignored.
    const struct {
        const wchar_t* text;
        unsigned hash;
    } cases[] = {
        {L"A", 0x000000A0},
        {L"AB", 0x0000DDA0},
        {L"ABC", 0x0074DDA0},
        {L"ABCD", 0x48E9BB41},
        {L"ABCDE", 0x48E9BBA3},
        {L"ABCDEFGH", 0x42B92347},
        {L"ABCDEFGHI", 0x42B923C6},
        {L"ABC\u0100", 0x0074DDA0},
        {L"ABCD\u0100E", 0x48E9BB41},
        {L"LATIN CAPITAL LETTER A", 0x09A36C60},
        {L"\u00FF\u01FE\u4E2D\u0041\u00E9", 0x40F5015E},
        {L"latin small letter a with diaeresis and macron", 0x5388B66E},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned>(HashKeyString(c.text).Hash()), c.hash)
            << testing::PrintToString(std::wstring(c.text));
}

TEST(HashTable, OwnedNamesAndKeysDropTrailingBlanks) {
    HashKeyOwnedString key(L"NAME  ");
    EXPECT_STREQ(key.GetText(), L"NAME");
    EXPECT_TRUE(key.Equals(HashKeyString(L"name")));
    HashObjectName name(L"A B ", 7);
    EXPECT_STREQ(name.GetName(), L"A B");
}

TEST(HashTable, AMapKeepsItsCodesAscendingWithDuplicates) {
    HashObjectMap map(0x41);
    for (int code : {5, 1, 9, 5, 0})
        map.Add(code);
    std::wstring codes;
    for (int i = 0; i < map.GetCount(); ++i)
        codes += std::to_wstring(map.GetAt(i)) + L" ";
    EXPECT_EQ(codes, L"0 1 5 5 9 ");
    // An index outside 0 to 4 answers 0, which is also a stored code here, so callers must bound
    // the index by GetCount to tell them apart.
    EXPECT_EQ(map.GetAt(5), 0);
    EXPECT_EQ(map.GetAt(-1), 0);
}
