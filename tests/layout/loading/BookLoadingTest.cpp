/*
 * Replaces the names list, the fonts or the Unihan data of a book model while a layout run may be
 * using them, and checks that the run is stopped first or, when it will not stop, that the old
 * data stays in use. Loading a list through the model starts a run on the layout thread; a test
 * then makes its replacement and starts the next run with Relayout or waits for the end. The
 * thread shares the list, the page makers and the font table with the test, so page counts are
 * compared only after WaitForRunEnd. Answers to message boxes and dialogs are queued in the modal
 * seam before the call that shows them.
 */
#include "chardata/names/SequentialAllocatorFromArena.h"
#include "chardata/unihan/UnihanDatabase.h"
#include "chardata/unihan/UnihanKeys.h"
#include "core/base/GlyphSettings.h"
#include "core/text/TextFunctions.h"
#include "fonts/fontlists/CombinedFontLoad.h"
#include "fonts/fonttable/FontIds.h"
#include "fonts/fonttable/FontTable.h"
#include "fonts/model/CombinedFont.h"
#include "fonts/model/SingleFont.h"
#include "layout/loading/MainFont.h"
#include "layout/loading/UnihanReload.h"
#include "layout/loading/FontTableFile.h"
#include "tests/layout/PageTableLockHolder.h"
#include "tests/layout/loading/BookLoadingFixture.h"
#include "tests/support/ReportedMessage.h"

namespace {

// Three small blocks; the one of a single code makes the reader warn, and it goes on after Retry.
const char kWarningList[] = "@@\t0020\tFixture Latin\t007F\n"
                            "0041\tLATIN CAPITAL LETTER A\n"
                            "0042\tLATIN CAPITAL LETTER B\n"
                            "@@\t0370\tFixture Greek\t03FF\n"
                            "0391\tGREEK CAPITAL LETTER ALPHA\n"
                            "@@\t2060\tWord Joiner\t2060\n"
                            "2060\tWORD JOINER\n";
// Its one block spans many codes, so it loads without the warning, and its first block name tells
// it from the list above.
const char kOtherList[] = "@@\t0100\tOther Block\t017F\n0100\tLATIN CAPITAL LETTER A WITH MACRON\n";

// The full list keeps the layout thread busy long enough for a test to act in the middle of a run,
// which a list of a few lines could not be relied on to do.
std::wstring RealNamesList() {
    return std::wstring(TESSERA_UNICODE_DATA) + L"\\NamesList.txt";
}

} // namespace

// The old list is used from three places while it is being replaced: progress messages, the nested
// loop of the warning box, and direct calls between the steps. The rounds repeat this because the
// two threads meet at different moments each time.
TEST_F(BookLoadingTest, NamesListReplacedWhileTheRunGoesNeverShowsReleasedItems) {
    const std::wstring warning = ListFile(L"Warning.lst", kWarningList);
    int boxes = 0;
    // Progress messages are dispatched by whichever call pumps them, so this paint also happens
    // inside the nested loop of the box.
    onProgress = [this] { PaintAndClick(); };
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(model->LoadNamesList(window.Handle(), RealNamesList().c_str(), true));
        PaintAndClick();
        // Returns as soon as one names-list page exists, without waiting for the rest, so the run
        // can still be going at the check below.
        int page = FirstNamesListPage();
        ASSERT_GE(page, 0);
        ASSERT_TRUE(model->GoToPage(page));
        PaintAndClick();
        ASSERT_TRUE(IsLayoutThreadRunning()) << "the replacement must meet a run that goes";
        // While the report waits, the page of the real list is painted, clicked and changed.
        modal.AnswerMessageBox(IDRETRY);
        // Runs in the middle of the outer LoadNamesList, when the new list has been read far
        // enough to warn but the old one is still shown.
        modal.whileShown = [&] {
            ++boxes;
            PumpMessages();
            PaintAndClick();
            model->GoToPage(model->GetCurrentPage() + 1);
            PaintAndClick();
            // The refusal has to come before a box is shown: the round has queued a single answer,
            // and another box would enter this function again.
            EXPECT_FALSE(model->LoadNamesList(window.Handle(), warning.c_str(), true))
                << "one reload at a time";
        };
        ASSERT_TRUE(model->LoadNamesList(window.Handle(), warning.c_str(), true));
        // The function refers to locals of the test, while the seam belongs to the fixture and
        // outlives them, so it is removed as soon as the load is over.
        modal.whileShown = nullptr;
        PaintAndClick();
        EXPECT_EQ(FirstBlockName(), L"Fixture Latin");
        ASSERT_TRUE(WaitForRunEnd());
        PaintAndClick();
    }
    // One box for each round means that the refused inner loads showed none.
    EXPECT_EQ(boxes, 5);
    EXPECT_EQ(FirstBlockName(), L"Fixture Latin");
}

