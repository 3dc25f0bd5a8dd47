/*
 * Checks, character for character, what a dump of a code point set or of a property writes to a
 * file. DumpText creates the file in a temporary folder, runs the dump given to it and hands back
 * the text without the date line, which changes from run to run. SetDump builds a set and goes
 * through DumpText, while the property tests pass their own lambda. Names come from a list built
 * in the test, or from a null list. The last test closes the circle: it dumps properties read from
 * Unicode data files and loads each dump back.
 */
#include "chardata/names/Namelist.h"
#include "chardata/properties/SetDumper.h"
#include "chardata/properties/UCDPropPredefined.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// A names list of (type, text) items. Deleting a names list renews the names-list arena, so each
// test makes its own.
std::unique_ptr<CNamelist> NamesList(std::initializer_list<std::pair<int, const wchar_t*>> items) {
    std::unique_ptr<CNamelist> list(new CNamelist);
    // Each inserted item becomes the place for the next insertion, so the list keeps the order in
    // which the items were given.
    CItem* last = list->Head();
    for (const auto& item : items)
        last = last->InsertAfter(item.first, item.second);
    return list;
}

// A to C are neighbours and 0061 stands apart, which gives one run of three and one of a single
// code point. The alias under 0041 turns up in none of the expected dumps.
std::unique_ptr<CNamelist> LatinList() {
    return NamesList({{ItemType::BlockStart, L"0000"},
                      {ItemType::CharCode, L"0041"},
                      {ItemType::CharName, L"LATIN CAPITAL LETTER A"},
                      {ItemType::Alias, L"first letter"},
                      {ItemType::CharCode, L"0042"},
                      {ItemType::CharName, L"LATIN CAPITAL LETTER B"},
                      {ItemType::CharCode, L"0043"},
                      {ItemType::CharName, L"LATIN CAPITAL LETTER C"},
                      {ItemType::CharCode, L"0061"},
                      {ItemType::CharName, L"LATIN SMALL LETTER A"}});
}

const char kHeaderEnd[] = "# Created by Tessera\r\n";

// The dump of the set or property in the mode, with its date line checked and taken out.
template <class Dump> std::string DumpText(int mode, CItem* first, Dump dump) {
    CTempFolder folder;
    std::wstring path = folder.Path(L"Dump.txt");
    {
        // The block ends the dumper first and then the file it points to, both before the text is
        // read back. The name Dump.txt matters too, as it is the first header line of the expected
        // dumps.
        CTextFile file(path.c_str(), true, CP_UTF8);
        CSetDumperImp dumper(&file, mode, first);
        dump(dumper);
    }
    std::string text = CTempFolder::Read(path);
    size_t date = text.find("# Date: ");
    // Text without a date line comes back as it is, which is how an empty file reaches the tests
    // as an empty string.
    if (date == std::string::npos)
        return text;
    size_t end = text.find("\r\n", date);
    // Eight characters for the label and 17 for the stamp behind it; only the length is checked.
    EXPECT_EQ(end - date, 8u + 17u) << text.substr(date, end - date);
    // The two added characters are the CR and LF, so that no empty line stays behind.
    return text.erase(date, end + 2 - date);
}

std::string SetDump(int mode, CItem* first, std::initializer_list<std::pair<unsigned, unsigned>> runs) {
    return DumpText(mode, first, [&](CSetDumper& dumper) {
        // The set is not released here, because DumpSet takes over the reference that came with
        // new. Both ends of a run belong to it: 0x41 to 0x43 is three code points.
        auto* set = new CBitSet();
        for (const auto& run : runs)
            set->AddRange(run.first, run.second);
        dumper.DumpSet(set);
    });
}

} // namespace

