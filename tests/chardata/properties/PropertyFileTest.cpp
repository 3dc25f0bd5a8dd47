/*
 * Feeds small hand-written property files to the two kinds of reader and checks the values, the
 * defaults and the reports that come out. CUCDPropPredefined collects its values during Read and
 * merges them in BuildProperty, which fails on a conflict, while CSingleEnumPropFile fills one
 * property directly. Reports go to a scripted modal whose answers have to be queued beforehand and
 * which decide whether reading goes on, goes on silently or ends with an exception. The properties
 * obtained are released by the tests.
 */
#include "chardata/properties/SingleEnumPropFile.h"
#include "chardata/properties/UCDPropPredefined.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Lookup is not const, hence the cast. A value without a name gives an empty string, so an unnamed
// default can be compared like any other value.
std::wstring Name(const CProperty& property, unsigned c) {
    const wchar_t* name = property.GetValueName(const_cast<CProperty&>(property).Lookup(c));
    return name ? name : L"";
}

// The property merged from the text, null on a conflict.
CProperty* ReadText(const std::string& text, int group) {
    // The folder lasts only for this call. The returned property does not need the file any more
    // and has to be released by the caller.
    CTempFolder folder;
    std::wstring path = folder.Write(L"prop.txt", text);
    return LoadPropertyFile(path.c_str(), group);
}

} // namespace

TEST(PropertyFile, EachMissingLineGivesItsOwnRangeItsDefault) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"DerivedBidiClass.txt", "# @missing: 0000..10FFFF; Left_To_Right\n"
                                                              "# @missing: 0590..05FF; Right_To_Left\n"
                                                              "# @missing: 0600..07BF; AL\n"
                                                              "0041          ; ON # LATIN\n"
                                                              "05C0          ; NSM\n"
                                                              "05D0..05EA    ; R\n"
                                                              "0600          ; AN\n");
    CTextFile file(path.c_str(), false, CP_UTF8);
    CUCDPropPredefined reader(file, PredefinedGroup::Bidi);
    // Read counts lines of both sorts: three "@missing" lines and four with data.
    EXPECT_EQ(reader.Read(), 7);
    CProperty* property = reader.BuildProperty();
    ASSERT_NE(property, nullptr);
    EXPECT_STREQ(property->GetName(), L"Bidi");
    // The line for the whole code space sets the property's own default, here L under its long
    // name. The two narrower lines give R and AL inside their ranges.
    EXPECT_EQ(property->GetDefault(), 0);
    // The cases sit on both sides of each border: 0x5C1 is unlisted but lies in 0590..05FF and
    // gives R, 0x7BF is the last with AL, and 0x7C0 falls back to L.
    const std::pair<unsigned, const wchar_t*> cases[] = {
        {0x40, L"L"},  {0x41, L"ON"},  {0x42, L"L"},   {0x590, L"R"},  {0x5C0, L"NSM"}, {0x5C1, L"R"},
        {0x5FF, L"R"}, {0x600, L"AN"}, {0x601, L"AL"}, {0x7BF, L"AL"}, {0x7C0, L"L"},   {0x10FFFF, L"L"}};
    for (const auto& c : cases)
        EXPECT_EQ(Name(*property, c.first), c.second) << std::hex << c.first;
    CBitSet* rtl = reader.GetValueSet(1);
    ASSERT_NE(rtl, nullptr);
    // The range 0590..05FF has 0x70 code points, and 05C0 is taken out by its NSM line. The
    // explicit run 05D0..05EA is R already and adds nothing.
    EXPECT_EQ(rtl->Count(), 0x70u - 1);
    property->Release();
}

// In each text some code point is claimed by two values, such as 0045 in the first one. The shapes
// differ because a test of run ends alone would miss some of them.
TEST(PropertyFile, EveryOverlapOfTwoValuesMakesTheMergeFail) {
    const char* overlaps[] = {
        "0041..005A ; W\n0045 ; N\n",                 // nested
        "0041..0050 ; W\n0048..0060 ; N\n",           // overlapping in part
        "0041..0045 ; W\n0041..0050 ; N\n",           // same start
        "0041..0050 ; W\n0045..0050 ; N\n",           // same end
        "0041 ; W\n0050..0060 ; W\n0030..0070 ; N\n", // one run over both runs of another value
        "0030..0031 ; A\n0041..0050 ; W\n0049 ; N\n", // behind an earlier run
    };
    for (const char* text : overlaps)
        EXPECT_EQ(ReadText(text, PredefinedGroup::EastAsianWidth), nullptr) << text;

    // Runs that only touch are no conflict: 0046 fits exactly between 0045 and 0047, and W keeps
    // both its runs.
    CProperty* property =
        ReadText("0041..0045 ; W\n0046 ; N\n0047..0050 ; W\n", PredefinedGroup::EastAsianWidth);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(Name(*property, 0x45), L"W");
    EXPECT_EQ(Name(*property, 0x46), L"N");
    EXPECT_EQ(Name(*property, 0x50), L"W");
    // Without an "@missing" line the default is -1, a value without a name.
    EXPECT_EQ(property->Lookup(0x51), -1);
    property->Release();
}

