/*
 * Loads the real Unicode data files through the program's readers and compares the result, code
 * point by code point, with values that the independent ucdref parser takes from the same files.
 * Enumerated files are compared as one merged property, boolean files as one set per key, and
 * UnicodeData.txt as five properties built from its fields. In each test the reference finishes
 * reading before the program's reader opens the file. Values pass through their names, so the
 * numbers the program gives them do not matter. A comparison ends after five differences to keep a
 * failure readable.
 */
#include "chardata/properties/UCDPropPredefined.h"
#include "chardata/properties/UniDataProp.h"
#include "tests/chardata/UcdReference.h"
#include <gtest/gtest.h>

namespace {

std::wstring DataPath(const wchar_t* name) {
    return std::wstring(TESSERA_UNICODE_DATA) + L"\\" + name;
}

struct PropertyFileCase {
    const wchar_t* file;
    int group;
    const char* alias; // the property's short name in PropertyValueAliases.txt
};

// The files of the data-file slots read with the predefined value lists. The boolean groups are
// checked set by set; the others as one merged property.
const PropertyFileCase kEnumeratedFiles[] = {
    {L"Scripts.txt", PredefinedGroup::ScriptId, "sc"},
    {L"LineBreak.txt", PredefinedGroup::LineBreak, "lb"},
    {L"EastAsianWidth.txt", PredefinedGroup::EastAsianWidth, "ea"},
    {L"DerivedAge.txt", PredefinedGroup::Age, "age"},
    {L"HangulSyllableType.txt", PredefinedGroup::HangulType, "hst"},
    {L"extracted\\DerivedNumericType.txt", PredefinedGroup::NumericType, "nt"},
    {L"extracted\\DerivedJoiningType.txt", PredefinedGroup::JoiningType, "jt"},
    {L"extracted\\DerivedJoiningGroup.txt", PredefinedGroup::JoiningGroup, "jg"},
    {L"extracted\\DerivedBidiClass.txt", PredefinedGroup::Bidi, "bc"},
    {L"auxiliary\\GraphemeBreakProperty.txt", PredefinedGroup::GraphemeBreak, "GCB"},
    {L"auxiliary\\WordBreakProperty.txt", PredefinedGroup::WordBreak, "WB"},
    {L"auxiliary\\SentenceBreakProperty.txt", PredefinedGroup::SentenceBreak, "SB"},
    {L"IndicPositionalCategory.txt", PredefinedGroup::IndicPositional, "InPC"},
    {L"IndicSyllabicCategory.txt", PredefinedGroup::IndicSyllabic, "InSC"},
    {L"VerticalOrientation.txt", PredefinedGroup::VerticalOrientation, "vo"},
};

// The alias stays empty because the test of these files compares sets by key and never looks up
// value aliases.
const PropertyFileCase kBooleanFiles[] = {
    {L"PropList.txt", PredefinedGroup::Extended, ""},
    {L"DerivedCoreProperties.txt", PredefinedGroup::Core, ""},
    {L"DerivedNormalizationProps.txt", PredefinedGroup::Normalization, ""},
    {L"emoji\\emoji-data.txt", PredefinedGroup::Emoji, ""},
};

// The alias file is parsed on the first call and shared by later comparisons, so it is read once
// per run.
const ucdref::CValueAliases& Aliases() {
    static ucdref::CValueAliases aliases(DataPath(L"PropertyValueAliases.txt"));
    return aliases;
}

std::string ValueName(const CProperty& property, long value) {
    return ucdref::Narrow(property.GetValueName(value));
}

// Compares every code point; stops at the first few differences.
void ExpectSameValues(CProperty& property, const std::vector<std::string>& expected, const char* alias) {
    int differences = 0;
    for (unsigned c = 0; c < ucdref::kCodeSpace && differences < 5; ++c) {
        std::string actual = ValueName(property, property.Lookup(c));
        // The name in the file and the one in the program's list may be different aliases of one
        // value, so they are compared through the alias table of this property and not as plain
        // strings.
        if (!Aliases().Equal(alias, actual, expected[c])) {
            ADD_FAILURE() << std::hex << c << ": " << actual << " instead of " << expected[c];
            ++differences;
        }
    }
}

} // namespace

// The strict modal seam of the test program fails a test on any report.
TEST(PropertyFileRealData, EnumeratedFilesLoadWithoutReportAndGiveTheFilesValues) {
    for (const PropertyFileCase& c : kEnumeratedFiles) {
        SCOPED_TRACE(ucdref::Narrow(c.file));
        std::wstring path = DataPath(c.file);
        // The program's files are opened without sharing: the reference reads first.
        ucdref::CUcdFile reference(path, false);
        CTextFile file(path.c_str(), false, CP_UTF8);
        CUCDPropPredefined reader(file, c.group);
        // A result above zero shows that lines were read, so an empty file cannot pass.
        EXPECT_GT(reader.Read(), 0);
        EXPECT_FALSE(reader.HasError());
        // The merge has to follow Read, which collects the values. It gives null when two values
        // claim the same code point, so the pointer is checked before use.
        CProperty* property = reader.BuildProperty();
        ASSERT_NE(property, nullptr);
        std::vector<std::string> expected(ucdref::kCodeSpace);
        for (unsigned cp = 0; cp < ucdref::kCodeSpace; ++cp) {
            // A negative index marks a code point that the file gives no value, and its expected
            // name is then empty.
            int index = reference.Values()[cp];
            expected[cp] = index < 0 ? std::string() : reference.Names()[index];
        }
        ExpectSameValues(*property, expected, c.alias);
        // BuildProperty hands over a reference, which is given back before the next file is
        // loaded.
        property->Release();
    }
}

