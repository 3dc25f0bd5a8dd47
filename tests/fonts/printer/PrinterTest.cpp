/*
 * Drives a printer object through its whole life without needing a real printer: construction, the
 * print dialog, page ranges, handing out device contexts and changing to landscape. Scripted
 * answers stand in for the system dialog and also check what it was offered, and the remembered
 * printer names go to a settings root made for the test. Since constructing a printer without
 * usable remembered names already asks the dialog for the default printer, an answer has to be
 * queued before the constructor runs. One test passes the call on to the system's own dialog and
 * adapts to whether a printer is installed.
 */
#include "fonts/printer/Printer.h"
#include "core/base/Except.h"
#include "core/settings/UserState.h"
#include "tests/fonts/TestPrinter.h"
#include "tests/support/TestSettingsRoot.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <winspool.h>

namespace {

using Kind = CScriptedModal::Kind;
using State = CPrinter::State;

// The printer names the user preferences hold, as far as they are in use.
CTestPrinterNames RememberedNames() {
    // A new preferences object is made for every look, so the names come from what was stored and
    // not from an object the test kept. The three names count only when more than two strings are
    // in use; otherwise all three come back empty.
    CUserState preferences;
    CTestPrinterNames names{L"", L"", L""};
    if (preferences.GetStringsInUse() > 2)
        names = {preferences.GetString(CUserState::UserText::PrinterDriver),
                 preferences.GetString(CUserState::UserText::PrinterDevice),
                 preferences.GetString(CUserState::UserText::PrinterPort)};
    return names;
}

void Remember(const CTestPrinterNames& names, DWORD inUse = 3) {
    CUserState preferences;
    // The number of strings in use is raised before the names are set, because RememberedNames
    // ignores them while it is below three.
    preferences.EnsureStringsInUse(static_cast<int>(inUse));
    preferences.SetString(CUserState::UserText::PrinterDriver, names.driver.c_str());
    preferences.SetString(CUserState::UserText::PrinterDevice, names.device.c_str());
    preferences.SetString(CUserState::UserText::PrinterPort, names.port.c_str());
}

bool SameNames(const CTestPrinterNames& a, const CTestPrinterNames& b) {
    return a.driver == b.driver && a.device == b.device && a.port == b.port;
}

class PrinterTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the settings root exists before
    // the dialog script and before any printer a test makes, and outlives them.
    CTestSettingsRoot root;
    CScriptedModal modal;
    // The device DISPLAY makes a DC created from these names a screen DC, which is how TakeDC can
    // be tested with no printer installed. The two printers differ only in their port, so the port
    // tells which one was remembered.
    const CTestPrinterNames defaultPrinter{L"winspool", L"DISPLAY", L"LPT1:"};
    const CTestPrinterNames otherPrinter{L"winspool", L"DISPLAY", L"FILE:"};

    // A printer object that took the system's default printer.
    std::unique_ptr<CPrinter> DefaultPrinter() {
        // Empty names leave the constructor nothing to restore, so it asks for the default and
        // uses up the answer queued next. That call counts as the first print dialog in tests that
        // count them.
        Remember({L"", L"", L""});
        modal.AnswerPrintDialog(PrinterAnswer(defaultPrinter));
        return std::make_unique<CPrinter>(nullptr);
    }
};

struct ConstructionCase {
    const char* name;
    // No value means that nothing was ever written, which is not the same as three empty names.
    std::optional<CTestPrinterNames> remembered;
    bool systemHasPrinter;
    int expectedState; // -1: throws IDS_NO_PRINTER
    size_t expectedDialogs;
    CTestPrinterNames expectedRemembered;
};