// The file's contents are swapped behind the model's back, so the first block name reveals whether
// the file was read again.
TEST_F(BookLoadingTest, SameListForAViewOfOtherModeBitsIsNotReadAgain) {
    const std::wstring path = ListFile(L"Kept.lst", kOtherList);
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), path.c_str(), false));
    ASSERT_TRUE(WaitForRunEnd());
    // The file changes on disk: a list read again would show it.
    ListFile(L"Kept.lst", kWarningList);
    // A path that differs only in case must count as the same file.
    std::wstring upper = path;
    for (wchar_t& c : upper)
        c = towupper(c);
    // The forced case stands last because it replaces the kept list that the two before it expect
    // to find.
    struct Case {
        DWORD mode;
        bool force;
        const wchar_t* path;
        const wchar_t* firstBlock;
    } cases[] = {
        {ViewMode::ChartsOnly, false, path.c_str(), L"Other Block"},
        {ViewMode::NoCharts, false, upper.c_str(), L"Other Block"},
        {ViewMode::BookStyle, true, path.c_str(), L"Fixture Latin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstBlock);
        Format().SetViewFlags(c.mode, ViewFlag::ModeMask);
        // Only the forced load reads the changed file and meets its block of a single code, so
        // only it needs an answer for the warning.
        if (c.force)
            modal.AnswerMessageBox(IDRETRY);
        EXPECT_TRUE(model->LoadNamesList(window.Handle(), c.path, c.force));
        EXPECT_EQ(FirstBlockName(), c.firstBlock);
        ASSERT_TRUE(WaitForRunEnd());
    }
}

// A list without items does not bring back the list shown before; the model ends up with no list
// at all.
TEST_F(BookLoadingTest, ListWithoutItemsLeavesThePlainChartView) {
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), ListFile(L"Some.lst", kOtherList).c_str(), true));
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_FALSE(model->LoadNamesList(window.Handle(), ListFile(L"None.lst", "; no items\n").c_str(), true));
    EXPECT_EQ(model->GetNamesList(), nullptr);
    EXPECT_TRUE(Format().IsIndexView());
    EXPECT_FALSE(model->IsListing());
    // Without a list each page shows 256 codes, so the whole code space takes 0x110000 / 256 =
    // 4352 pages.
    EXPECT_EQ(model->GetPageCount(), 0x110000 / 256);
    EXPECT_EQ(GetPageMakerCount(), 0);
    PaintAndClick();
}

TEST_F(BookLoadingTest, RunThatWillNotStopKeepsTheShownListWhenTheUserStopsWaiting) {
    // This first value is what the refused load further down must leave in place.
    ASSERT_TRUE(LoadUnihanDatabase(folder.Write(L"Unihan.txt", "U+4E00\tkDefinition\tone\n").c_str()));
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), RealNamesList().c_str(), true));
    // The list's items live in this arena, so its address is kept to show later that it was not
    // given up for a new one.
    CSequentialAllocatorFromArena* arena = g_NamelistArena;
    const std::wstring firstBlock = FirstBlockName();
    {
        // The run waits for the tables at its next page and cannot see the stop.
        CPageTableLockHolder busyTables;
        // The answers are used in order: after Yes the wait goes on and the question comes again,
        // and No ends it, which makes two boxes.
        modal.AnswerMessageBox(IDYES);
        modal.AnswerMessageBox(IDNO);
        EXPECT_FALSE(model->LoadNamesList(window.Handle(), ListFile(L"New.lst", kOtherList).c_str(), true));
        EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 2u);
        EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text,
                  MessageTemplate(IDS_LAYOUT_STOP_QUESTION));
        EXPECT_TRUE(IsLayoutThreadRunning());
        // No new run either while the old one still writes the tables.
        EXPECT_FALSE(model->Relayout(window.Handle()));
        // A Unihan load gives up the same way, keeping what is loaded.
        EXPECT_FALSE(
            LoadUnihanDatabaseSafely(folder.Write(L"Other.txt", "U+4E00\tkDefinition\ttwo\n").c_str()));
        EXPECT_STREQ(FindUnihanValue(UnihanKey::Definition, 0x4E00), L"one");
    }
    // The lock holder is gone by now, so the run can see the stop that the fixture's destructor
    // asks for and expects to succeed.
    EXPECT_EQ(g_NamelistArena, arena);
    EXPECT_EQ(FirstBlockName(), firstBlock);
    PaintAndClick();
}

