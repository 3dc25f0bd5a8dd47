/*
 * Checks the texts of parse reports and what the user's answer to them does. The functions that
 * compose captions, excerpts and cuts are tested directly, without a box. The report functions run
 * through CScriptedModal, which supplies the queued answers and records each box for comparison.
 * What they do depends on two pieces of state: the CParseContext, which carries the location and
 * the abort flags, and the global g_ParseSuppressions, which remembers ignored messages. Both
 * start fresh for each fixture test.
 */
#include "core/base/Except.h"
#include "core/text/Modules.h"
#include "core/parse/ParseReports.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Res(UINT id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0 the call stores a pointer to the string inside the resource. That
    // string need not end in a NUL, so the returned count gives its length.
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text, n);
}

std::wstring Excerpt(unsigned int badChar, const wchar_t* after, const wchar_t* start) {
    CRefString out;
    FormatErrorExcerpt(badChar, after, start, out);
    return out.Chars();
}

class ParseReports : public testing::Test {
protected:
    ParseReports() {
        // The list is global. A message ignored in an earlier test would show no box here, so it
        // is emptied before and after each test.
        g_ParseSuppressions.Clear();
        context.filePath.AssignText(L"C:\\data\\NamesList.txt");
        context.sourceKind.AssignText(L"names list");
        context.lineNumber = 12;
    }
    ~ParseReports() override { g_ParseSuppressions.Clear(); }

    size_t Boxes() const { return modal.Count(CScriptedModal::Kind::MessageBox); }
    const CScriptedModal::Call& LastBox() const { return modal.Last(CScriptedModal::Kind::MessageBox); }

    CScriptedModal modal;
    CParseContext context;
};

} // namespace

TEST(ParseErrorText, ComposesCaptionLocationMessageAndHint) {
    const std::wstring hint = Res(IDS_ABORT_RETRY_IGNORE_HINT);
    // An empty hint would let the comparisons below succeed without showing that it is appended.
    ASSERT_FALSE(hint.empty());
    struct {
        const char* name;
        const wchar_t *message, *aText, *tText, *suffix, *location;
        // A line of -1 leaves out the brackets, while 0 is shown as "(0)".
        int line;
        // Each %a and %t is replaced, but the inserted text is not searched again: with "%t" for
        // %a and "%a" for %t, "%a|%t|%a" becomes "%t|%a|%t". A null or empty suffix gives
        // "Unspecified file", and a null location leaves the bracketed line number on its own.
        std::wstring caption, text;
    } cases[] = {
        {"full", L"Bad %t in %a", L"0041", L"@@", L"names list", L"N.txt", 7, L"Error Parsing names list",
         L"N.txt(7):\n\nBad @@ in 0041"},
        {"no line", L"m", nullptr, nullptr, L"kind", L"P.tpj", -1, L"Error Parsing kind", L"P.tpj:\n\nm"},
        {"line 0 is shown", L"m", nullptr, nullptr, L"kind", L"P.tpj", 0, L"Error Parsing kind",
         L"P.tpj(0):\n\nm"},
        {"no suffix, no location", L"m", nullptr, nullptr, nullptr, nullptr, 3,
         L"Error Parsing Unspecified file", L"(3):\n\nm"},
        {"empty suffix", L"m", nullptr, nullptr, L"", L"", -1, L"Error Parsing Unspecified file", L":\n\nm"},
        {"inserted text is not searched", L"%a|%t|%a", L"%t", L"%a", L"k", L"f", 1, L"Error Parsing k",
         L"f(1):\n\n%t|%a|%t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CParseErrorText box = ComposeParseErrorText(L"Error Parsing", c.message, c.aText, c.tText, c.suffix,
                                                    c.location, c.line);
        EXPECT_EQ(std::wstring(box.caption.Chars()), c.caption);
        EXPECT_EQ(std::wstring(box.text.Chars()), c.text + hint);
    }
}

