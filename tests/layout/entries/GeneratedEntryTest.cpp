/*
 * Checks entries whose text is made from the code itself, from loaded Unihan data or from loaded
 * variation data, and not just from a names list. Most tests build an entry in the shared format
 * and compare its line texts, which can be read before any layout; a few go on to lay it out, draw
 * or copy it. The Unihan and variation data are global and are read while an entry is being built,
 * so the order of loading and building decides which lines it gets. The fixture frees the Unihan
 * data after each test.
 */
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/variations/VariationData.h"
#include "layout/entries/CharEntryCompatIdeograph.h"
#include "layout/entries/CharEntryGenerated.h"
#include "layout/entries/CharEntryIdeograph.h"
#include "layout/elements/TextLine.h"
#include "tests/layout/entries/EntryFixture.h"
#include <vector>

namespace {

constexpr RECT kColumn = {1000, 1000, 6000, 8000};

// The texts of the entry's lines in order.
std::vector<std::wstring> Texts(CCharEntry& entry) {
    // The cast treats each line, the code line included, as a CTextLine, so this helper suits
    // entries made up of text lines alone.
    std::vector<std::wstring> texts;
    for (CPageElem* line = entry.Lines(); line; line = line->GetNext())
        texts.emplace_back(static_cast<CTextLine*>(line)->Text());
    return texts;
}

// A bullet and a no-break space, which open the lines made from Unihan values.
const std::wstring kBullet = L"\u2022\u00A0";

class GeneratedEntryTest : public EntryTest {
protected:
    // The data are global: if they stayed, the ideograph test, which starts by expecting that
    // nothing is loaded, would depend on the tests run before it.
    ~GeneratedEntryTest() override { FreeUnihanData(); }

    // The bytes of a file the book reads as UTF-8.
    bool LoadUnihan(const std::string& text) {
        return LoadUnihanDatabase(folder.Write(L"Unihan.txt", text).c_str());
    }
    // The parts' lines the entries show, from the build's copy of the Unicode 15.0 data.
    bool LoadRealUnihan() {
        // Both parts are joined into one text because the loader is given a single file.
        std::string text;
        for (const wchar_t* part : {L"Unihan_Readings.txt", L"Unihan_NumericValues.txt"}) {
            text += CTempFolder::Read(std::wstring(TESSERA_UNIHAN_DATA) + L"\\" + part);
        }
        // When nothing could be read, this returns false without loading, and the calling test
        // stops with its hint about the setup.
        return !text.empty() && LoadUnihan(text);
    }
};

TEST_F(GeneratedEntryTest, HangulSyllablesWithTheirDecompositionOrInTheIsoStyleTheirShortNames) {
    CCharEntryHangul book(0xAC01, &format, kColumn);
    std::vector<std::wstring> texts = Texts(book);
    // The code, the name and the decomposition. AC01 follows AC00, the syllable GA, and differs
    // from it by the final G, hence GAG.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"AC01");
    EXPECT_EQ(texts[1], L"HANGUL SYLLABLE GAG");
    EXPECT_EQ(texts[2].substr(0, 2), L"\u2261 ");
    EXPECT_EQ(book.Code(), 0xAC01u);
    EXPECT_EQ(book.Lines()->GetNext()->GetFontId(), FixedFont::NameLine);

    format.viewFlags |= ViewFlag::IsoStyle;
    // Built anew after the flag is set. The decomposition line is gone, and the name is followed
    // by an addition in parentheses.
    CCharEntryHangul iso(0xAC01, &format, kColumn);
    texts = Texts(iso);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[1].find(L"HANGUL SYLLABLE GAG ("), std::wstring::npos)
        << testing::PrintToString(texts[1]);
    EXPECT_EQ(texts[1].back(), L')');
}

TEST_F(GeneratedEntryTest, GeneratedNamesEndWithTheDigitsOfTheCodeLine) {
    CCharEntryTangut tangut(0x17000, &format, kColumn);
    // The name repeats the code line's digits, here five of them, without padding or a prefix.
    EXPECT_EQ(Texts(tangut), (std::vector<std::wstring>{L"17000", L"TANGUT IDEOGRAPH-17000"}));
    CCharEntryNushu nushu(0x1B170, &format, kColumn);
    EXPECT_EQ(Texts(nushu), (std::vector<std::wstring>{L"1B170", L"NUSHU CHARACTER-1B170"}));
    CCharEntryKhitan khitan(0x18B00, &format, kColumn);
    EXPECT_EQ(Texts(khitan), (std::vector<std::wstring>{L"18B00", L"KHITAN SMALL SCRIPT CHARACTER-18B00"}));
    // Laid out like any entry: the glyph of a supplementary code sits further right.
    RECT bounds;
    tangut.GetBounds(bitmap.Context(), bounds);
    EXPECT_GT(bounds.bottom, bounds.top);
    tangut.Draw(bitmap.Context(), kColumn);
    wchar_t copy[100];
    tangut.CopyText(copy, 100);
    EXPECT_STREQ(copy, L"U+17000 TANGUT IDEOGRAPH-17000");
}