TEST(PropertyFile, NewerAgesAreAddedToTheList) {
    CProperty* property =
        ReadText("0041 ; 1.1\n0042..0043 ; 16.0\n0044 ; 17.0\n0045 ; 16.0\n", PredefinedGroup::Age);
    ASSERT_NE(property, nullptr);
    // The number given to an added age is not fixed, so the test compares numbers with each other
    // and checks the names separately.
    long newer = property->Lookup(0x42);
    EXPECT_EQ(Name(*property, 0x42), L"16.0");
    // The second 16.0 comes after 17.0 was added and still gets the earlier number, so a repeated
    // age is added once.
    EXPECT_EQ(property->Lookup(0x45), newer);
    EXPECT_NE(property->Lookup(0x44), newer);
    EXPECT_EQ(Name(*property, 0x44), L"17.0");
    EXPECT_EQ(Name(*property, 0x41), L"1.1");
    property->Release();
}

TEST(PropertyFile, BadLinesAreReportedThroughTheErrorBox) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"EastAsianWidth.txt", "XYZ ; W\n"
                                                            "0041 ; Wide\n"
                                                            "0042 ; Wider\n"
                                                            "0043 ; W\n");
    CScriptedModal modal;
    // Retry skips the bad line and goes on, so the next bad line is reported too.
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDIGNORE);
    CTextFile file(path.c_str(), false, CP_UTF8);
    CUCDPropPredefined reader(file, PredefinedGroup::EastAsianWidth);
    // Lines that were refused are counted as well.
    EXPECT_EQ(reader.Read(), 4);
    // Ignore silences the reports of the rest of the file.
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
    const auto& calls = modal.Calls();
    EXPECT_NE(calls[0].text.find(L"Character code or range expected: XYZ"), std::wstring::npos)
        << calls[0].text;
    EXPECT_NE(calls[1].text.find(L"Corrupt or unsupported value: Wide"), std::wstring::npos) << calls[1].text;
    EXPECT_NE(calls[1].caption.find(L"East Asian Width"), std::wstring::npos) << calls[1].caption;
    // The error state covers the whole file and is not undone by the good line at the end.
    EXPECT_TRUE(reader.HasError());
    CProperty* property = reader.BuildProperty();
    ASSERT_NE(property, nullptr);
    // The line after the ignored errors still takes effect, while 0041, whose value was refused,
    // is left without one.
    EXPECT_EQ(Name(*property, 0x43), L"W");
    EXPECT_EQ(Name(*property, 0x41), L"");
    property->Release();

    modal.AnswerMessageBox(IDABORT);
    // Abort leaves the load as an exception, so no property is returned that would need a release.
    EXPECT_THROW(ReadText("0041 ; Wide\n", PredefinedGroup::EastAsianWidth), CUserAbortException);
    // PredefinedGroup::Count is no group, and the constructor refuses it before anything is read.
    EXPECT_THROW(CUCDPropPredefined(file, PredefinedGroup::Count), CExcept);
}

TEST(PropertyFile, SingleValueFileWritesStraightIntoItsProperty) {
    const KeywordPair layouts[] = {{0, L"CENTER"}, {1, L"LEFTKERN"}, {2, L"RIGHTKERN"}};
    // Loose matching lets "Center" in the file stand for CENTER. The three values are numbered 0
    // to 2, so 3, the default without a directive, is no named value.
    CKeywordList values(layouts, 3, L"Mark Layout", KeywordMatch::Loose);
    CTempFolder folder;
    std::wstring bad = folder.Write(L"bad.cmb", "# @missing: 0000..00FF; CENTER\n"
                                                "0300 ; Center\n"
                                                "0301..0302 ; LEFTKERN\n"
                                                "0305 ;\n");
    std::wstring good = folder.Write(L"good.cmb", "# @missing: 0000..10FFFF; RIGHTKERN\n"
                                                  "# @missing: 0000..10FFFF; CENTER\n"
                                                  "0301 ; LEFTKERN\n"
                                                  "0305 ;\n");
    {
        // The inner block ends this modal and its count before the second half creates its own.
        CScriptedModal modal;
        modal.AnswerMessageBox(IDRETRY);
        modal.AnswerMessageBox(IDRETRY);
        CTextFile file(bad.c_str(), false, CP_UTF8);
        // With false as the last argument a line without a value, such as "0305 ;", is an error;
        // with true, as used for the good file, it passes without a report.
        CSingleEnumPropFile reader(file, values, false);
        EXPECT_EQ(reader.Read(), 4);
        ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
        EXPECT_NE(modal.Calls()[0].text.find(L"Invalid range for default"), std::wstring::npos);
        EXPECT_NE(modal.Calls()[1].text.find(L"A property value is missing"), std::wstring::npos);
        CProperty* property = reader.GetProperty();
        // The directive covers only 0000..00FF and is refused, since this reader has one default
        // for the whole property. The default therefore stays 3, as the lookup of 0x303 also
        // shows.
        EXPECT_EQ(property->GetDefault(), 3);
        EXPECT_EQ(property->Lookup(0x300), 0);
        EXPECT_EQ(property->Lookup(0x302), 1);
        EXPECT_EQ(property->Lookup(0x303), 3);
        property->Release();
    }
    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    CTextFile file(good.c_str(), false, CP_UTF8);
    CSingleEnumPropFile reader(file, values, true);
    reader.Read();
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
    EXPECT_NE(modal.Calls()[0].text.find(L"Duplicate directive ignored"), std::wstring::npos);
    CProperty* property = reader.GetProperty();
    // The first directive wins: RIGHTKERN is 2, and the later CENTER is dropped with the one
    // report.
    EXPECT_EQ(property->GetDefault(), 2);
    EXPECT_EQ(property->Lookup(0x300), 2);
    EXPECT_EQ(property->Lookup(0x301), 1);
    // A duplicate directive is reported but does not put the reader into its error state.
    EXPECT_FALSE(reader.HasError());
    property->Release();
}