TEST(ParseErrorText, ExcerptShowsFortyCharactersOnEachSide) {
    std::wstring line;
    for (int i = 0; i < 200; ++i)
        line += static_cast<wchar_t>(L'a' + i % 26);
    line[100] = L'#';
    const wchar_t* start = line.c_str();
    // The pointer is just behind the bad character at 100. The excerpt takes 60 to 99 in front and
    // 101 to 140 behind. Only the cut at the end is marked with dots.
    EXPECT_EQ(Excerpt(L'#', start + 101, start),
              line.substr(60, 40) + L"[#]" + line.substr(101, 40) + L"...");

    // Exactly 40 characters behind the bad one are shown in full, and dots begin with the 41st. A
    // tab is written as "\t" so that it can be seen. With a null pointer behind the character
    // nothing is marked, and the start of the line is shown, cut after 40.
    struct {
        const char* name;
        const wchar_t* text;
        int badAt; // index of the bad character; -1: after is null
        unsigned int badChar;
        std::wstring excerpt;
    } cases[] = {
        {"short line", L"ab#cd", 2, L'#', L"ab[#]cd"},
        {"tab", L"ab\tcd", 2, L'\t', L"ab[\\t]cd"},
        {"first character", L"#cd", 0, L'#', L"[#]cd"},
        {"last character", L"ab#", 2, L'#', L"ab[#]"},
        {"pair", L"a\U0001F600b", 1, 0x1F600, L"a[\U0001F600]b"},
        {"40 after, no dots", L"#0123456789012345678901234567890123456789", 0, L'#',
         L"[#]0123456789012345678901234567890123456789"},
        {"41 after", L"#01234567890123456789012345678901234567890", 0, L'#',
         L"[#]0123456789012345678901234567890123456789..."},
        {"no after", L"whole line", -1, L'x', L"whole line"},
        {"no after, long line", L"0123456789012345678901234567890123456789012", -1, L'x',
         L"0123456789012345678901234567890123456789..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer goes behind the whole character. For the pair at index 1 that is index 3, as
        // it takes two units.
        const wchar_t* after = c.badAt < 0 ? nullptr : c.text + c.badAt + (c.badChar > 0xFFFF ? 2 : 1);
        EXPECT_EQ(Excerpt(c.badChar, after, c.text), c.excerpt);
    }
    const wchar_t* end = L"line";
    // If both pointers are equal, no character lies in front to be marked, so the end of the line
    // is named and the text from there on follows. A null start leaves the output string
    // unchanged.
    EXPECT_EQ(Excerpt(L' ', end + 4, end + 4), L"<end of line>");
    EXPECT_EQ(Excerpt(L' ', end, end), L"<end of line>line");
    CRefString kept(L"kept");
    FormatErrorExcerpt(L'x', end, nullptr, kept);
    EXPECT_STREQ(kept.Chars(), L"kept");
}

// A character above U+FFFF is two units of the line; every caller that names one of them as the bad
// character gets the whole character, and no cut leaves half of one.
TEST(ParseErrorText, ExcerptsAndCutsKeepSurrogatePairsWhole) {
    const std::wstring a39(39, L'a'), a40(40, L'a');
    // The # is at index 41, so 40 units of context would begin at index 1, on the second half of
    // the pair. The context drops the pair and keeps 39.
    const std::wstring pairFirst = L"\U0001F600" + a39 + L"#";
    const std::wstring pairAfter = L"#" + a39 + L"\U0001F600b";
    // Literals are split behind a lone half because the letters b, c and d would otherwise be read
    // as more hex digits. A half without its partner is shown as U+FFFD.
    struct {
        const char* name;
        std::wstring text;
        int badAt; // the unit named as the bad character, after is just behind it
        std::wstring excerpt;
    } cases[] = {
        {"high half named", L"ab\U0001F600cd", 2, L"ab[\U0001F600]cd"},
        {"low half named", L"ab\U0001F600cd", 3, L"ab[\U0001F600]cd"},
        {"lone high half",
         L"ab\xD83D"
         L"cd",
         2, L"ab[\xFFFD]cd"},
        {"lone low half",
         L"ab\xDE00"
         L"cd",
         2, L"ab[\xFFFD]cd"},
        {"lone halves around",
         L"\xDE00"
         L"b#c\xD83D",
         2,
         L"\xFFFD"
         L"b[#]c\xFFFD"},
        {"context would start inside a pair", pairFirst, 41, a39 + L"[#]"},
        {"context would end inside a pair", pairAfter, 0, L"[#]" + a39 + L"..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* text = c.text.c_str();
        // The bad character is passed as a single unit, with the pointer just behind it, even
        // where that lies in the middle of a pair. The function has to look at the neighbouring
        // unit to find the other half.
        EXPECT_EQ(Excerpt(text[c.badAt], text + c.badAt + 1, text), c.excerpt);
    }

    EXPECT_STREQ(CutReportText(L"short").Chars(), L"short");
    // Forty units is the limit; the forty-first turns into dots.
    EXPECT_EQ(std::wstring(CutReportText((a40 + L"x").c_str()).Chars()), a40 + L"...");
    EXPECT_EQ(std::wstring(CutReportText((a39 + L"\U0001F600").c_str()).Chars()), a39 + L"...");
    // The second argument is the length of the text, not the limit. Here 41 leaves out the b, so
    // the result is the same as one line above. For "abcdef" a length of 3 leaves three characters
    // and no dots, and -1 means up to the end of the string.
    EXPECT_EQ(std::wstring(CutReportText((a39 + L"\U0001F600b").c_str(), 41).Chars()), a39 + L"...");
    EXPECT_STREQ(CutReportText(L"abcdef", 3).Chars(), L"abc");
    EXPECT_STREQ(CutReportText(L"a\xD83D", -1).Chars(), L"a\xFFFD");
    EXPECT_STREQ(CutReportText(nullptr).Chars(), L"");
}

TEST_F(ParseReports, TextsOfTheFileAreShownCutAndComposedTextsAsTheyAre) {
    const std::wstring longText(100, L'q'), cut = std::wstring(40, L'q') + L"...";
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDRETRY);
    // Both texts may come from a file, so both are cut after 40 characters, each at its place in
    // the message.
    EXPECT_TRUE(ReportParseError(IDS_TAB_EXPECTED, context, longText.c_str(), longText.c_str()));
    EXPECT_EQ(LastBox().text.find(longText), std::wstring::npos);
    EXPECT_NE(LastBox().text.find(L"\n\n " + cut + L" \n\nFound at or after character " + cut),
              std::wstring::npos);
    // The code takes the second place as four hex digits, while the token is cut as before.
    EXPECT_TRUE(ReportParseCodeError(longText.c_str(), context, IDS_TAB_EXPECTED, 0x41));
    EXPECT_NE(LastBox().text.find(L"\n\n " + cut + L" \n\nFound at or after character 0041"),
              std::wstring::npos);
    // Text composed by the caller is not cut, so the caller has to limit its length.
    EXPECT_TRUE(ReportParseErrorComposed(IDS_TAB_EXPECTED, context, longText.c_str(), L"t"));
    EXPECT_NE(LastBox().text.find(L"character " + longText), std::wstring::npos);
}

TEST_F(ParseReports, RetryShowsAgainAndIgnoreSilencesUntilTheListIsEmptied) {
    // Retry lets the same message come up again, so the second call shows a box too. Its Ignore
    // silences the third call, which makes two boxes for three calls.
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDIGNORE);
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, L"a", L"t"));
    // This message has neither %a nor %t, so the texts passed in do not appear and the %1 stays as
    // it is.
    EXPECT_EQ(std::wstring(LastBox().text),
              L"C:\\data\\NamesList.txt(12):\n\nCannot open file %1" + Res(IDS_ABORT_RETRY_IGNORE_HINT));
    EXPECT_EQ(LastBox().caption, L"Error parsing  names list");
    EXPECT_EQ(LastBox().owner, nullptr);
    // The second button is the default, which is Retry in a box with Abort, Retry and Ignore.
    // Pressing Enter thus goes on without silencing anything.
    EXPECT_EQ(LastBox().flags,
              static_cast<UINT>(MB_ABORTRETRYIGNORE | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TASKMODAL));
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, L"a", L"t"));
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, L"a", L"t"));
    EXPECT_EQ(Boxes(), 2u);

    g_ParseSuppressions.Clear();
    modal.AnswerMessageBox(IDRETRY);
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, L"a", L"t"));
    EXPECT_EQ(Boxes(), 3u);
}