TEST_F(PrinterTest, ConstructionRestoresTheRememberedPrinterOrTakesTheDefault) {
    const CTestPrinterNames none{L"", L"", L""};
    // The port differs from the default printer's, so a restored printer cannot be mistaken for a
    // default one.
    const CTestPrinterNames saved{L"winspool", L"DISPLAY", L"COM1:"};
    const CTestPrinterNames oneEmpty{L"winspool", L"", L"COM1:"};
    const ConstructionCase cases[] = {
        {"first start takes and remembers the default", std::nullopt, true, State::DefaultTaken, 1,
         defaultPrinter},
        {"the next start restores it", saved, true, State::Restored, 0, saved},
        {"names with one empty are not used", oneEmpty, true, State::DefaultTaken, 1, defaultPrinter},
        {"no printer throws and remembers nothing", std::nullopt, false, -1, 1, none},
    };
    for (const ConstructionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members on purpose of isolation: every case starts with empty
        // settings and a dialog count of zero.
        CTestSettingsRoot fresh;
        CScriptedModal dialogs;
        if (c.remembered)
            Remember(*c.remembered);
        // The restoring case gets an answer as well but must not use it, which the expected count
        // of 0 shows.
        if (c.systemHasPrinter)
            dialogs.AnswerPrintDialog(PrinterAnswer(defaultPrinter));
        else
            dialogs.AnswerPrintDialog(NoPrinterAnswer);
        if (c.expectedState < 0) {
            try {
                CPrinter printer(nullptr);
                ADD_FAILURE() << "no exception";
            } catch (const CExcept& e) {
                EXPECT_EQ(e.MessageId(), IDS_NO_PRINTER);
                EXPECT_EQ(e.Severity(), 0);
            }
        } else {
            CPrinter printer(nullptr);
            EXPECT_EQ(printer.GetState(), c.expectedState);
        }
        ASSERT_EQ(dialogs.Count(Kind::Print), c.expectedDialogs);
        if (c.expectedDialogs) {
            // With this flag the system returns the default printer's data without showing a
            // dialog. The comparison is exact, so no other flag may be set.
            EXPECT_EQ(dialogs.Last(Kind::Print).flags, static_cast<UINT>(PD_RETURNDEFAULT));
        }
        EXPECT_TRUE(SameNames(RememberedNames(), c.expectedRemembered));
    }
}

TEST_F(PrinterTest, RememberedNamesComeBackAsDevNamesWithoutDevMode) {
    Remember(otherPrinter);
    CPrinter printer(nullptr);
    ASSERT_EQ(printer.GetState(), State::Restored);
    modal.AnswerPrintDialog([this](PRINTDLGEXW* pd) {
        auto* names = static_cast<DEVNAMES*>(GlobalLock(pd->hDevNames));
        // Offsets count characters, and the header's four WORDs take the first four. With
        // "winspool" the device starts at 4 + 8 + 1 = 13, and with "DISPLAY" the port starts at 13
        // + 7 + 1 = 21.
        EXPECT_EQ(names->wDriverOffset, 4);
        EXPECT_EQ(names->wDeviceOffset, 4 + otherPrinter.driver.size() + 1);
        EXPECT_EQ(names->wOutputOffset, names->wDeviceOffset + otherPrinter.device.size() + 1);
        EXPECT_EQ(names->wDefault, 0);
        GlobalUnlock(pd->hDevNames);
        EXPECT_TRUE(SameNames(ReadTestDevNames(pd->hDevNames), otherPrinter));
        // Only names are remembered, so a restored printer has no settings block to offer.
        EXPECT_EQ(pd->hDevMode, nullptr);
        // A restored printer is shown in a real dialog: no default is asked for any more.
        EXPECT_FALSE(pd->Flags & PD_RETURNDEFAULT);
        pd->dwResultAction = PD_RESULT_CANCEL;
        return S_OK;
    });
    EXPECT_FALSE(printer.ShowDialog(false));
    // A cancel ends the restored state but leaves the remembered names, so the next start can
    // still restore them.
    EXPECT_EQ(printer.GetState(), State::NotChosen);
    EXPECT_TRUE(SameNames(RememberedNames(), otherPrinter));
}

struct PagesCase {
    const char* name;
    DWORD choice; // the page flags the user leaves in the dialog
    int expectedFirst;
    int expectedLast;
};