TEST_F(BookLoadingTest, UnihanReloadWaitsForTheRunToStop) {
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), RealNamesList().c_str(), true));
    ASSERT_TRUE(IsLayoutThreadRunning());
    EXPECT_TRUE(LoadUnihanDatabaseSafely(folder.Write(L"Unihan.txt", "U+4E00\tkDefinition\tone\n").c_str()));
    EXPECT_FALSE(IsLayoutThreadRunning());
    EXPECT_NE(g_UnihanKeySets, nullptr);
    // The Unihan load stops the run but starts no other, so the caller has to ask for the new
    // layout.
    EXPECT_TRUE(model->Relayout(window.Handle()));
    ASSERT_TRUE(WaitForRunEnd());
}

TEST_F(BookLoadingTest, CombinedFontWithoutDigitGlyphsAsksForANewLayout) {
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), RealNamesList().c_str(), true));
    ASSERT_TRUE(IsLayoutThreadRunning());
    // A base other than 0 is set before the settings are recorded. The change that NeedsRelayout
    // reports below is therefore the one made by the font load, not this assignment.
    g_HexDigitGlyphBase = 0xE200;
    model->RecordLoadSettings();
    EXPECT_TRUE(
        LoadCombinedFontList(folder.Write(L"Main.cfl", "DejaVu Sans, 22\r\n").c_str(), *model, 0xF000));
    EXPECT_FALSE(IsLayoutThreadRunning());
    EXPECT_EQ(g_HexDigitGlyphBase, 0);
    EXPECT_TRUE(model->NeedsRelayout());
    wchar_t face[kTextFaceSize];
    GetMainFontFaceName(face);
    EXPECT_STREQ(face, L"DejaVu Sans");
}