TEST_F(ParseReports, TheSuppressionListKeepsAtMost25Messages) {
    // These are 26 messages for 25 places. 2000 to 2024 are kept, and 2025 is dropped although its
    // box was answered with Ignore, so it is shown again. That box is the 27th, as 2000 stays
    // silent.
    for (int id = 2000; id < 2026; ++id) {
        modal.AnswerMessageBox(IDIGNORE);
        EXPECT_TRUE(ReportParseError(id, context, nullptr, nullptr));
    }
    EXPECT_EQ(g_ParseSuppressions.Count(), CParseSuppressions::kCapacity);
    EXPECT_TRUE(g_ParseSuppressions.Contains(2024, L"error"));
    EXPECT_FALSE(g_ParseSuppressions.Contains(2025, L"error"));
    modal.AnswerMessageBox(IDRETRY);
    EXPECT_TRUE(ReportParseError(2025, context, nullptr, nullptr));
    EXPECT_TRUE(ReportParseError(2000, context, nullptr, nullptr));
    EXPECT_EQ(Boxes(), 27u);
}

TEST_F(ParseReports, AbortThrowsOrStopsTheReader) {
    context.throwOnAbort = true;
    modal.AnswerMessageBox(IDABORT);
    try {
        ReportParseError(IDS_CANNOT_OPEN_FILE, context, nullptr, nullptr);
        ADD_FAILURE() << "Abort did not throw";
    } catch (const CUserAbortException& e) {
        // The exception carries the path of the file being read, so the code that catches it can
        // name the file without the context.
        EXPECT_EQ(e.MessageId(), IDS_READING_CANCELLED);
        EXPECT_STREQ(e.Detail(), L"C:\\data\\NamesList.txt");
    }

    // Without throwing, Abort returns false and sets stopped. From then on other messages return
    // false as well without a box, so a reader can unwind through further reports. The abort is
    // not recorded as an ignored message.
    context.throwOnAbort = false;
    modal.AnswerMessageBox(IDABORT);
    EXPECT_FALSE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, nullptr, nullptr));
    EXPECT_TRUE(context.stopped);
    EXPECT_FALSE(ReportParseError(IDS_NO_CMAP_SUBTABLE_3_1, context, nullptr, nullptr));
    EXPECT_FALSE(ReportParseCodeError(L"x", context, IDS_CMAP_SUBTABLE_NOT_FORMAT_4, 0x41));
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(g_ParseSuppressions.Count(), 0);
}

