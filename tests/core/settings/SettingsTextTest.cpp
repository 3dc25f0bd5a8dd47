/*
 * Tests the text form of settings, one Name=value line for each registry value, in both
 * directions. Import goes from file bytes through CTextFile and ImportSettingsText into a registry
 * key; export goes from a key through CKeyState::ExportFile into a file. KeyValues then turns a
 * key into a map whose entries start with "dword " or "text ", so that type and content are
 * compared together. Import depends on global hooks, which have to be set before it runs, while
 * export works without them.
 */
#include "core/base/Except.h"
#include "core/settings/SettingsText.h"
#include "core/settings/State.h"
#include "core/settings/StateValue.h"
#include "core/files/TextFile.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettingsRoot.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Zero is a kind the import accepts; a result of -1 makes it fail.
int ProjectKind(const CTextFile&) {
    return 0;
}

// Installs the importer's hooks for one test and takes them away after it.
class CSettingsHooks {
public:
    // Without a filter the import takes every valid setting name.
    explicit CSettingsHooks(SettingsFileKindHook kind, SettingsNameFilterHook filter = nullptr) {
        g_SettingsFileKind = kind;
        g_SettingsNameFilter = filter;
    }
    // Runs on a failed assertion or an exception too, so the next test starts without hooks. It
    // sets them to null and does not bring back earlier ones, so two of these objects must not be
    // nested.
    ~CSettingsHooks() {
        g_SettingsFileKind = nullptr;
        g_SettingsNameFilter = nullptr;
    }
};

// A group that is nothing but its key, so that export and import carry exactly the key's values.
class CKeyState : public CState {
public:
    // Open is called here and not in the base constructor because virtual calls reach the
    // overrides below only once the base is built.
    explicit CKeyState(const std::wstring& keyPath) { Open(keyPath.c_str()); }
    void Save(HKEY) override {}
    void Load(HKEY) override {}
    bool IsModified() const override { return false; }
    void Reset() override {}
};

using Values = std::map<std::wstring, std::wstring>;

// What importing the bytes into a new key of the root leaves in that key.
Values ImportInto(const CTestSettingsRoot& root, const wchar_t* group, const std::string& bytes,
                  int& written) {
    CTempFolder temp;
    std::wstring path = temp.Write(L"import.tpj", bytes);
    CRegCloseKey key(root.Open(group));
    CTextFile file(path.c_str(), false, CP_ACP);
    // Assigned only when the import returns; if it throws, the caller's count keeps its old value.
    written = ImportSettingsText(key.Get(), file);
    return KeyValues(key.Get());
}

} // namespace