// The number in brackets counts code points and not lines: 3 + 1 gives 0004 for the first two
// dumps, and 1 + 2 + 1 + 1 gives 0005 for the third.
TEST(SetDumper, SetRunsWithTheirNames) {
    std::unique_ptr<CNamelist> latin = LatinList();
    const std::string header = std::string("# Dump.txt\r\n") + kHeaderEnd;
    EXPECT_EQ(SetDump(DumpMode::Ranges, latin->First(), {{0x41, 0x43}, {0x61, 0x61}}),
              header + "0041..0043\t# LATIN CAPITAL LETTER A..C\r\n"
                       "0061\t# LATIN SMALL LETTER A\r\n"
                       "[0004] ");
    // The same set in the other mode takes a line for each code point, with the full name and no
    // number sign before it.
    EXPECT_EQ(SetDump(DumpMode::CodePoints, latin->First(), {{0x41, 0x43}, {0x61, 0x61}}),
              header + "0041\tLATIN CAPITAL LETTER A\r\n"
                       "0042\tLATIN CAPITAL LETTER B\r\n"
                       "0043\tLATIN CAPITAL LETTER C\r\n"
                       "0061\tLATIN SMALL LETTER A\r\n"
                       "[0004] ");
    // Without a names list the rules name what they can.
    EXPECT_EQ(SetDump(DumpMode::Ranges, nullptr,
                      {{0x41, 0x41}, {0xAC00, 0xAC01}, {0xE000, 0xE000}, {0x10FFFF, 0x10FFFF}}),
              header + "0041\t# <reserved>\r\n"
                       "AC00..AC01\t# HANGUL SYLLABLE GA..GAG\r\n"
                       "E000\t# <private use>\r\n"
                       "10FFFF\t# <not a character>\r\n"
                       "[0005] ");
    // The first list must go before the second is built. Deleting it later would renew the arena
    // while the second list still has its items there.
    latin.reset();
    // No item follows the code, so there is no name to find and the dump shows the end of the file
    // instead.
    std::unique_ptr<CNamelist> ending = NamesList({{ItemType::CharCode, L"0041"}});
    EXPECT_EQ(SetDump(DumpMode::Ranges, ending->First(), {{0x41, 0x41}}),
              header + "0041\t# <end-of-file>\r\n[0001] ");
}

TEST(SetDumper, NothingToDumpShowsTheMessageAndReleases) {
    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    auto* set = new CBitSet();
    // The extra reference keeps the set alive through the dump. The count goes from 2 to 1 in
    // DumpSet and to 0 in the Release at the end, which would not return 0 if the dumper released
    // nothing.
    set->AddReference();
    const KeywordPair pairs[] = {{0, L"No"}, {1, L"Yes"}};
    CKeywordList names(pairs, 2, L"Flag", KeywordMatch::Loose);
    auto* property = new CProperty(names, 0);
    property->AddReference();
    // Nothing at all is written, not even the header.
    EXPECT_EQ(DumpText(DumpMode::Ranges, nullptr, [&](CSetDumper& dumper) { dumper.DumpSet(set); }), "");
    EXPECT_EQ(DumpText(DumpMode::Values, nullptr, [&](CSetDumper& dumper) { dumper.DumpProperty(property); }),
              "");
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
    EXPECT_NE(modal.Calls()[0].text.find(L"highlight set is empty"), std::wstring::npos);
    EXPECT_EQ(set->Release(), 0);
    EXPECT_EQ(property->Release(), 0);
}