TEST_F(ParseReports, AbortCanActAsIgnore) {
    // This flag comes before throwOnAbort: Abort is treated as Ignore, so the call returns true,
    // nothing is thrown and the second report stays silent.
    context.abortSuppresses = true;
    context.throwOnAbort = true;
    modal.AnswerMessageBox(IDABORT);
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, nullptr, nullptr));
    EXPECT_TRUE(ReportParseError(IDS_CANNOT_OPEN_FILE, context, nullptr, nullptr));
    EXPECT_FALSE(context.stopped);
    EXPECT_EQ(Boxes(), 1u);
}

// Message IDS_NAME_DISALLOWED_CHARACTER reads "Disallowed character in name for %a:\n\n%t".
TEST_F(ParseReports, CodeErrorsNameTheCodePointAndTheExcerpt) {
    for (int i = 0; i < 4; ++i)
        modal.AnswerMessageBox(IDRETRY);
    const std::wstring location = L"C:\\data\\NamesList.txt(12):\n\n";
    const std::wstring hint = Res(IDS_ABORT_RETRY_IGNORE_HINT);
    EXPECT_TRUE(ReportParseCodeError(L"tok", context, IDS_NAME_DISALLOWED_CHARACTER, 0x41));
    EXPECT_EQ(LastBox().text, location + L"Disallowed character in name for 0041:\n\ntok" + hint);
    // A value above 10FFFF is no code point and is shown as "(-1)" instead of a hex number.
    EXPECT_TRUE(ReportParseCodeError(L"tok", context, IDS_NAME_DISALLOWED_CHARACTER, 0x110000));
    EXPECT_EQ(LastBox().text, location + L"Disallowed character in name for (-1):\n\ntok" + hint);

    // The second tab is at index 14: five digits, a tab and eight letters. The pointer 15 into the
    // line is just behind it, as the excerpt needs.
    const wchar_t* line = L"1F600\tGRINNING\tFACE";
    EXPECT_TRUE(
        ReportParseCodeErrorAt(context, IDS_NAME_DISALLOWED_CHARACTER, 0x1F600, L'\t', line, line + 15));
    EXPECT_EQ(LastBox().text,
              location + L"Disallowed character in name for 1F600:\n\n1F600\tGRINNING[\\t]FACE" + hint);
    // The form without a code leaves the place of %a empty, so the colon follows the blank.
    EXPECT_TRUE(ReportParseErrorAt(context, IDS_NAME_DISALLOWED_CHARACTER, L'\t', line, line + 15));
    EXPECT_EQ(LastBox().text,
              location + L"Disallowed character in name for :\n\n1F600\tGRINNING[\\t]FACE" + hint);
}