TEST_F(PrinterTest, ShowDialogTakesThePagesTheUserChose) {
    const PagesCase cases[] = {
        {"all pages of a book of 300", 0, 1, 300},
        {"a page range", PD_PAGENUMS, 5, 9},
        {"the selection", PD_SELECTION, CPrinter::kSelectionPages, CPrinter::kSelectionPages},
        {"the current page", PD_CURRENTPAGE, CPrinter::kSelectionPages, CPrinter::kSelectionPages},
    };
    for (const PagesCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPrinter> printer = DefaultPrinter();
        EXPECT_EQ(printer->SetSingleRange(1, 300), 1);
        HDC dc = CreateCompatibleDC(nullptr);
        CScriptedModal::PrintAnswer answer = PrinterAnswer(otherPrinter, dc);
        // Checks what is offered, changes it as a user would and then lets the prepared answer
        // fill in printer and DC. It captures by reference, which works because ShowDialog calls
        // it within the same pass of the loop.
        modal.AnswerPrintDialog([&](PRINTDLGEXW* pd) {
            EXPECT_TRUE(pd->Flags & PD_RETURNDC);
            EXPECT_TRUE(pd->Flags & PD_CURRENTPAGE);
            EXPECT_EQ(pd->nMinPage, 1u);
            EXPECT_EQ(pd->nMaxPage, 300u);
            EXPECT_EQ(pd->nCopies, 1u);
            // The dialog opens with the current page preset, so the old choice has to be cleared
            // first; otherwise the case with no flag would not mean all pages.
            pd->Flags = (pd->Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_CURRENTPAGE)) | c.choice;
            // The range is filled in for every case but counts only with PD_PAGENUMS: the first
            // case still gives 1 to 300.
            pd->lpPageRanges[0] = {5, 9};
            return answer(pd);
        });
        EXPECT_TRUE(printer->ShowDialog(false));
        EXPECT_EQ(printer->GetState(), State::Ready);
        EXPECT_EQ(printer->GetFirstPage(), c.expectedFirst);
        EXPECT_EQ(printer->GetLastPage(), c.expectedLast);
        EXPECT_TRUE(SameNames(RememberedNames(), otherPrinter));
        // The dialog's DC is handed out first.
        HDC taken = printer->TakeDC();
        // Whoever takes the DC has to delete it. Getting the same handle back shows that no second
        // one was made from the names.
        EXPECT_EQ(taken, dc);
        DeleteDC(taken);
    }
}

TEST_F(PrinterTest, FailedOrCancelledDialogLeavesThePrinterAndItsNames) {
    std::unique_ptr<CPrinter> printer = DefaultPrinter();
    // The cancelled answer carries a DC and other names, neither of which may reach the printer.
    // The loop uses this answer first and the failing one second.
    modal.AnswerPrintDialog(PrinterAnswer(otherPrinter, CreateCompatibleDC(nullptr), PD_RESULT_CANCEL));
    modal.AnswerPrintDialog(NoPrinterAnswer);
    for (int run = 0; run < 2; ++run) {
        EXPECT_FALSE(printer->ShowDialog(false));
        EXPECT_EQ(printer->GetState(), State::NotChosen);
        EXPECT_TRUE(SameNames(RememberedNames(), defaultPrinter));
    }
    // No DC of the cancelled dialog is kept: the next one is made from the default printer's names.
    HDC dc = printer->TakeDC();
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    DeleteDC(dc);
}

