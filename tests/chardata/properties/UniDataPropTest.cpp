/*
 * Reads a small file in the UnicodeData format and checks the five properties that come out of it,
 * together with the reports on its faulty lines. The first test drives CUniDataProp by hand: the
 * answers to the message boxes are queued, Read goes through the file, and the finished properties
 * are then fetched and looked up by code. The second test gets the general category alone,
 * straight from a path.
 */
#include "chardata/properties/UniDataProp.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Three of the lines are faulty in one field each: 0F72 has the combining class 300, 2041 the
// category Xx, and 4DG2 is no hexadecimal code. The reports come in this order.
const char kUnicodeData[] = "0028;LEFT PARENTHESIS;Ps;0;ON;;;;;Y;OPENING PARENTHESIS;;;;\n"
                            "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n"
                            "0080;<Test, First>;Cc;0;BN;;;;;N;;;;;\n"
                            "0090;<Test, Last>;Cc;0;BN;;;;;N;;;;;\n"
                            "00BD;VULGAR FRACTION ONE HALF;No;0;ON;<fraction> 0031 2044 0032;;;1/2;N;;;;;\n"
                            "00C0;LATIN CAPITAL LETTER A WITH GRAVE;Lu;0;L;0041 0300;;;;N;;;;00E0;\n"
                            "0300;COMBINING GRAVE ACCENT;Mn;230;NSM;;;;;N;;;;;\n"
                            "064E;ARABIC FATHA;Mn;30;NSM;;;;;N;;;;;\n"
                            "0F72;TIBETAN VOWEL SIGN I;Mn;300;NSM;;;;;N;;;;;\n"
                            "\n"
                            "# a comment line\n"
                            "2041;CARET INSERTION POINT;Xx;0;ON;;;;;N;;;;;\n"
                            "3400;<CJK Ideograph Extension A, First>;Lo;0;L;;;;;N;;;;;\n"
                            "4DBF;<CJK Ideograph Extension A, Last>;Lo;0;L;;;;;N;;;;;\n"
                            "4DC1;HEXAGRAM FOR THE CREATIVE HEAVEN;So;0;ON;;;;;N;;;;;\n"
                            "4DG2;BAD CODE;Lu;0;R;;;;;N;;;;;\n";

// A value without a name gives an empty string, as a std::wstring must not be built from a null
// pointer. An empty expectation below therefore means that the value has no name.
std::wstring Name(CProperty* property, unsigned c) {
    const wchar_t* name = property->GetValueName(property->Lookup(c));
    return name ? name : L"";
}

} // namespace

TEST(UniDataProp, FiveFieldsOfEveryLineWithRangesAndReports) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"UnicodeData.txt", kUnicodeData);
    CScriptedModal modal;
    // Each of the three reports takes one answer, and Retry lets the reading go on behind the
    // faulty line.
    for (int i = 0; i < 3; ++i)
        modal.AnswerMessageBox(IDRETRY);
    CTextFile file(path.c_str(), false, 1252);
    CUniDataProp reader(file);
    // The result counts lines and not entries: the empty line, the comment and the line with the
    // bad code are among the 16.
    EXPECT_EQ(reader.Read(), 16);
    ASSERT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 3u);
    const wchar_t* reports[] = {L"Corrupt Combining class token: 300",
                                L"Corrupt General Category property token Xx",
                                L"Character code expected: 4DG2"};
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(modal.Calls()[i].text.find(reports[i]), std::wstring::npos) << modal.Calls()[i].text;
    // The line with the bad code is skipped, not written at the code before it.
    EXPECT_TRUE(reader.HasError());

    CProperty* gc = reader.GetProperty(UniDataField::GeneralCategory);
    CProperty* bidi = reader.GetProperty(UniDataField::BidiClass);
    CProperty* dt = reader.GetProperty(UniDataField::DecompositionType);
    CProperty* cc = reader.GetProperty(UniDataField::CombiningClass);
    CProperty* mirrored = reader.GetProperty(UniDataField::Mirrored);
    ASSERT_TRUE(gc && bidi && dt && cc && mirrored);
    struct Case {
        unsigned code;
        const wchar_t *gc, *bidi, *dt, *cc, *mirrored;
    };
    // A faulty field costs only itself: 0F72 loses its class name but keeps Mn and NSM, and 2041
    // falls back to Cn but keeps ON. Code 4000 has no line and gets its values from the pair 3400
    // and 4DBF around it, while 4DC0, just behind that pair, stays unassigned. A decomposition
    // without a tag, as at 00C0, reads as <canon>.
    const Case cases[] = {
        {0x28, L"Ps", L"ON", L"", L"0", L"Y"},
        {0x29, L"Cn", L"", L"", L"", L""},
        {0x41, L"Lu", L"L", L"", L"0", L"N"},
        // A bracketed name up to 009F never closes a range.
        {0x81, L"Cn", L"", L"", L"", L""},
        {0x90, L"Cc", L"BN", L"", L"0", L"N"},
        {0xBD, L"No", L"ON", L"<fraction>", L"0", L"N"},
        {0xC0, L"Lu", L"L", L"<canon>", L"0", L"N"},
        {0x300, L"Mn", L"NSM", L"", L"230", L"N"},
        {0x64E, L"Mn", L"NSM", L"", L"10", L"N"},
        {0xF72, L"Mn", L"NSM", L"", L"", L"N"},
        {0x2041, L"Cn", L"ON", L"", L"0", L"N"},
        {0x3400, L"Lo", L"L", L"", L"0", L"N"},
        {0x4000, L"Lo", L"L", L"", L"0", L"N"},
        {0x4DBF, L"Lo", L"L", L"", L"0", L"N"},
        {0x4DC0, L"Cn", L"", L"", L"", L""},
        {0x4DC1, L"So", L"ON", L"", L"0", L"N"},
        {0x4DC2, L"Cn", L"", L"", L"", L""},
        {0x10FFFF, L"Cn", L"", L"", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Name(gc, c.code), c.gc);
        EXPECT_EQ(Name(bidi, c.code), c.bidi);
        EXPECT_EQ(Name(dt, c.code), c.dt);
        EXPECT_EQ(Name(cc, c.code), c.cc);
        EXPECT_EQ(Name(mirrored, c.code), c.mirrored);
    }
    // Each property fetched from the reader is released once by the test.
    for (CProperty* property : {gc, bidi, dt, cc, mirrored})
        property->Release();
}

TEST(UniDataProp, GeneralCategoryFromAPath) {
    CTempFolder folder;
    std::wstring path =
        folder.Write(L"UnicodeData.txt", "0041;LATIN CAPITAL LETTER A;Lu;0;L;;;;;N;;;;0061;\n");
    CProperty* gc = LoadGeneralCategoryFile(path.c_str());
    ASSERT_NE(gc, nullptr);
    EXPECT_STREQ(gc->GetName(), L"General Category");
    // The file gives Lu for 0041, which is value 14. Code 0042 has no line and so holds the
    // default 13, the value that the test above sees under the name Cn.
    EXPECT_EQ(gc->Lookup(0x41), 14);
    EXPECT_EQ(gc->Lookup(0x42), 13);
    // The caller holds the one reference, so the Release below is the last.
    EXPECT_EQ(gc->GetReferenceCount(), 1);
    gc->Release();
}
