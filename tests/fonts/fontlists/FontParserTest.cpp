/*
 * Parses single font descriptions and compares the outcome with a table of expected records and
 * messages. The list form takes switches such as /O or /X, while the table form ignores them.
 * ParseOne turns a record or a reported error into one string, so both kinds of row share one
 * comparison. Lines that give a record then go through ExpectDescriptionRoundTrip, which makes a
 * font, writes its description and parses that again.
 */
#include "fonts/fontlists/FontParser.h"
#include "fonts/fontlists/FontRec.h"
#include "fonts/model/SingleFont.h"
#include "tests/fonts/fontlists/FontRecText.h"
#include "resources/ResourceIds.h"
#include "tests/support/ReportedMessage.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Comparing with Table gives the bool that CFontParser and ParseFontRec take, where true means the
// table form.
enum Form { List, Table };

// A row sets either record or message, not both: a line gives a record or exactly one report.
struct ParseCase {
    Form form;
    const wchar_t* line;
    const wchar_t* record; // the expected record, or null
    int message;           // the reported message, or 0
};

// What the table form keeps of a record.
std::wstring TableFields(const CFontRec& r) {
    // The ranges and the values of /A, /C and /M are left out, because the table form drops them
    // and a full comparison would fail for lines that use switches.
    return std::wstring(r.faceName) + L"," + std::to_wstring(r.size) + L",w" + std::to_wstring(r.weight) +
           (r.italic ? L",i" : L"") + (r.underline ? L",u" : L"") + L",c" + std::to_wstring(r.charset) +
           L",s" + std::to_wstring(r.baselineShift);
}

// The record's font written as the font table writes it and read back in the table form: every field
// the table form holds comes back.
void ExpectDescriptionRoundTrip(Form form, const wchar_t* line) {
    // The line is read in its own form here, but the description below is parsed in the table form
    // whatever the first form was, since that is how GetDescription writes it.
    CFontRec* record = ParseFontRec(line, form == Table);
    ASSERT_TRUE(record) << line;
    CSingleFont* font = record->CreateFont();
    ASSERT_TRUE(font) << line;
    CRefString description(L"");
    font->GetDescription(description, true, false);
    // The description no longer needs the font, which can go before the text is parsed. The two
    // records are released by hand at the end, as the caller owns what ParseFontRec returns.
    font->Release();
    CFontRec* back = ParseFontRec(description.Chars(), true);
    ASSERT_TRUE(back) << description.Chars();
    EXPECT_EQ(TableFields(*back), TableFields(*record)) << line << L" -> " << description.Chars();
    back->Release();
    record->Release();
}

// One line parsed in one form: the record's text, or the message the parse reported as "#id".
std::wstring ParseOne(Form form, const wchar_t* line) {
    CScriptedModal modal;
    // Queued even for lines that should parse, so that an unexpected message turns up as "#id" in
    // the compared text.
    modal.AnswerMessageBox(IDRETRY);
    CDynArray<wchar_t*> lines;
    // The array takes non-const pointers, hence the cast. The lines are string literals and must
    // not be written to.
    lines.Add(const_cast<wchar_t*>(line));
    CFontParser parser(&lines, form == Table);
    // Has to come before ParseFontLine, which parses the line the parser stands on. This is the
    // first line, so the record carries number 1.
    EXPECT_TRUE(parser.NextLine());
    CFontRec* record = parser.ParseFontLine();
    std::wstring text;
    if (record) {
        text = DescribeFontRec(*record);
        EXPECT_EQ(record->lineNumber, 1);
        record->Release();
    } else {
        EXPECT_TRUE(parser.ResultFlags() & FontListFlag::ParseError);
    }
    // Exactly one box adds its id. None, or more than one, adds nothing, and a row that expects a
    // message then fails on the comparison.
    if (modal.Count(CScriptedModal::Kind::MessageBox) == 1) {
        const CScriptedModal::Call& box = modal.Last(CScriptedModal::Kind::MessageBox);
        EXPECT_EQ(box.flags & MB_TYPEMASK, static_cast<UINT>(MB_ABORTRETRYIGNORE));
        text += L"#" + std::to_wstring(IdentifyMessage(box.text, FontListMessageIds()));
    }
    return text;
}

} // namespace

