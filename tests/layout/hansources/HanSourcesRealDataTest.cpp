/*
 * Compares source labels, source presence and radical glyphs with the published Unicode data
 * files. The same text is used twice: CLoadedUnihan loads it for the code under test, and
 * ForEachLine splits it again to give the expected values independently. Totals are checked along
 * with the single values, since a file that yields no lines would otherwise pass without a
 * comparison.
 */
#include "layout/hansources/HanSource.h"
#include "layout/hansources/RadicalStroke.h"
#include "layout/hansources/SourceList.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/text/TextFunctions.h"
#include "tests/layout/LoadedUnihan.h"
#include "tests/support/DataFileLines.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// An empty file marks the test as failed but still returns, because a fatal assertion cannot be
// used in a function that returns a value.
std::string ReadData(const wchar_t* folder, const wchar_t* name) {
    std::string text = CTempFolder::Read(std::wstring(folder) + L"\\" + name);
    EXPECT_FALSE(text.empty()) << "missing data file";
    return text;
}

// The fields of every line that is neither empty nor a comment, split at the separator.
void ForEachLine(const std::string& text, const char* separator,
                 const std::function<void(const std::vector<std::string>&)>& visit) {
    ForEachDataLine(text, [&](const std::string& line) {
        std::vector<std::string> fields;
        size_t from = 0;
        // The search goes on past the whole separator, which may be longer than one character, as
        // in "; ". Neighbouring separators give an empty field, and the rest of the line is added
        // last, so a line yields at least one field.
        for (size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + strlen(separator))
            fields.push_back(line.substr(from, at - from));
        fields.push_back(line.substr(from));
        visit(fields);
    });
}

// Takes hexadecimal with or without "U+", as the files differ: "U+4E00" and "4E00" both give
// 0x4E00.
unsigned Code(const std::string& field) {
    return static_cast<unsigned>(
        std::stoul(field.substr(field.compare(0, 2, "U+") == 0 ? 2 : 0), nullptr, 16));
}

// Builds the form GetRadicalGlyphText returns, the radical followed by a space.
std::wstring GlyphOf(unsigned radical) {
    COwnedString text;
    text.AppendCodePoint(radical);
    text.AppendText(L" ");
    return text.Chars();
}

// The IRG sources and dictionary positions of Unicode 15.0, with the Tangut and Nushu sources that
// the Unicode Character Database carries beside Unihan.
class HanSourcesRealData : public testing::Test {
protected:
    // Runs once before the first test, so the large files kept here are read a single time,
    // although the fixture is built anew for each test.
    static void SetUpTestSuite() {
        irgSources = new std::string(ReadData(TESSERA_UNIHAN_DATA, L"Unihan_IRGSources.txt"));
        tangut = new std::string(ReadData(TESSERA_UNICODE_DATA, L"TangutSources.txt"));
        nushu = new std::string(ReadData(TESSERA_UNICODE_DATA, L"NushuSources.txt"));
    }
    static void TearDownTestSuite() {
        delete irgSources;
        delete tangut;
        delete nushu;
    }

    // The texts are joined with nothing between them, so a file must end with a line break or its
    // last line would run into the next file's first.
    HanSourcesRealData()
        : data(*irgSources + ReadData(TESSERA_UNIHAN_DATA, L"Unihan_DictionaryIndices.txt") + *tangut +
               *nushu) {}

    static std::string* irgSources;
    static std::string* tangut;
    static std::string* nushu;
    CLoadedUnihan data;
};

std::string* HanSourcesRealData::irgSources;
std::string* HanSourcesRealData::tangut;
std::string* HanSourcesRealData::nushu;

} // namespace

TEST_F(HanSourcesRealData, UnifiedIdeographsShowEveryReferenceAsItStandsInTheFormatsOrder) {
    std::map<std::string, int> sourceOfKey;
    // Leaves out 300, whose label is fixed, and the numbers from 312 on, which belong to other
    // scripts. Key names are plain ASCII, so narrowing them character by character loses nothing.
    for (int source = 301; source <= 311; ++source) {
        std::wstring name = UnihanKeyName(GetHanSource(source)->key);
        sourceOfKey[std::string(name.begin(), name.end())] = source;
    }
    int references = 0, mismatches = 0;
    ForEachLine(*irgSources, "\t", [&](const std::vector<std::string>& f) {
        unsigned code = Code(f[0]);
        auto source = sourceOfKey.find(f[1]);
        if (code < 0x4E00 || code > 0x9FFF || source == sourceOfKey.end())
            return;
        ++references;
        // The counter rises only when the labels differ, because && skips it otherwise, and just
        // the first five mismatches are reported.
        if (GetSourceGlyphLabel(source->second, code).Chars() != Utf16(f[2]) && ++mismatches <= 5)
            ADD_FAILURE() << f[0] << " " << f[1] << " " << f[2];
    });
    EXPECT_GT(references, 20000 * 3);

    std::unique_ptr<CSourceList> list = CreateSourceList(13);
    int present = 0;
    for (unsigned code = 0x4E00; code <= 0x9FFF; ++code) {
        // A finished walk stays finished, so without this the codes after the first would count
        // nothing.
        list->Restart();
        while (list->NextPresentSource(code) >= 0)
            ++present;
    }
    // The first count comes from the file's lines and the second from the list, so a source missed
    // or invented shows as a difference.
    EXPECT_EQ(present, references) << "every reference, and only those, makes its source present";

    std::wstring row;
    list->Restart();
    for (int i; (i = list->NextPresentSource(0x4E00)) >= 0;)
        row += GetSourceGlyphLabel(list->SourceAt(i), 0x4E00).Chars() + std::wstring(L" ");
    EXPECT_EQ(row, L"G0-523B HB1-A440 T1-4421 J0-306C K0-6C69 KP0-FCD6 V1-4A21 ");
}

