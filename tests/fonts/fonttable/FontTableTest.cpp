/*
 * Checks the font table as a whole: its defaults, what it reads from the settings key, export and
 * import, and the changes made through entries, resizing and the font dialog. A test first
 * prepares the key or scripts the answers to message boxes, then builds a CFontTable, whose
 * constructor reads the key, and compares the descriptions of its fonts. The helper StoreEntries
 * fills the key, and CLockHeldElsewhere keeps g_FontTableLock taken so that the busy paths can be
 * reached. Answers have to be scripted before the call that raises the box.
 */
#include "core/settings/Registry.h"
#include "fonts/fonttable/FontTableLock.h"
#include "fonts/model/CombinedFont.h"
#include "resources/ResourceIds.h"
#include "tests/fonts/fonttable/FontTableTestSupport.h"
#include "tests/support/ReportedMessage.h"
#include <chrono>
#include <thread>

namespace {

// Stores every ID from 5 up to (not including) end with the text, then the given exceptions.
void StoreEntries(HKEY key, int end, const wchar_t* text) {
    for (int id = kFirstStoredFontId; id < end; ++id)
        PutText(key, FontValueName(static_cast<FontId>(id)), text);
}

// Holds g_FontTableLock on another thread, as a running layout does, until the guard ends.
class CLockHeldElsewhere {
public:
    // The constructor waits until the thread reports that it has the lock, so a test can count on
    // the table being busy from the next statement on.
    CLockHeldElsewhere()
        : held(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          done(CreateEventW(nullptr, TRUE, FALSE, nullptr)), holder([this] {
              EnterCriticalSection(g_FontTableLock.Get());
              SetEvent(held);
              WaitForSingleObject(done, INFINITE);
              // A critical section must be left by the thread that entered it, which is why the
              // holder does this itself once it is told to stop.
              LeaveCriticalSection(g_FontTableLock.Get());
          }) {
        WaitForSingleObject(held, INFINITE);
    }
    // The order matters: the signal lets the thread leave the lock, the join waits until it has,
    // and the events are closed when nobody uses them any more.
    ~CLockHeldElsewhere() {
        SetEvent(done);
        holder.join();
        CloseHandle(held);
        CloseHandle(done);
    }

private:
    // The events are declared before the thread because members are initialized in this order; the
    // thread uses both as soon as it starts.
    HANDLE held;
    HANDLE done;
    std::thread holder;
};

} // namespace

TEST_F(FontTableTest, AFreshTableHasTheDefaults) {
    CFontTable table;
    // Indexed by font ID, for the IDs 0 to 4 that are not stored in the key.
    const int sizes[] = {22, 41, 10, 10, 40};
    for (FontId id = 0; id < kFirstStoredFontId; ++id) {
        EXPECT_EQ(table.GetFont(id)->GetNominalSize(), sizes[id]) << id;
        EXPECT_STREQ(table.GetFont(id)->GetFaceName(), L"Lucida Sans Unicode") << id;
    }
    EXPECT_TRUE(table.GetFont(FixedFont::ChartFont)->IsCombined());
    EXPECT_EQ(Description(table, FixedFont::CodePoint), L"Arial Narrow, 6, ");
    EXPECT_EQ(Description(table, FixedFont::BlockHeader), L"Arial, 12, B");
    EXPECT_EQ(Description(table, FixedFont::PageNumber), L"Times New Roman, 10, I");
    EXPECT_EQ(Description(table, FixedFont::Nushu), L"MS Song, 22, ");
    // The default font is Arial at 22 points with Arial's own coverage: the table form ignores the
    // switch that would exclude everything.
    CFont* fallback = table.GetFont(kDefaultFontId);
    EXPECT_STREQ(fallback->GetFaceName(), L"Arial");
    EXPECT_EQ(fallback->GetNominalSize(), 22);
    EXPECT_TRUE(fallback->Covers('A'));
    EXPECT_FALSE(fallback->Covers(0x4E00));
    // An ID that has no font of its own gives the default font, not null.
    EXPECT_EQ(table.GetFont(200), fallback);
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.GetLoadedVersion(), 0u);
    EXPECT_TRUE(modal.Calls().empty());
}