TEST_F(ParseReports, AMissingProjectFileIsReportedOncePerProject) {
    modal.AnswerMessageBox(IDIGNORE);
    EXPECT_TRUE(ReportMissingProjectFile(L"D:\\a.tpj", L"D:\\gone.lst"));
    EXPECT_EQ(LastBox().caption, L"Error Parsing Tessera Project File");
    EXPECT_EQ(
        std::wstring(LastBox().text),
        L"D:\\a.tpj:\n\nTessera cannot find the following file: \nD:\\gone.lst\n\nTo fix this issue, use "
        L"File/Open... to open the missing file manually and save the project.\nYou can also correct the "
        L"Tessera project file (*.tpj) in an editor and reload the file.\n" +
            Res(IDS_ABORT_RETRY_IGNORE_HINT));
    // Ignore is remembered for the project file and not for the missing one, so another missing
    // file of the same project stays silent.
    EXPECT_TRUE(ReportMissingProjectFile(L"D:\\a.tpj", L"D:\\other.lst"));
    EXPECT_EQ(Boxes(), 1u);

    // Another project is asked about afresh. Retry leads to true and a new box on the next call,
    // while Abort gives false and does not throw.
    modal.AnswerMessageBox(IDRETRY);
    modal.AnswerMessageBox(IDABORT);
    EXPECT_TRUE(ReportMissingProjectFile(L"D:\\b.tpj", L"D:\\gone.lst"));
    EXPECT_FALSE(ReportMissingProjectFile(L"D:\\b.tpj", L"D:\\gone.lst"));
    EXPECT_EQ(Boxes(), 3u);
}

TEST_F(ParseReports, FrenchNameRulesAreAskedWithFileAndLine) {
    const std::wstring question = Res(IDS_FRENCH_RULES_QUESTION), buttons = Res(IDS_FRENCH_RULES_BUTTONS);
    modal.AnswerMessageBox(IDYES);
    EXPECT_TRUE(AskFrenchNameRules(L"N.txt", L"names list", 42));
    EXPECT_EQ(LastBox().caption, L"Error parsing names list");
    EXPECT_EQ(std::wstring(LastBox().text), L"N.txt(42): " + question + buttons);
    EXPECT_EQ(LastBox().flags, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_TASKMODAL));

    modal.AnswerMessageBox(IDNO);
    // With a file name of 500 characters the name and line are left out of the text, so the
    // question itself is still shown whole. A null kind becomes "file" in the caption.
    std::wstring longName(500, L'x');
    EXPECT_FALSE(AskFrenchNameRules(longName.c_str(), nullptr, 1));
    EXPECT_EQ(LastBox().caption, L"Error parsing file");
    EXPECT_EQ(std::wstring(LastBox().text), question + buttons);

    // A kind that is too long for the caption is cut, which leaves 511 characters in all.
    modal.AnswerMessageBox(IDYES);
    EXPECT_TRUE(AskFrenchNameRules(L"f", longName.c_str(), 1));
    EXPECT_EQ(LastBox().caption.size(), 511u);
}

TEST(RefString, ReplaceFirst) {
    // Just the first match is replaced, so the second %t stays. A null replacement removes the
    // match, and an empty search text finds nothing and leaves the string as it was.
    struct {
        const wchar_t *text, *find, *replacement, *result;
        bool replaced;
    } cases[] = {
        {L"a%ta%t", L"%t", L"XY", L"aXYa%t", true}, {L"abc", L"c", nullptr, L"ab", true},
        {L"abc", L"x", L"y", L"abc", false},        {L"", L"a", L"b", L"", false},
        {L"abc", L"", L"y", L"abc", false},
    };
    for (const auto& c : cases) {
        CRefString s(c.text);
        EXPECT_EQ(s.ReplaceFirst(c.find, c.replacement), c.replaced);
        EXPECT_STREQ(s.Chars(), c.result);
    }
}