TEST(SetDumper, PropertyValuesAndTotal) {
    std::unique_ptr<CNamelist> latin = LatinList();
    const KeywordPair pairs[] = {{0, L"No"}, {1, L"Yes"}};
    CKeywordList names(pairs, 2, L"Flag", KeywordMatch::Loose);
    // The first keyword, No, belongs to the default value 0. It is named once in the @missing
    // line, and code points that have it get no line of their own.
    const std::string block = std::string("# Dump.txt\r\n") + kHeaderEnd +
                              "# ================================================\r\n\r\n"
                              "# @missing: 0000..10FFFF; No\r\n\r\n"
                              "# ================================================\r\n\r\n";
    std::string dump = DumpText(DumpMode::Values, latin->First(), [&](CSetDumper& dumper) {
        auto* property = new CProperty(names, 0);
        property->WriteFrom(0x41, 1);
        property->WriteFrom(0x42, 1);
        property->WriteFrom(0x43, 0);
        property->WriteFrom(0x61, 1);
        // The end of a run written this way is not part of it: 0x100 to 0x102 comes out as
        // 0100..0101. Value 2 has no keyword, so its line lacks the value field. The total is 2 +
        // 1 + 2 = 5.
        property->WriteRun(0x100, 0x102, 2);
        property->Finish();
        dumper.DumpProperty(property);
    });
    EXPECT_EQ(dump, block + "0041..0042; Yes\t# LATIN CAPITAL LETTER A..B\r\n"
                            "0061; Yes\t# LATIN SMALL LETTER A\r\n"
                            "0100..0101\t# <reserved>..<reserved>\r\n"
                            "\r\n# Total code points: 5\r\n\r\n");
    // A finished property that holds nothing but its default still gets its header and a total of
    // 0, unlike the one in the test before, which had neither a write nor a Finish.
    dump = DumpText(DumpMode::Values, nullptr, [&](CSetDumper& dumper) {
        auto* property = new CProperty(names, 0);
        property->WriteFrom(0x41, 0);
        property->Finish();
        dumper.DumpProperty(property);
    });
    EXPECT_EQ(dump, block + "\r\n# Total code points: 0\r\n\r\n");
}

TEST(SetDumper, RangeNamesAreShortenedAgainstTheFirst) {
    // Each row holds the first name, the last name and what is left of the last. The cut falls on
    // a word boundary: A against AE leaves AE and not E. A name that goes on after the whole first
    // name keeps its leading blank, and equal names are not shortened.
    const wchar_t* cases[][3] = {
        {L"LATIN SMALL LETTER A", L"LATIN SMALL LETTER A WITH GRAVE", L" WITH GRAVE"},
        {L"DIGIT ONE", L"DIGIT TWO", L"TWO"},
        {L"LATIN CAPITAL LETTER A", L"LATIN CAPITAL LETTER AE", L"AE"},
        {L"<reserved>", L"<reserved>", L"<reserved>"},
        {L"ABC DEF", L"ABC", L"ABC"},
        {L"ALPHA", L"BETA", L"BETA"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ShortenRangeName(c[0], c[1]).Chars(), c[2]) << c[0] << L" / " << c[1];
}

TEST(SetDumper, DumpOfARealPropertyReadsBackAsTheSame) {
    const struct {
        const wchar_t* file;
        int group;
    } cases[] = {{L"Scripts.txt", PredefinedGroup::ScriptId},
                 {L"extracted\\DerivedBidiClass.txt", PredefinedGroup::Bidi},
                 {L"auxiliary\\SentenceBreakProperty.txt", PredefinedGroup::SentenceBreak}};
    for (const auto& c : cases) {
        std::wstring source = std::wstring(TESSERA_UNICODE_DATA) + L"\\" + c.file;
        CProperty* original = LoadPropertyFile(source.c_str(), c.group);
        ASSERT_NE(original, nullptr);
        CTempFolder folder;
        std::wstring path = folder.Path(L"Dump.txt");
        {
            CTextFile file(path.c_str(), true, CP_UTF8);
            CSetDumperImp dumper(&file, DumpMode::Values, nullptr);
            // DumpProperty gives up one reference, so this one keeps the original alive for the
            // comparison below.
            original->AddReference();
            dumper.DumpProperty(original);
        }
        CProperty* copy = LoadPropertyFile(path.c_str(), c.group);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetDefault(), original->GetDefault());
        for (unsigned cp = 0; cp <= kLastCodePoint; ++cp) {
            if (copy->Lookup(cp) != original->Lookup(cp)) {
                ADD_FAILURE() << std::hex << cp;
                // The first difference ends the walk, since one shifted run could otherwise report
                // thousands of code points.
                break;
            }
        }
        copy->Release();
        original->Release();
    }
}