TEST_F(PrinterTest, ReuseSkipsTheDialogUnlessTheJobGoesToAFileOrByBlocks) {
    std::unique_ptr<CPrinter> printer = DefaultPrinter();
    printer->SetRanges(new CPrintRange(3, 7));
    modal.AnswerPrintDialog(PrinterAnswer(otherPrinter, CreateCompatibleDC(nullptr)));
    ASSERT_TRUE(printer->ShowDialog(true));
    EXPECT_EQ(printer->GetFirstPage(), 3);
    EXPECT_EQ(printer->GetLastPage(), 7);

    // The DC of that dialog is still held: no dialog.
    EXPECT_TRUE(printer->ShowDialog(true));
    // One dialog came from construction and one from the first ShowDialog. No answer was queued
    // for the call just made, and the count stays at 2.
    EXPECT_EQ(modal.Count(Kind::Print), 2u);
    EXPECT_EQ(printer->GetFirstPage(), 3);

    printer->SetOutputFile(L"C:\\out\\U0000.ps");
    // The state is a set of bits, and printing to a file is added to the others, so only that bit
    // is compared.
    EXPECT_EQ(printer->GetState() & State::PrintToFile, State::PrintToFile);
    // The printer still holds a DC here, but a file job needs the dialog all the same, so an
    // answer must be ready.
    modal.AnswerPrintDialog(PrinterAnswer(otherPrinter, CreateCompatibleDC(nullptr)));
    EXPECT_TRUE(printer->ShowDialog(true));
    ASSERT_EQ(modal.Count(Kind::Print), 3u);
    EXPECT_TRUE(modal.Last(Kind::Print).flags & PD_PRINTTOFILE);
    EXPECT_STREQ(printer->GetOutputFile(), L"C:\\out\\U0000.ps");

    // Removing the file first leaves block printing as the only reason for the fourth dialog,
    // which must then open without the file flag.
    printer->SetOutputFile(nullptr);
    printer->SetBlockPrinting();
    modal.AnswerPrintDialog(PrinterAnswer(otherPrinter, CreateCompatibleDC(nullptr)));
    EXPECT_TRUE(printer->ShowDialog(true));
    ASSERT_EQ(modal.Count(Kind::Print), 4u);
    EXPECT_FALSE(modal.Last(Kind::Print).flags & PD_PRINTTOFILE);
    EXPECT_EQ(printer->GetOutputFile(), nullptr);
    EXPECT_EQ(printer->GetState(), State::Ready);
}

// What the print dialog is offered: the page choice, its one range and its page limits.
struct DialogPages {
    DWORD choice;
    DWORD from, to;
    DWORD minimum, maximum;
};

// Opens the dialog only to look at it. The handler fails on purpose, so nothing is taken over from
// the dialog and the printer's ranges can be examined or changed afterwards.
void ExpectDialogPages(CScriptedModal& modal, CPrinter& printer, const DialogPages& expected) {
    modal.AnswerPrintDialog([expected](PRINTDLGEXW* pd) {
        EXPECT_EQ(pd->Flags & (PD_PAGENUMS | PD_NOSELECTION | PD_CURRENTPAGE), expected.choice);
        EXPECT_EQ(pd->nPageRanges, 1u);
        EXPECT_EQ(pd->lpPageRanges[0].nFromPage, expected.from);
        EXPECT_EQ(pd->lpPageRanges[0].nToPage, expected.to);
        EXPECT_EQ(pd->nMinPage, expected.minimum);
        EXPECT_EQ(pd->nMaxPage, expected.maximum);
        return E_FAIL;
    });
    printer.ShowDialog(false);
}

TEST_F(PrinterTest, RangesSetTheDialogsPageChoice) {
    std::unique_ptr<CPrinter> printer = DefaultPrinter();
    printer->SetRanges(new CPrintRange(12, 40, 0, new CPrintRange(50, 60)));
    ASSERT_NE(printer->GetRanges(), nullptr);
    EXPECT_EQ(printer->GetRanges()->next->firstPage, 50);
    // The dialog gets only the first range of the chain, 12 to 40, and that range also sets the
    // page limits. 50 to 60 stays in the chain.
    ExpectDialogPages(modal, *printer, {PD_PAGENUMS | PD_NOSELECTION, 12, 40, 12, 40});

    // A single range replaces the page choice instead of adding to it.
    EXPECT_EQ(printer->SetSingleRange(4, 9), 4);
    EXPECT_EQ(printer->GetRanges(), nullptr);
    // The chain is gone and no dialog has been accepted since, so there is no first page yet. The
    // new range only limits the dialog to 4 to 9, while its own range starts as 1 to 1.
    EXPECT_EQ(printer->GetFirstPage(), -1);
    ExpectDialogPages(modal, *printer, {PD_CURRENTPAGE, 1, 1, 4, 9});
}