TEST(SettingsText, ImportLineRules) {
    // Backslashes count only in a run that ends at an 'n', or at the start of a value. In a\\\nb
    // the first two make one backslash and the third makes a line feed with the 'n'; in \\server
    // nothing changes. A leading backslash before what would read as a number is dropped and keeps
    // the value a text: \0x10 gives the text 0x10, while \0x1.txt is no number and keeps its
    // backslash.
    struct {
        const char* line;
        Values expected;
    } cases[] = {
        {"Scale=0x64", {{L"Scale", L"dword 100"}}},
        {"Scale=0xF10", {{L"Scale", L"dword 3856"}}},
        {"Max=0xffffffff", {{L"Max", L"dword 4294967295"}}},
        // Only "0x" and hex digits of a DWORD make a number.
        {"Big=0x100000000", {{L"Big", L"text 0x100000000"}}},
        {"File=0x1.txt", {{L"File", L"text 0x1.txt"}}},
        {"Scale=0x", {{L"Scale", L"text 0x"}}},
        {"Upper=0X10", {{L"Upper", L"text 0X10"}}},
        {"=Scale=0x10", {{L"Scale", L"dword 16"}}},
        {"Eq=a=b", {{L"Eq", L"text a=b"}}},
        {"Empty=", {{L"Empty", L"text "}}},
        // Names that are empty or no setting names write nothing.
        {"=x", {}},
        {"==", {}},
        {"Scale = 0x64", {}},
        {"1abc=5", {}},
        {"; Scale=0x64", {}},
        {"", {}},
        {R"(Title=first\nsecond)", {{L"Title", L"text first\nsecond"}}},
        // A single backslash before 'n' is a line feed, as files written before doubling have it;
        // other backslashes stay as they are.
        {R"(Old=..\new\x.fmt)", {{L"Old", L"text ..\new\\x.fmt"}}},
        {R"(Unc=\\server\share)", {{L"Unc", LR"(text \\server\share)"}}},
        {R"(Path=..\\new\x.fmt)", {{L"Path", LR"(text ..\new\x.fmt)"}}},
        {R"(Odd=a\\\nb)",
         {{L"Odd", LR"(text a\)"
                   L"\nb"}}},
        {R"(Text=\0x10)", {{L"Text", L"text 0x10"}}},
        {R"(Text=\\0x10)", {{L"Text", LR"(text \0x10)"}}},
        {R"(Text=\0x1.txt)", {{L"Text", LR"(text \0x1.txt)"}}},
    };
    CTestSettingsRoot root;
    CSettingsHooks hooks(ProjectKind);
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // No import returns -1, so a count that was not set cannot pass for the zero some cases
        // expect.
        int written = -1;
        // A key of its own for each case, so that no value of an earlier line shows up in the
        // comparison.
        std::wstring group = L"Case" + std::to_wstring(++index);
        EXPECT_EQ(ImportInto(root, group.c_str(), std::string(c.line) + "\r\n", written), c.expected);
        // Lines that write nothing are not counted either, which is why the size of the expected
        // map is the count.
        EXPECT_EQ(written, static_cast<int>(c.expected.size()));
    }
}

TEST(SettingsText, ImportStopsAtASectionLineAndFailsOnALineWithoutEquals) {
    CTestSettingsRoot root;
    CSettingsHooks hooks(ProjectKind);
    CTempFolder temp;
    std::wstring path = temp.Write(L"a.tpj", "A=0x1\r\n\r\n[BlockList]\r\nB=0x2\r\n");
    {
        CRegCloseKey key(root.Open(L"Section"));
        CTextFile file(path.c_str(), false, CP_ACP);
        EXPECT_EQ(ImportSettingsText(key.Get(), file), 1);
        // The section line is not used up: the next read returns it, so the caller can carry on
        // with the section from the same file object.
        EXPECT_STREQ(file.ReadLine(), L"[BlockList]");
        EXPECT_EQ(KeyValues(key.Get()), (Values{{L"A", L"dword 1"}}));
    }
    int written = 0;
    try {
        ImportInto(root, L"Broken", "A=0x1\r\nbroken\r\nB=0x2\r\n", written);
        ADD_FAILURE() << "a line without '=' was accepted";
    } catch (const CRuntimeErrorException& e) {
        EXPECT_EQ(e.MessageId(), IDS_ERROR_LOADING_FILE);
    }
    CRegCloseKey broken(root.Open(L"Broken"));
    // Nothing is rolled back: A was written before the bad line was reached and stays, while B
    // after it was not imported.
    EXPECT_EQ(KeyValues(broken.Get()), (Values{{L"A", L"dword 1"}}));
}

TEST(SettingsText, ImportNeedsAFileKindAndTakesOnlyTheNamesTheFilterAccepts) {
    CTestSettingsRoot root;
    const std::string bytes = "Scale=0x64\r\nOther=1\r\n";
    int written = 0;
    // Two ways to have no kind: no hook at all, and a hook that answers -1. The plus sign turns
    // the lambda into a plain function pointer, which the list needs for a common element type.
    for (SettingsFileKindHook kind :
         {static_cast<SettingsFileKindHook>(nullptr), +[](const CTextFile&) { return -1; }}) {
        CSettingsHooks hooks(kind);
        EXPECT_THROW(ImportInto(root, L"NoKind", bytes, written), CRuntimeErrorException);
    }
    // Created after the loop, because the loop's objects clear the same globals when they go. The
    // kind 1 from the first function is what the import passes to the filter.
    CSettingsHooks hooks(
        +[](const CTextFile&) { return 1; },
        +[](int kind, const wchar_t* name) { return kind == 1 && wcscmp(name, L"Scale") == 0; });
    EXPECT_EQ(ImportInto(root, L"Filtered", bytes, written), (Values{{L"Scale", L"dword 100"}}));
    // Other is a valid name, but the filter refuses it, so it is neither written nor counted.
    EXPECT_EQ(written, 1);
}