TEST_F(FontTableTest, AVersion1296TableKeepsTheDefaultCjkSources) {
    {
        CRegCloseKey key(root.Open(L"FontTable"));
        PutDword(key.Get(), L"Version", 1296);
        PutDword(key.Get(), L"NumberOfFonts", 42);
        StoreEntries(key.Get(), kFixedFontCount, L"DejaVu Sans, 9");
    }
    CFontTable table;
    EXPECT_EQ(Description(table, FixedFont::CodePoint), L"DejaVu Sans, 9, ");
    EXPECT_EQ(Description(table, FixedFont::PopupLabel), L"DejaVu Sans, 9, ");
    // The key held "DejaVu Sans, 9" for this ID too, but at this version the stored entry is
    // passed over for the source fonts checked here, and the table does not count as modified for
    // it.
    EXPECT_EQ(Description(table, FixedFont::GSource), L"SimSun, 22, ");
    EXPECT_EQ(Description(table, FixedFont::SealDYC), L"TesSmallSeal, 22, ");
    EXPECT_FALSE(table.IsModified());
}

TEST_F(FontTableTest, OnlyTheHeaderFontsATableDidNotStoreFollowThePageHeader) {
    struct Case {
        DWORD numberOfFonts;
        const wchar_t* left;
        // Stored IDs start at 5, so 16 fonts are the IDs 5 to 20, 17 reach 21 and 18 reach 22. The
        // left header font is ID 21 and the right one 22: with 17 fonts the left has its own entry
        // and the right still follows the page header.
        const wchar_t* right;
    } cases[] = {
        {16, L"Liberation Serif, 16, B", L"Liberation Serif, 16, B"},
        {17, L"DejaVu Sans, 9, ", L"Liberation Serif, 16, B"},
        {18, L"DejaVu Sans, 9, ", L"DejaVu Sans, 9, "},
    };
    for (const Case& c : cases) {
        {
            CRegCloseKey key(root.Open(L"FontTable"));
            // With a null subkey this empties the key but keeps it, so each case starts without
            // the entries of the one before.
            RegDeleteTreeW(key.Get(), nullptr);
            PutDword(key.Get(), L"Version", CFontTable::kVersion);
            PutDword(key.Get(), L"NumberOfFonts", c.numberOfFonts);
            StoreEntries(key.Get(), static_cast<int>(c.numberOfFonts) + kFirstStoredFontId,
                         L"DejaVu Sans, 9");
            // Written after StoreEntries, which has already given the page header the common text.
            PutText(key.Get(), FontValueName(FixedFont::PageHeader), L"Liberation Serif, 16, B");
        }
        CFontTable table;
        EXPECT_EQ(Description(table, FixedFont::PageHeaderLeft), c.left) << c.numberOfFonts;
        EXPECT_EQ(Description(table, FixedFont::PageHeaderRight), c.right) << c.numberOfFonts;
        // Beyond the stored ones, the defaults.
        EXPECT_EQ(Description(table, FixedFont::UnihanCodeLabel), L"Arial, 10, ") << c.numberOfFonts;
    }
}