TEST_F(PrinterTest, TakeDCMakesANewDCFromTheNamesOrReportsNoPrinter) {
    {
        std::unique_ptr<CPrinter> printer = DefaultPrinter();
        // The constructor's dialog left no DC behind, so both passes have to create one from the
        // names, and each is deleted by the caller.
        for (int i = 0; i < 2; ++i) {
            HDC dc = printer->TakeDC();
            ASSERT_NE(dc, nullptr);
            EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
            DeleteDC(dc);
        }
    }
    // A remembered printer that has been removed since.
    Remember({L"winspool", L"Tessera Removed Printer", L"LPT1:"});
    // Restoring does not check that the printer still exists. The failure comes only when a DC is
    // needed.
    CPrinter removed(nullptr);
    try {
        DeleteDC(removed.TakeDC());
        ADD_FAILURE() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_EQ(e.MessageId(), IDS_NO_PRINTER);
    }
}

// Landscape needs the printer's driver; without a printer installed it is refused, whichever
// printer the object holds, and the state stays as it was.
TEST_F(PrinterTest, SetLandscapeWithoutADriverChangesNothing) {
    Remember({L"winspool", L"Tessera Removed Printer", L"LPT1:"});
    CPrinter restored(nullptr);
    EXPECT_FALSE(restored.SetLandscape());
    EXPECT_EQ(restored.GetState(), State::Restored);
}

// With a printer installed (a CUPS queue under Wine) the real default printer is taken, remembered
// and restored; without one the constructor reports that there is none.
TEST_F(PrinterTest, TheSystemsDefaultPrinter) {
    DWORD needed = 0, count = 0;
    // Asked with an empty buffer, the call only reports the size it needs. Zero means there is no
    // printer to list.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count);
    // Only one answer is queued: the first printer uses it, and the second has to manage with the
    // remembered names.
    modal.AnswerPrintDialog([](PRINTDLGEXW* pd) { return ::PrintDlgExW(pd); });
    if (needed == 0) {
        // The system's dialog function demands a valid owner window, so the desktop is passed here
        // and not null as in the other tests.
        EXPECT_THROW({ CPrinter printer(GetDesktopWindow()); }, CExcept);
        return;
    }
    {
        // The block destroys this printer before the next one is built, so the second can know the
        // names only from the settings.
        CPrinter printer(GetDesktopWindow());
        EXPECT_EQ(printer.GetState(), State::DefaultTaken);
    }
    // The remembered printer comes back without a DEVMODE; landscape starts from its driver's defaults.
    CPrinter printer(GetDesktopWindow());
    EXPECT_EQ(printer.GetState(), State::Restored);
    HDC dc = printer.TakeDC();
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    // Assumes that the driver's default is portrait; the comparison turns round after
    // SetLandscape.
    EXPECT_LT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    DeleteDC(dc);
    EXPECT_TRUE(printer.SetLandscape());
    EXPECT_EQ(printer.GetState(), State::Restored);
    // A DC keeps the orientation it was created with, so a new one is needed to see the change.
    dc = printer.TakeDC();
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    DeleteDC(dc);
}

TEST_F(PrinterTest, OutputFileAndDocumentNameAreCopies) {
    std::unique_ptr<CPrinter> printer = DefaultPrinter();
    wchar_t name[] = L"Code Charts";
    printer->SetDocumentName(name);
    // Changing the caller's buffer afterwards must not show in the stored name. Null removes the
    // name again.
    name[0] = L'X';
    EXPECT_STREQ(printer->GetDocumentName(), L"Code Charts");
    printer->SetDocumentName(nullptr);
    EXPECT_EQ(printer->GetDocumentName(), nullptr);
    EXPECT_EQ(printer->GetPrintScale(), 100);
}

// A chain far longer than the stack could unwind recursively.
TEST(PrintRange, LongChainsAreFreedWithoutRecursion) {
    // With 300000 nodes, even 16 bytes of stack for each would come to 4.8 MB, more than the usual
    // 1 MB of a Windows thread. Both ways of freeing are tried: deleting the head and calling
    // FreePrintRanges.
    CPrintRange* head = nullptr;
    for (int i = 0; i < 300000; ++i)
        head = new CPrintRange(i, i, 0, head);
    delete head;
    // The pointer is cleared because the second chain is built in front of it and would otherwise
    // end in a freed node.
    head = nullptr;
    for (int i = 0; i < 300000; ++i)
        head = new CPrintRange(i, i, 0, head);
    FreePrintRanges(head);
}

} // namespace