// Style letters set the weight, 300 for L, 500 for M, 600 for S and 700 for B, and B wins over L
// in LB. A face name is cut to 31 characters, which with the terminator fills the 32 of a LOGFONT.
// Range errors include a reversed /R and a target that runs past the last code point: /O=10FFF0
// would end at 10FFF0 + 7F = 11006F, above 10FFFF.
TEST(FontParser, DescriptionLinesGiveTheirRecordsOrOneReport) {
    // A mapping ends at its start plus the length of the source: /R=0041-005A has 26 codes, so
    // /Q=E000 gives E000-E019, read from 41. /O and /S map 80 hex codes, from 0 and from 80. A
    // first /I excludes everything outside it, so 0370-03FF and 1F00-1FFF leave x0-36F, x400-1EFF
    // and x2000-10FFFF. After an /X it only takes codes back: /X=0400-041F with /I=0410-0413
    // leaves x400-40F and x414-41F.
    const ParseCase cases[] = {
        {List, L"Arial, 12, B", L"Arial,12,w700,c1", 0},
        {List, L"Times New Roman,9,I", L"Times New Roman,9,w400,i,c1", 0},
        {List, L"Face, 12, -3, SYMBOL, LIU", L"Face,12,w300,i,u,c2,s-3", 0},
        {List, L"Face, 12, 3 GREEK", L"Face,12,w400,c161,s3", 0},
        {List, L"Face, 12, M", L"Face,12,w500,c1", 0},
        {List, L"Face, 12, LB", L"Face,12,w700,c1", 0},
        {List, L"Face, 12, S", L"Face,12,w600,c1", 0},
        {List, L"A face whose name is longer than thirty-one, 10",
         L"A face whose name is longer tha,10,w400,c1", 0},
        {List, L"Arial, 22, /M=8", L"Arial,22,w400,c1,m8", 0},
        {List, L"Arial, 12, /A=2 /C=25CC", L"Arial,12,w400,c1,a2,b25CC", 0},
        {List, L"Arial, 12, /C=25CC /A=-1.5 /M=6", L"Arial,12,w400,c1,m6,a-1.5,b25CC", 0},
        {List, L"Symbol, 10, /S=E000", L"Symbol,10,w400,c2,map E000-E07F@80", 0},
        {List, L"Arial, 12, /O=0400", L"Arial,12,w400,c1,map 400-47F@0", 0},
        {List, L"Arial, 12, /U=3040 /E=309F", L"Arial,12,w400,c1,map 3040-309F@3040", 0},
        {List, L"Arial, 12, /Q=E000 /R=0041-005A", L"Arial,12,w400,c1,map E000-E019@41", 0},
        {List, L"Arial, 12, /V=E000 /R=3000-30FF", L"Arial,12,w400,c1,map E000-E0FF@3000,e2700", 0},
        {List, L"Arial, 12, /Q=F0000 /R=100000-10FFFD", L"Arial,12,w400,c1,map F0000-FFFFD@100000", 0},
        {List, L"Arial, 22, /I=0370-03FF /I=1F00-1FFF", L"Arial,22,w400,c1,x0-36F,x400-1EFF,x2000-10FFFF", 0},
        {List, L"Arial, 22, /X=0000-007F", L"Arial,22,w400,c1,x0-7F", 0},
        {List, L"Arial, 22, /X=0000-10FFFF", L"Arial,22,w400,c1,x0-10FFFF", 0},
        {List, L"Arial, 12, /O=0400 /X=0400-041F /I=0410-0413",
         L"Arial,12,w400,c1,map 400-47F@0,x400-40F,x414-41F", 0},
        // The table form: style first, then shift and charset; switches are ignored.
        {Table, L"Arial, 22, /X=0000-10FFFF", L"Arial,22,w400,c1", 0},
        {Table, L"Face, 12, BIU,3,SYMBOL", L"Face,12,w700,i,u,c2,s3", 0},
        {Table, L"Face, 12, S", L"Face,12,w600,c1", 0},
        {Table, L"Face, 12, ,3", L"Face,12,w400,c1,s3", 0},
        {Table, L"Face, 12, ,-2,MAC", L"Face,12,w400,c77,s-2", 0},
        {Table, L"Face, 12, ,OEM", L"Face,12,w400,c255", 0},
        {Table, L"Face, 12, I, /M=8 anything", L"Face,12,w400,i,c1", 0},
        // Errors: each is reported once and gives no record.
        {List, L"Arial", nullptr, IDS_FONT_INCOMPLETE_DESCRIPTION},
        {List, L"Arial, big", nullptr, IDS_FONT_INCOMPLETE_DESCRIPTION},
        {Table, L"Arial,", nullptr, IDS_FONT_INCOMPLETE_DESCRIPTION},
        {List, L"Arial, 12, /M=8 /M=9", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /A=2 /M=8 /A=3", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /M=1000", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /M=-5", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, junk", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /Z=0041", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /O=04G0", nullptr, IDS_FONT_UNEXPECTED_SWITCH},
        {List, L"Arial, 12, /Q=E000", nullptr, IDS_FONT_R_SWITCH_EXPECTED},
        {List, L"Arial, 12, /V=E000 /X=0000-0040", nullptr, IDS_FONT_R_SWITCH_EXPECTED},
        {List, L"Arial, 12, /U=3040", nullptr, IDS_FONT_R_SWITCH_EXPECTED},
        {List, L"Arial, 12, /O=110000", nullptr, IDS_FONT_VALUE_OUT_OF_RANGE},
        {List, L"Arial, 12, /O=10FFFF", nullptr, IDS_FONT_VALUE_OUT_OF_RANGE},
        {List, L"Arial, 12, /C=1F600", nullptr, IDS_FONT_VALUE_OUT_OF_RANGE},
        {List, L"Arial, 12, /Q=F0000 /R=F0000-10FFFF", nullptr, IDS_FONT_VALUES_OUT_OF_RANGE},
        {List, L"Arial, 12, /Q=100001 /R=0000-FFFF", nullptr, IDS_FONT_VALUES_OUT_OF_RANGE},
        {List, L"Arial, 12, /Q=E000 /R=0100-00FF", nullptr, IDS_FONT_VALUES_OUT_OF_RANGE},
        {List, L"Arial, 12, /U=3040 /E=303F", nullptr, IDS_FONT_VALUES_OUT_OF_RANGE},
        {List, L"Arial, 12, /O=10FFF0", nullptr, IDS_FONT_VALUES_OUT_OF_RANGE},
        {List, L"Arial, 12, /O=0400 /S=0500", nullptr, IDS_FONT_RANGE_SWITCH_EXPECTED},
        {List, L"Arial, 12, /X=0000-007F 5", nullptr, IDS_FONT_RANGE_SWITCH_EXPECTED},
        {List, L"Arial, 12, /X=0000-110000", nullptr, IDS_FONT_RANGE_SWITCH_EXPECTED},
    };
    for (const ParseCase& c : cases) {
        std::wstring expected = c.record ? c.record : L"";
        if (c.message)
            expected += L"#" + std::to_wstring(c.message);
        EXPECT_EQ(ParseOne(c.form, c.line), expected) << c.line;
        // Error rows have no record to build a font from, so they skip the round trip.
        if (c.record)
            ExpectDescriptionRoundTrip(c.form, c.line);
    }
    // Charset 0 with weight 600 is a pair that no row above has. The list form puts the charset
    // before the style here, while the table form expects the style first, so the description has
    // to reorder them.
    ExpectDescriptionRoundTrip(List, L"Face, 12, ANSI, S");
}