TEST_F(FontTableTest, ATableOfALaterVersionWarnsAndAsksBeforeItIsSaved) {
    {
        CRegCloseKey key(root.Open(L"FontTable"));
        // Later than the table's own version, which is 5392 (0x1510).
        PutDword(key.Get(), L"Version", 6000);
        PutDword(key.Get(), L"NumberOfFonts", 42);
        PutText(key.Get(), FontValueName(FixedFont::CodePoint), L"DejaVu Sans, 7");
    }
    // The warning comes from the constructor, so its answer has to be ready before the table is
    // built.
    modal.AnswerMessageBox(IDOK);
    CFontTable table;
    ASSERT_EQ(modal.Calls().size(), 1u);
    EXPECT_EQ(modal.Calls()[0].text, MessageTemplate(IDS_FONT_TABLE_LATER_VERSION));
    EXPECT_EQ(table.GetLoadedVersion(), 6000u);
    EXPECT_EQ(Description(table, FixedFont::CodePoint), L"DejaVu Sans, 7, ");

    std::wstring path = temp.Path(L"later.ftb");
    // Answering No makes the export return false before a file exists; the same call with Yes then
    // writes it.
    modal.AnswerMessageBox(IDNO);
    EXPECT_FALSE(table.ExportFile(path.c_str()));
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text,
              MessageTemplate(IDS_FONT_TABLE_SAVE_LATER_VERSION));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    modal.AnswerMessageBox(IDYES);
    EXPECT_TRUE(table.ExportFile(path.c_str()));
    // The file gets the version of the table that writes it, 0x1510, not the 6000 that was loaded.
    EXPECT_NE(CTempFolder::Read(path).find("Version=0x1510"), std::string::npos);
}

TEST_F(FontTableTest, ATableWithoutVersionReadsNothing) {
    {
        CRegCloseKey key(root.Open(L"FontTable"));
        PutDword(key.Get(), L"NumberOfFonts", 42);
        StoreEntries(key.Get(), kFixedFontCount, L"DejaVu Sans, 9");
    }
    CFontTable table;
    // The count and the entries are both present, yet without a version they are ignored and the
    // default stays, with no message.
    EXPECT_EQ(Description(table, FixedFont::CodePoint), L"Arial Narrow, 6, ");
    EXPECT_TRUE(modal.Calls().empty());
}

TEST_F(FontTableTest, ASavedTableImportsWithIdenticalDescriptions) {
    std::wstring path = temp.Path(L"table.ftb");
    std::wstring saved[kFixedFontCount];
    {
        CFontTable table;
        const struct {
            FontId id;
            const wchar_t* text;
        } entries[] = {
            {FixedFont::CodePoint, L"DejaVu Sans, 9, BI,3,GREEK"},
            {FixedFont::BlockHeader, L"Liberation Serif, 10, S"},
            {FixedFont::RowColumnLabel, L"Liberation Sans, 8, ,-2,MAC"},
            {FixedFont::CType, L"Liberation Mono, 7, U,SYMBOL"},
            {FixedFont::Notice, L"DejaVu Sans, 10, L,ANSI"},
        };
        // The entries vary style letters, a signed shift and a character set, so that the round
        // trip below covers each optional part of a description.
        for (const auto& entry : entries)
            EXPECT_TRUE(table.SetEntryLocked(entry.id, entry.text)) << entry.text;
        EXPECT_TRUE(table.IsModified());
        for (FontId id = kFirstStoredFontId; id < kFixedFontCount; ++id)
            saved[id] = Description(table, id);
        EXPECT_EQ(saved[FixedFont::RowColumnLabel], L"Liberation Sans, 8, ,-2,MAC");
        ASSERT_TRUE(table.ExportFile(path.c_str()));
        EXPECT_FALSE(table.IsModified());
        CRegCloseKey key(root.Open(L"FontTable"));
        std::map<std::wstring, std::wstring> values = KeyValues(key.Get());
        // 42 font entries plus Version and NumberOfFonts make 44 values.
        EXPECT_EQ(values.size(), 44u);
        EXPECT_EQ(values[L"Version"], L"dword 5392");
        EXPECT_EQ(values[L"NumberOfFonts"], L"dword 42");
    }
    // Without this the next table would read the saved fonts from the key, and the import would
    // prove nothing. The check after it confirms that the defaults are back.
    RegDeleteTreeW(HKEY_CURRENT_USER, root.Path(L"FontTable").c_str());
    CFontTable table;
    EXPECT_EQ(Description(table, FixedFont::CodePoint), L"Arial Narrow, 6, ");
    ASSERT_TRUE(table.ImportFile(path.c_str()));
    for (FontId id = kFirstStoredFontId; id < kFixedFontCount; ++id)
        EXPECT_EQ(Description(table, id), saved[id]) << id;
    EXPECT_TRUE(modal.Calls().empty());
}