TEST(PropertyFileRealData, BooleanFilesLoadWithoutReportAndGiveTheFilesSets) {
    for (const PropertyFileCase& c : kBooleanFiles) {
        SCOPED_TRACE(ucdref::Narrow(c.file));
        std::wstring path = DataPath(c.file);
        ucdref::CUcdFile reference(path, true);
        // With no keys the loop below would check nothing and the test would pass, so this stops
        // it first.
        ASSERT_FALSE(reference.Keys().empty());
        CTextFile file(path.c_str(), false, CP_UTF8);
        CUCDPropPredefined reader(file, c.group);
        EXPECT_GT(reader.Read(), 0);
        EXPECT_FALSE(reader.HasError());
        // Some groups have a combined value list besides the plain one. Where it exists, it is the
        // one in which the file's keys are looked up.
        const CKeywordList& entries =
            reader.GetCombinedValues() ? *reader.GetCombinedValues() : *reader.GetValues();
        for (const auto& key : reference.Keys()) {
            SCOPED_TRACE(key.first);
            int value = -1;
            // Widening the key character by character is enough because property names in these
            // files are ASCII. The lookup yields the number under which the reader keeps the set.
            ASSERT_TRUE(entries.Find(std::wstring(key.first.begin(), key.first.end()).c_str(), value));
            const CBitSet* set = reader.GetValueSet(value);
            ASSERT_NE(set, nullptr);
            int differences = 0;
            for (unsigned cp = 0; cp < ucdref::kCodeSpace && differences < 5; ++cp) {
                // Both directions count as a difference: a code point missing from the set and one
                // too many in it.
                if (set->Contains(cp) != key.second[cp]) {
                    ADD_FAILURE() << std::hex << cp;
                    ++differences;
                }
            }
        }
    }
}

TEST(PropertyFileRealData, UnicodeDataGivesItsFivePropertiesWithoutReport) {
    std::wstring path = DataPath(L"UnicodeData.txt");
    // The expected value names per field, ranges of a First and a Last line filled.
    const int fields[UniDataField::Count] = {2, 4, 5, 3, 9};
    std::vector<std::vector<std::string>> expected(UniDataField::Count,
                                                   std::vector<std::string>(ucdref::kCodeSpace));
    // Code points without a line are unassigned and have the category Cn; for the other four
    // fields their expected value stays empty.
    expected[UniDataField::GeneralCategory].assign(ucdref::kCodeSpace, "Cn");
    // Starts beyond the last code point, so a Last line without a First line before it would fill
    // nothing.
    unsigned rangeFirst = ucdref::kCodeSpace;
    for (const std::string& line : ucdref::Lines(path)) {
        std::vector<std::string> f = ucdref::Split(line, ';');
        // A full record has 15 fields, and anything shorter is no character line.
        if (f.size() < 15)
            continue;
        unsigned code = std::stoul(f[0], nullptr, 16);
        // A First line only remembers where its range begins; the Last line that follows carries
        // the same properties and fills the whole range.
        if (f[1].find(", First>") != std::string::npos) {
            rangeFirst = code;
            continue;
        }
        // An ordinary line starts and ends at its own code, so the loop below writes one entry.
        // For a pair such as 4E00 and 9FFF it writes all between, both ends included.
        unsigned first = f[1].find(", Last>") != std::string::npos ? rangeFirst : code;
        for (int p = 0; p < UniDataField::Count; ++p) {
            std::string value = f[fields[p]];
            // Only the type of the decomposition is compared: "<compat> 0020" becomes "<compat>",
            // while "0041 0300", which has no tag, becomes "<canon>". An empty field stays empty.
            if (p == UniDataField::DecompositionType && !value.empty())
                value = value[0] == '<' ? value.substr(0, value.find('>') + 1) : "<canon>";
            for (unsigned c = first; c <= code; ++c)
                expected[p][c] = value;
        }
    }

    CTextFile file(path.c_str(), false, 1252);
    CUniDataProp reader(file);
    // The lower bound shows that the reader got through the file and did not stop early.
    EXPECT_GT(reader.Read(), 30000);
    EXPECT_FALSE(reader.HasError());
    for (int p = 0; p < UniDataField::Count; ++p) {
        CProperty* property = reader.GetProperty(p);
        ASSERT_NE(property, nullptr);
        SCOPED_TRACE(ucdref::Narrow(property->GetName()));
        int differences = 0;
        for (unsigned c = 0; c < ucdref::kCodeSpace && differences < 5; ++c) {
            std::string actual = ValueName(*property, property->Lookup(c));
            bool same = actual == expected[p][c];
            // Every fixed-position class from 10 to 199 is stored as class 10.
            if (p == UniDataField::CombiningClass && actual == "10") {
                // A file value of 84 therefore matches "10", while 9 or 220 in the file does not.
                int number = std::stoi(expected[p][c]);
                same = number >= 10 && number <= 199;
            }
            if (!same) {
                ADD_FAILURE() << std::hex << c << ": " << actual << " instead of " << expected[p][c];
                ++differences;
            }
        }
        // Each GetProperty result is released here, once its comparison is done.
        property->Release();
    }
}