TEST(SettingsText, ExportThenImportGivesBackEveryValue) {
    CTestSettingsRoot root;
    CSettingsHooks hooks(ProjectKind);
    // Chosen for what a plain Name=value line would lose. Number is a text that would come back as
    // dword 65 if it were written as 0x41, Slashed would lose its backslash, the \n in Path and
    // Names would turn into a line feed, and Feed has backslashes directly before real line feeds.
    const Values kept = {
        {L"Scale", L"dword 100"},
        {L"Zero", L"dword 0"},
        {L"Max", L"dword 4294967295"},
        {L"Title", L"text first\nsecond"},
        {L"Path", LR"(text ..\new\x.fmt)"},
        {L"Names", LR"(text C:\Data\names\a.lst)"},
        {L"Unc", LR"(text \\new-server\share)"},
        {L"Feed", LR"(text a\)"
                  L"\n"
                  LR"(\\)"
                  L"\n"},
        {L"Tail", LR"(text a\)"},
        {L"Number", L"text 0x41"},
        {L"Slashed", LR"(text \0x41)"},
        {L"Empty", L"text "},
        {L"Accents", L"text Caf\u00E9 \u00BD"},
    };
    CTempFolder temp;
    std::wstring path = temp.Path(L"out.tpj");
    {
        CRegCloseKey key(root.Open(L"Source"));
        for (const auto& value : kept) {
            const std::wstring& text = value.second;
            // rfind from position 0 only tests the start of the text. The tags are then cut off by
            // length, six characters for "dword " and five for "text ".
            if (text.rfind(L"dword ", 0) == 0)
                PutDword(key.Get(), value.first.c_str(), std::stoul(text.substr(6)));
            else
                PutText(key.Get(), value.first.c_str(), text.substr(5));
        }
        // Neither the unnamed value nor a name that is no setting name goes into the file.
        PutText(key.Get(), L"", L"unnamed");
        PutText(key.Get(), L"Chart Font", L"Arial");
    }
    ASSERT_TRUE(CKeyState(root.Path(L"Source")).ExportFile(path.c_str()));

    // The bytes are checked as well, because an export and an import with the same mistake would
    // cancel each other out. Numbers are written in lower-case hex, and the single bytes for the
    // accents hold for an ANSI code page such as 1252.
    std::string bytes = CTempFolder::Read(path);
    for (const char* line : {"Scale=0x64\r\n", "Max=0xffffffff\r\n", "Title=first\\nsecond\r\n",
                             R"(Path=..\\new\x.fmt)"
                             "\r\n",
                             R"(Unc=\\\\new-server\share)"
                             "\r\n",
                             "Accents=Caf\xE9 \xBD\r\n"})
        EXPECT_NE(bytes.find(line), std::string::npos) << line;
    EXPECT_EQ(bytes.find("unnamed"), std::string::npos);
    EXPECT_EQ(bytes.find("Chart Font"), std::string::npos);

    CKeyState target(root.Path(L"Target"));
    ASSERT_TRUE(target.ImportFile(path.c_str()));
    // Equal to the number of kept values, so the two extra names were not imported either.
    EXPECT_EQ(target.GetImportedCount(), static_cast<int>(kept.size()));
    CRegCloseKey key(root.Open(L"Target"));
    EXPECT_EQ(KeyValues(key.Get()), kept);
}