TEST_F(FontTableTest, AReferenceEntryLoadsTheSectionOfItsId) {
    std::wstring list =
        temp.Write(L"cjk.cfl", "$GSOURCE\r\nDejaVu Sans, 22\r\n$TSOURCE\r\nLiberation Serif, 22\r\n");
    // Creates the project before the entry is set, so that the reference has a slot to put its
    // list path in.
    Project(ProjectFileSlot::CJKFontList, L"");
    CFontTable table;
    std::wstring entry = L"*(" + list + L"$GSOURCE),22,";
    ASSERT_TRUE(table.SetEntryLocked(FixedFont::GSource, entry.c_str()));
    CFont* g = table.GetFont(FixedFont::GSource);
    ASSERT_TRUE(g->IsCombined());
    EXPECT_STREQ(g->GetName(), (list + L"$GSOURCE").c_str());
    EXPECT_STREQ(g->GetFaceName(), L"DejaVu Sans");
    EXPECT_TRUE(modal.Calls().empty());
    // The G source's reference names the project's CJK font list.
    EXPECT_STREQ(project->GetSlotPath(ProjectFileSlot::CJKFontList), list.c_str());

    // The same text, which names $GSOURCE, is now given to the T source. The table warns about the
    // mismatch and loads $TSOURCE, the section that belongs to the ID.
    modal.AnswerMessageBox(IDOK);
    ASSERT_TRUE(table.SetEntryLocked(FixedFont::TSource, entry.c_str()));
    ASSERT_EQ(modal.Calls().size(), 1u);
    const std::wstring& text = modal.Calls()[0].text;
    EXPECT_NE(text.find(L"Section: GSOURCE!=TSOURCE, FontID MingLiu,22:*("), std::wstring::npos) << text;
    CFont* t = table.GetFont(FixedFont::TSource);
    EXPECT_STREQ(t->GetName(), (list + L"$TSOURCE").c_str());
    EXPECT_STREQ(t->GetFaceName(), L"Liberation Serif");

    CRefString file, section;
    // The section starts at the '$' that follows ".cfl", so the '$' inside the path stays part of
    // the file name: the parts are C:\a$b.cfl and SEC.
    EXPECT_TRUE(ParseCombinedFontRef(L"*(C:\\a$b.cfl$SEC),22,", file, section));
    EXPECT_STREQ(file.Chars(), L"C:\\a$b.cfl");
    EXPECT_STREQ(section.Chars(), L"SEC");
    // Both the section and the closing bracket may be left out.
    EXPECT_TRUE(ParseCombinedFontRef(L"*(list.cfl", file, section));
    EXPECT_STREQ(file.Chars(), L"list.cfl");
    EXPECT_STREQ(section.Chars(), L"");
    EXPECT_FALSE(ParseCombinedFontRef(L"*(list.txt$SEC)", file, section));
    EXPECT_FALSE(ParseCombinedFontRef(L"Arial, 12", file, section));
}

TEST_F(FontTableTest, ResizingKeepsTheStyleAndSaysWhatItDid) {
    CFontTable table;
    EXPECT_TRUE(table.TryResizeFont(FixedFont::BlockHeader, 20));
    EXPECT_EQ(Description(table, FixedFont::BlockHeader), L"Arial, 20, B");
    // The font already has 20 points, so nothing changes and the result is false.
    EXPECT_FALSE(table.TryResizeFont(FixedFont::BlockHeader, 20));
    EXPECT_TRUE(table.TryResizeFont(kDefaultFontId, 30));
    EXPECT_EQ(table.GetFont(kDefaultFontId)->GetNominalSize(), 30);
    // The first ID past the fixed fonts is already out of range.
    EXPECT_THROW(table.TryResizeFont(kFixedFontCount, 10), CIndexOutOfRangeException);
}

