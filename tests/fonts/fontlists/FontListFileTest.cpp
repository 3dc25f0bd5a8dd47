/*
 * Runs CFontParser::ReadFontList over small list files and checks which lines become records,
 * which flags are set and which messages appear. ReadList serves the table tests: it writes the
 * text to a temporary file, queues the answers, parses, and reduces the outcome to values that
 * compare directly. A section statement governs the lines after it, and sectionsOnly decides
 * whether lines outside named sections are read as well.
 */
#include "core/files/TextFile.h"
#include "fonts/fontlists/FontParser.h"
#include "fonts/fontlists/FontRecList.h"
#include "resources/ResourceIds.h"
#include "tests/fonts/fontlists/FontRecText.h"
#include "tests/support/ReportedMessage.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Sections LATIN, GREEK, * and $$, lines before the first section, comments and a bad statement.
const char kSections[] = "; a combined font list\r\n"
                         "# for the section tests\r\n"
                         "Before, 10\r\n"
                         "\r\n"
                         "$LATIN\r\n"
                         "Arial, 12, B ; the comment is cut off\r\n"
                         "Times New Roman,9,I\r\n"
                         "$GREEK Greek and Coptic\r\n"
                         "Greek Face, 10\r\n"
                         "$*\r\n"
                         "Every, 10\r\n"
                         "$$\r\n"
                         "Dollar, 11\r\n"
                         "$!bad\r\n"
                         "Never, 10\r\n";

struct ReadResult {
    std::wstring faces; // "face@line|..."
    int flags;
    std::vector<int> messages;
};

// answers is the number of message boxes the list is expected to raise. Each is answered with
// IDRETRY, so reading goes on to the end of the text.
ReadResult ReadList(const std::string& text, const wchar_t* section, bool sectionsOnly, int answers) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.cfl", text);
    CScriptedModal modal;
    for (int i = 0; i < answers; ++i)
        modal.AnswerMessageBox(IDRETRY);
    CTextFile file(path.c_str(), false, CP_ACP);
    CFontParser parser(&file, section, sectionsOnly);
    CFontRecList list;
    // ReadFontList runs inside this initializer and fills list, which the loop below then reads.
    ReadResult result{L"", parser.ReadFontList(&list), {}};
    for (int i = 0; i < list.GetCount(); ++i)
        result.faces += std::wstring(i ? L"|" : L"") + list.At(i)->faceName + L"@" +
                        std::to_wstring(list.At(i)->lineNumber);
    // The texts are turned back into resource ids, so the cases can name a message without
    // repeating its wording.
    for (const CScriptedModal::Call& call : modal.Calls())
        result.messages.push_back(IdentifyMessage(call.text, FontListMessageIds()));
    return result;
}

} // namespace

TEST(FontListFile, SectionStatementsChooseTheLinesRead) {
    struct Case {
        const wchar_t* section;
        bool sectionsOnly;
        const wchar_t* faces;
        int flags;
    };
    const Case cases[] = {
        {L"LATIN", false, L"Before@3|Arial@6|Times New Roman@7|Every@11|Dollar@13|Never@15", 0},
        {L"LATIN", true, L"Arial@6|Times New Roman@7|Every@11", 0},
        // Only "*" matches: the lines are read, but the section was not found under its name.
        {L"CYRILLIC", true, L"Every@11", FontListFlag::SectionNotFound},
        {nullptr, false, L"Before@3|Arial@6|Times New Roman@7|Greek Face@9|Every@11|Dollar@13|Never@15", 0},
    };
    for (const Case& c : cases) {
        // One answer is enough in each case, for the bad statement. CYRILLIC sets SectionNotFound
        // but raises no second box, because $* still gave a record.
        ReadResult result = ReadList(kSections, c.section, c.sectionsOnly, 1);
        EXPECT_EQ(result.faces, c.faces) << (c.section ? c.section : L"(none)") << c.sectionsOnly;
        EXPECT_EQ(result.flags, c.flags);
        // The bad statement is reported once and not read as a font line.
        EXPECT_EQ(result.messages, std::vector<int>{IDS_FONT_LIST_BAD_SECTION});
    }
    // The global keeps the value of the latest read, here the null section with its seven records,
    // so this check depends on which case comes last.
    EXPECT_EQ(g_FontListLineCount, 7);
}

TEST(FontListFile, ListsWithoutRecordsAreReportedWithTheirFlags) {
    struct Case {
        const char* text;
        const wchar_t* section;
        int flags;
        std::vector<int> messages;
    };
    // A section that exists but holds no font line counts as empty, even if another section has
    // records. If the section itself is missing, that message replaces the one for an empty list.
    // In the last case the incomplete line is reported first and the empty list after it, which
    // takes two answers.
    const Case cases[] = {
        {"; only a comment\r\n\r\n", nullptr, FontListFlag::NoElements, {IDS_FONT_LIST_EMPTY}},
        {"$LATIN\r\n$GREEK\r\nGreek Face, 10\r\n", L"LATIN", FontListFlag::NoElements, {IDS_FONT_LIST_EMPTY}},
        {"$LATIN\r\nArial, 12\r\n",
         L"CYRILLIC",
         FontListFlag::NoElements | FontListFlag::SectionNotFound,
         {IDS_FONT_LIST_SECTION_MISSING}},
        {"$LATIN\r\nArial\r\n",
         L"LATIN",
         FontListFlag::NoElements | FontListFlag::ParseError | FontListFlag::NoElementsAfterError,
         {IDS_FONT_INCOMPLETE_DESCRIPTION, IDS_FONT_LIST_EMPTY}},
    };
    for (const Case& c : cases) {
        // The number of answers follows from the expected messages, so a new case needs no
        // separate count.
        ReadResult result = ReadList(c.text, c.section, true, static_cast<int>(c.messages.size()));
        EXPECT_EQ(result.faces, L"") << c.text;
        EXPECT_EQ(result.flags, c.flags) << c.text;
        EXPECT_EQ(result.messages, c.messages) << c.text;
    }
}

TEST(FontListFile, TheMissingSectionIsNamedInTheWarning) {
    CTempFolder folder;
    std::wstring path = folder.Write(L"fonts.cfl", "$LATIN\r\nArial, 12\r\n");
    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    CTextFile file(path.c_str(), false, CP_ACP);
    CFontParser parser(&file, L"CYRILLIC", true);
    CFontRecList list;
    parser.ReadFontList(&list);
    const std::wstring& text = modal.Last(CScriptedModal::Kind::MessageBox).text;
    // The parser is given the bare name, and the warning shows it with the $ it has in the file.
    EXPECT_NE(text.find(L"section $CYRILLIC."), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"fonts.cfl"), std::wstring::npos) << text;
}