TEST(SettingsText, ExportKeepsTheByteOrderMarkOfTheFileItReplacesAndMarksTextsBeyondAnsi) {
    CTestSettingsRoot root;
    CSettingsHooks hooks(ProjectKind);
    const std::wstring text = L"\u03A9 caf\u00E9";
    {
        CRegCloseKey key(root.Open(L"Source"));
        PutText(key.Get(), L"Name", text);
    }
    const std::string utf8Line = "Name=\xCE\xA9 caf\xC3\xA9\r\n";
    // The UTF-16 texts contain NUL bytes, so their lengths are given; without them the string
    // would end at the first NUL. The expected 28 bytes are the two of the mark and 13 characters
    // of two bytes each. The digit 1 is written \x31 because \01 would be read as one octal
    // escape.
    struct {
        const char* name;
        std::string before, after;
    } files[] = {
        {"UTF-8 mark", "\xEF\xBB\xBFOld=1\r\n", "\xEF\xBB\xBF" + utf8Line},
        {"UTF-16LE mark", std::string("\xFF\xFEO\0=\0\x31\0", 8),
         std::string("\xFF\xFEN\0a\0m\0e\0=\0\xA9\x03 \0c\0a\0f\0\xE9\0\r\0\n\0", 28)},
        // The ANSI code page has no omega: rather than lose it, the file gets a UTF-8 mark.
        {"no mark", "Old=1\r\n", "\xEF\xBB\xBF" + utf8Line},
    };
    CTempFolder temp;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        std::wstring path = temp.Write(L"marked.tpj", file.before);
        ASSERT_TRUE(CKeyState(root.Path(L"Source")).ExportFile(path.c_str()));
        // Of the old content only the mark survives; the line Old=1 is gone.
        EXPECT_EQ(CTempFolder::Read(path), file.after);
        ASSERT_TRUE(CKeyState(root.Path(L"Target")).ImportFile(path.c_str()));
        CRegCloseKey key(root.Open(L"Target"));
        EXPECT_EQ(KeyValues(key.Get()), (Values{{L"Name", L"text " + text}}));
    }
}

TEST(SettingsText, TheLongestTextLoadsAndExportsWhileALongerOneFailsBoth) {
    CTestSettingsRoot root;
    // Needed for the second export, which reports its failure in a message box.
    CScriptedModal modal;
    const std::wstring longest(kSettingTextCapacity - 1, L'x');
    {
        CRegCloseKey key(root.Open(L"Source"));
        PutText(key.Get(), L"Text", longest);
        CStringStateValue value;
        value.InitText(L"Text", L"default");
        EXPECT_TRUE(value.TryLoad(key.Get()));
        EXPECT_EQ(value.Get(), longest);
    }
    CTempFolder temp;
    std::wstring path = temp.Write(L"out.tpj", "Old=1\r\n");
    ASSERT_TRUE(CKeyState(root.Path(L"Source")).ExportFile(path.c_str()));
    // No mark is added, since the replaced file had none and the text is plain ASCII.
    EXPECT_EQ(CTempFolder::Read(path), "Text=" + std::string(longest.size(), 'x') + "\r\n");

    {
        CRegCloseKey key(root.Open(L"Source"));
        // With one more character the text and its NUL no longer fit the capacity.
        PutText(key.Get(), L"Text", longest + L"x");
        CStringStateValue value;
        value.InitText(L"Text", L"default");
        // A text that is too long is not cut: the load reports failure and the default stays.
        EXPECT_FALSE(value.TryLoad(key.Get()));
        EXPECT_STREQ(value.Get(), L"default");
    }
    // A cut export is a failure, and the file it would have replaced stays as it was.
    temp.Write(L"out.tpj", "Old=1\r\n");
    // The answer is set up before the call that shows the box.
    modal.AnswerMessageBox(IDOK);
    EXPECT_FALSE(CKeyState(root.Path(L"Source")).ExportFile(path.c_str()));
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"Error saving to file (" + path + L").");
    EXPECT_EQ(CTempFolder::Read(path), "Old=1\r\n");
}