TEST_F(FontTableTest, ABusyTableGivesUpAndIsReported) {
    CFontTable table;
    std::wstring path = temp.Path(L"busy.ftb");
    {
        // A thread that owns a critical section may enter it again, so the lock must be held by
        // another thread for this one to be refused.
        CLockHeldElsewhere layout;
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(table.TryResizeFont(FixedFont::BlockHeader, 20));
        auto waited = std::chrono::steady_clock::now() - start;
        // The call keeps trying for a while instead of failing at once, but it must not block
        // until the layout ends.
        EXPECT_GE(waited, std::chrono::milliseconds(40));
        EXPECT_LT(waited, std::chrono::milliseconds(1000));
        // Null here means busy: for the main font's face a free table returns a set.
        EXPECT_EQ(table.GetFaceCoverage(L"Lucida Sans Unicode"), nullptr);

        modal.AnswerMessageBox(IDOK);
        EXPECT_FALSE(table.ExportFile(path.c_str()));
        EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, MessageTemplate(IDS_FONT_TABLE_BUSY));
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // The lock is free again, and the resize that was refused has left no trace.
    EXPECT_EQ(Description(table, FixedFont::BlockHeader), L"Arial, 12, B");
    ASSERT_TRUE(table.ExportFile(path.c_str()));
    {
        CLockHeldElsewhere layout;
        modal.AnswerMessageBox(IDOK);
        // The file was exported just before with the lock free, so the lock is what stops this
        // import.
        EXPECT_FALSE(table.ImportFile(path.c_str()));
        EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, MessageTemplate(IDS_FONT_TABLE_BUSY));
    }
}

TEST_F(FontTableTest, AnEditedFontReplacesItsEntry) {
    CFontTable table;
    CFont* before = table.GetFont(FixedFont::BlockHeader);
    // Answers are used in the order they are scripted: the first edit picks a face, the second is
    // cancelled. Size and style are left alone, which is why 12 and B survive.
    modal.AnswerFontDialog([](CHOOSEFONTW* choose) {
        wcscpy(choose->lpLogFont->lfFaceName, L"DejaVu Sans");
        return TRUE;
    });
    modal.AnswerFontDialog([](CHOOSEFONTW*) { return FALSE; });
    EXPECT_TRUE(table.EditFont(FixedFont::BlockHeader, nullptr));
    EXPECT_NE(table.GetFont(FixedFont::BlockHeader), before);
    EXPECT_EQ(Description(table, FixedFont::BlockHeader), L"DejaVu Sans, 12, B");
    EXPECT_TRUE(table.IsModified());
    // The face chosen is the main font of the next defaults.
    CFontTable next;
    EXPECT_STREQ(next.GetFont(FixedFont::ChartFont)->GetFaceName(), L"DejaVu Sans");
    CFont* edited = table.GetFont(FixedFont::BlockHeader);
    EXPECT_FALSE(table.EditFont(FixedFont::BlockHeader, nullptr));
    EXPECT_EQ(table.GetFont(FixedFont::BlockHeader), edited);
    // Declared after both tables, so it is destroyed first and the lock is free when they go.
    CLockHeldElsewhere layout;
    EXPECT_FALSE(table.EditFont(FixedFont::BlockHeader, nullptr));
}

TEST_F(FontTableTest, TheMainFontsFaceCoverage) {
    CFontTable table;
    // The face is found whatever the case of its name.
    CBitSet* coverage = table.GetFaceCoverage(L"lucida sans unicode");
    ASSERT_TRUE(coverage);
    EXPECT_TRUE(coverage->Contains('A'));
    // The caller owns a reference to the set it was given.
    coverage->Release();
    // Asking for a face other than the main font's is an error, not a null result.
    EXPECT_THROW(table.GetFaceCoverage(L"Arial"), CExceptSound);
}