TEST_F(HanSourcesRealData, EveryRadicalOfTheDataHasItsGlyph) {
    // The radicals and their simplified forms as the Unicode Character Database pairs them.
    int radicals = 0;
    ForEachLine(
        ReadData(TESSERA_UNICODE_DATA, L"CJKRadicals.txt"), "; ", [&](const std::vector<std::string>& f) {
            ++radicals;
            // A radical's own value has no further strokes: number 1 becomes "1.0", for which the
            // glyph must be the radical's code from the second field.
            std::wstring value = Utf16(f[0]) + L".0";
            EXPECT_EQ(GetRadicalGlyphText(value.c_str(), Code(f[2])).Chars(), GlyphOf(Code(f[1]))) << f[0];
        });
    EXPECT_EQ(radicals, 240);

    int values = 0, missing = 0;
    ForEachLine(*irgSources, "\t", [&](const std::vector<std::string>& f) {
        if (f[1] != "kRSUnicode")
            return;
        unsigned code = Code(f[0]);
        std::wstring all = Utf16(f[2]);
        // A field may hold several values: "1.1 2.0" is checked as "1.1" and then "2.0". At the
        // last one end is the length, so the next start lies past it and the loop stops.
        for (size_t from = 0, end; from < all.size(); from = end + 1) {
            end = all.find(L' ', from);
            if (end == std::wstring::npos)
                end = all.size();
            ++values;
            if (GetRadicalGlyphText(all.substr(from, end - from).c_str(), code).IsEmpty() && ++missing <= 5)
                ADD_FAILURE() << f[0] << " " << f[2];
        }
    });
    EXPECT_GT(values, 98000);

    // Tangut radical n is TANGUT COMPONENT-n.
    std::map<unsigned, std::string> names;
    ForEachLine(ReadData(TESSERA_UNICODE_DATA, L"UnicodeData.txt"), ";",
                [&](const std::vector<std::string>& f) {
                    if (f[1].compare(0, 17, "TANGUT COMPONENT-") == 0)
                        names[Code(f[0])] = f[1];
                });
    int tangutValues = 0;
    ForEachLine(*tangut, "\t", [&](const std::vector<std::string>& f) {
        unsigned code = Code(f[0]);
        // Such a line is a source reference and tests the label of 312; the remaining lines of the
        // file are taken as radical-stroke values.
        if (f[1] == "kTGT_MergedSrc") {
            EXPECT_EQ(GetSourceGlyphLabel(312, code).Chars(), Utf16(f[2]));
            return;
        }
        ++tangutValues;
        COwnedString glyph = GetRadicalGlyphText(Utf16(f[2]).c_str(), code);
        unsigned radical = 0;
        // A fatal failure leaves just this lambda, so the remaining lines are still checked.
        ASSERT_GT(ReadCodePoint(radical, glyph.Chars()), 0) << f[0] << " " << f[2];
        char name[32];
        // stoi stops at the dot and the number is padded to three digits: "12.3" gives TANGUT
        // COMPONENT-012. A code that is no component finds an empty name and fails the comparison.
        snprintf(name, sizeof name, "TANGUT COMPONENT-%03d", std::stoi(f[2]));
        EXPECT_EQ(names[radical], name) << f[0] << " " << f[2];
    });
    EXPECT_GT(tangutValues, 6000);

    ForEachLine(*nushu, "\t", [&](const std::vector<std::string>& f) {
        // Nushu has no radical glyphs, so whatever value a line carries, the text for its code
        // must be empty.
        EXPECT_TRUE(GetRadicalGlyphText(Utf16(f[2]).c_str(), Code(f[0])).IsEmpty()) << f[0];
    });
}