TEST_F(GeneratedEntryTest, AnIdeographShowsTheLoadedUnihanLinesInTheirOrder) {
    // Nothing loaded: the name and the code only, and nothing is loaded on the entry's behalf.
    CCharEntryIdeograph bare(0x4E00, &format, kColumn);
    EXPECT_EQ(Texts(bare), (std::vector<std::wstring>{L"4E00", L"CJK UNIFIED IDEOGRAPH-4E00"}));
    // Building an entry must not load the database by itself; the missing key sets show that it
    // did not.
    EXPECT_EQ(g_UnihanKeySets, nullptr);

    // The keys are deliberately not in the order of the entry's lines, so the expected texts prove
    // that the entry and not the file decides it. The bytes C4 AB are the UTF-8 form of U+012B.
    ASSERT_TRUE(LoadUnihan("U+4E00\tkJapaneseOn\tICHI ITSU\n"
                           "U+4E00\tkHanyuPinyin\t10001.010:y\xC4\xAB,q\xC4\xAB\n"
                           "U+4E00\tkPrimaryNumeric\t1\n"
                           "U+4E00\tkOtherNumeric\t7\n"
                           "U+4E00\tkDefinition\tone; a, an; alone\n"
                           "U+4E00\tkJapaneseKun\tHITOTSU\n"
                           "U+4E01\tkJapaneseOn\tTEI\n"
                           "U+4E02\tkMandarin\tch\xC3\xB9\n"));
    CCharEntryIdeograph one(0x4E00, &format, kColumn);
    // The definition comes first, then the other numeric value before the primary one, the Chinese
    // reading and the Japanese ones. Kun readings are put in lower case before the On readings,
    // which stay in capitals, and a semicolon separates the two; the pinyin value gets a space
    // after its colon and comma.
    EXPECT_EQ(Texts(one), (std::vector<std::wstring>{
                              L"4E00", L"CJK UNIFIED IDEOGRAPH-4E00", kBullet + L"one; a, an; alone",
                              kBullet + L"Numeric Value: 7", kBullet + L"Numeric Value: 1",
                              kBullet + L"Chinese: 10001.010: y\u012B, q\u012B",
                              kBullet + L"Japanese: hitotsu; ICHI ITSU"}));
    CCharEntryIdeograph onlyOn(0x4E01, &format, kColumn);
    // Without a Kun reading the separator is left out as well.
    EXPECT_EQ(Texts(onlyOn).back(), kBullet + L"Japanese: TEI");
    // A value of a key the entries do not show makes no line.
    CCharEntryIdeograph none(0x4E02, &format, kColumn);
    EXPECT_EQ(Texts(none).size(), 2u);

    // The lines are laid out as cross references, under the name.
    RECT bounds;
    one.GetBounds(bitmap.Context(), bounds);
    CPageElem* last = one.Lines();
    while (last->GetNext())
        last = last->GetNext();
    // The added lines count towards the entry's height, with one line spacing after the last.
    EXPECT_EQ(bounds.bottom, last->Rect().bottom + format.lineSpacing[1]);
    EXPECT_EQ(last->Rect().left, kColumn.left + format.tabs[2] + format.indents[0]);
}

TEST_F(GeneratedEntryTest, UnifiedIdeographOneWithTheRealUnihanData) {
    ASSERT_TRUE(LoadRealUnihan()) << "scripts/setup puts the plain parts into build/data/unihan";
    CCharEntryIdeograph one(0x4E00, &format, kColumn);
    // The expected texts are tied to this version of the data. There is one numeric line, as this
    // character has no second numeric value there.
    EXPECT_EQ(Texts(one), (std::vector<std::wstring>{
                              L"4E00", L"CJK UNIFIED IDEOGRAPH-4E00", kBullet + L"one; a, an; alone",
                              kBullet + L"Numeric Value: 1", kBullet + L"Chinese: 10001.010: y\u012B",
                              kBullet + L"Japanese: hitotsu hitotabi hajime; ICHI ITSU"}));
    one.Draw(bitmap.Context(), kColumn);
    bitmap.Bitmap().SavePng(L"char-entry-4E00.png");
}

// Only F900..FAFF show the sequence they stand for, and only from loaded variation data.
TEST_F(GeneratedEntryTest, CompatibilityIdeographsOfTheFirstBlockShowTheirVariationSequence) {
    LoadList("@@\tF900\tCJK Compatibility Ideographs\tFAFF\n"
             "F900\tCJK COMPATIBILITY IDEOGRAPH-F900\n"
             "\t: 8C48\n"
             "@@\t2F800\tCJK Compatibility Ideographs Supplement\t2FA1F\n"
             "2F800\tCJK COMPATIBILITY IDEOGRAPH-2F800\n"
             "\t: 4E3D\n");
    CItem* next;
    // The constructor writes the item that ended the entry into next, so one variable serves the
    // three entries in turn.
    CCharEntryCompatIdeograph before(ItemOf(0xF900), next, 0xF900, &format, kColumn);
    // The code, the name and the decomposition from the list.
    EXPECT_EQ(Texts(before).size(), 3u) << "no variation data loaded";

    CTextFile file((std::wstring(TESSERA_UNICODE_DATA) + L"\\StandardizedVariants.txt").c_str(), false,
                   CP_UTF8);
    // Has to succeed before the next entry is built, since its variation line is made from these
    // data.
    ASSERT_TRUE(ReadVariationData(file));
    CCharEntryCompatIdeograph f900(ItemOf(0xF900), next, 0xF900, &format, kColumn);
    std::vector<std::wstring> texts = Texts(f900);
    ASSERT_EQ(texts.size(), 4u);
    // The sequence is the unified ideograph 8C48 followed by the variation selector FE00, and it
    // comes after the lines from the list.
    EXPECT_EQ(texts[3], L"~ 8C48 FE00\u00A0");
    // The extra line is not an item of the list, so the entry still ends at the header of the next
    // block.
    EXPECT_EQ(next->type, ItemType::BlockStart);
    CCharEntryCompatIdeograph supplement(ItemOf(0x2F800), next, 0x2F800, &format, kColumn);
    EXPECT_EQ(Texts(supplement).size(), 3u);
    // Shows that the missing line comes from the entry's range check and not from a gap in the
    // data.
    EXPECT_NE(FindStandardizedVariation(0x2F800), nullptr) << "the data have one, the entry shows none";
}

} // namespace