// Page counts serve as the measure here: a larger font must give more pages, and restoring the
// saved table must give exactly the first count again.
TEST_F(BookLoadingTest, FontsReplacedStopTheRunAndTheNextRunLaysTheBookOutWithThem) {
    std::string text = "@@\t0100\tLatin Extended-A\t017F\n";
    // The 128 letters with a comment line each make 256 lines, enough for a change of font size to
    // alter the page count.
    for (int code = 0x100; code < 0x180; ++code) {
        char line[64];
        // The codes 256 to 383 all have three decimal digits, so the text is 54 characters long
        // and fits the buffer with its terminator.
        sprintf(line, "%04X\tLATIN TEST LETTER %d\n\t* a comment on the letter\n", code, code);
        text += line;
    }
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), ListFile(L"Long.lst", text).c_str(), true));
    ASSERT_TRUE(WaitForRunEnd());
    const int pagesAt22 = g_LaidOutPageCount;
    const std::wstring saved = folder.Path(L"Saved.ftb");
    // Saved before a font changes, so that the last step can return to this state.
    ASSERT_TRUE(g_FontTable->ExportFile(saved.c_str()));

    // The main font at twice the size: the names-list lines grow with it.
    ASSERT_TRUE(model->Relayout(window.Handle()));
    EXPECT_TRUE(
        LoadCombinedFontList(folder.Write(L"Large.cfl", "DejaVu Sans, 44\r\n").c_str(), *model, 0xF000));
    EXPECT_FALSE(IsLayoutThreadRunning());
    ASSERT_TRUE(model->Relayout(window.Handle()));
    ASSERT_TRUE(WaitForRunEnd());
    const int pagesAt44 = g_LaidOutPageCount;
    EXPECT_GT(pagesAt44, pagesAt22);

    // A font table whose code column is large, listing 40 of the 42 fonts it declares.
    std::string table = "Version=0x1510\r\nNumberOfFonts=0x2a\r\n";
    for (FontId id = kFirstStoredFontId; id < kFirstStoredFontId + 40; ++id) {
        std::wstring name = FontValueName(id);
        // Copying wide characters into a narrow string one by one keeps the name intact only while
        // it is plain ASCII.
        table += std::string(name.begin(), name.end()) + "=DejaVu Sans, 30\r\n";
    }
    ASSERT_TRUE(model->Relayout(window.Handle()));
    modal.AnswerMessageBox(IDOK);
    const std::wstring large = folder.Write(L"Large.ftb", table);
    // A wrong count brings a warning but does not refuse the file: once the box is answered the
    // load succeeds.
    EXPECT_TRUE(LoadFontTableFile(*model, large.c_str()));
    EXPECT_FALSE(IsLayoutThreadRunning());
    const std::wstring& warning = modal.Last(CScriptedModal::Kind::MessageBox).text;
    EXPECT_NE(warning.find(L"declared 42 and listed 40"), std::wstring::npos) << warning;
    ASSERT_TRUE(model->Relayout(window.Handle()));
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_GT(g_LaidOutPageCount, pagesAt44);

    // The table as it was saved loads without a word, and with it the main font of the defaults.
    const size_t boxes = modal.Count(CScriptedModal::Kind::MessageBox);
    EXPECT_TRUE(LoadFontTableFile(*model, saved.c_str()));
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), boxes);
    ASSERT_TRUE(model->Relayout(window.Handle()));
    ASSERT_TRUE(WaitForRunEnd());
    EXPECT_EQ(g_LaidOutPageCount, pagesAt22);
}

TEST_F(BookLoadingTest, MainFontEditedOrInstalledWhileTheRunGoesStopsItFirst) {
    ASSERT_TRUE(model->LoadNamesList(window.Handle(), RealNamesList().c_str(), true));
    ASSERT_TRUE(IsLayoutThreadRunning());
    // Stands in for the user: it fills in the font structure and returns TRUE, as the dialog does
    // after OK.
    modal.AnswerFontDialog([](CHOOSEFONTW* choose) {
        wcscpy(choose->lpLogFont->lfFaceName, L"Liberation Serif");
        HDC screen = GetDC(nullptr);
        // A negative height asks for the character height in device units. At 96 dots per inch, 30
        // points become -(30 * 96 / 72) = -40.
        choose->lpLogFont->lfHeight = -MulDiv(30, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        return TRUE;
    });
    EXPECT_TRUE(EditMainFont(*model, window.Handle()));
    EXPECT_FALSE(IsLayoutThreadRunning());
    EXPECT_STREQ(g_FontTable->GetFont(FixedFont::ChartFont)->GetFaceName(), L"Liberation Serif");
    // The other fonts follow the main font in fixed proportions to 22: the pop-up font gets 30 *
    // 41 / 22, rounded to 56, and the names-list font further down gets 12 * 10 / 22, rounded to
    // 5.
    EXPECT_EQ(g_FontTable->GetFont(FixedFont::PopUpFont)->GetSize(), MulDiv(30, 41, 22));
    // This global outlives the test, so the chosen face is cleared before another test can meet
    // it.
    g_LastChosenFace[0] = 0;

    ASSERT_TRUE(model->Relayout(window.Handle()));
    ASSERT_TRUE(IsLayoutThreadRunning());
    EXPECT_TRUE(InstallMainFont(new CCombinedFont(L"DejaVu Sans", 12)));
    EXPECT_FALSE(IsLayoutThreadRunning());
    EXPECT_STREQ(g_FontTable->GetFont(FixedFont::ChartFont)->GetFaceName(), L"DejaVu Sans");
    EXPECT_EQ(g_FontTable->GetFont(FixedFont::NamelistFont)->GetSize(), MulDiv(12, 10, 22));
    // Null is refused with false.
    EXPECT_FALSE(InstallMainFont(nullptr));
}
