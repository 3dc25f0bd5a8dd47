#pragma once
#include "core/win/CriticalSection.h"
#include "core/win/HandleGuard.h"
#include "core/text/OwnedString.h"
#include <windows.h>
#include <commdlg.h>
#include <memory>

// One page range of a print job and the head of the chain after it.
class CPrintRange {
public:
    CPrintRange(int firstPage, int lastPage, int pageOffset = 0, CPrintRange* next = nullptr)
        : next(next), firstPage(firstPage), lastPage(lastPage), pageOffset(pageOffset) {}
    // Deletes the successors too.
    ~CPrintRange() { DeleteChain(); }
    CPrintRange(const CPrintRange&) = delete;
    CPrintRange& operator=(const CPrintRange&) = delete;

    // Deletes every successor, one after the other, and leaves this node alone.
    void DeleteChain();

    CPrintRange* next; // owned
    int firstPage;
    int lastPage;
    int pageOffset; // added to the printed page numbers
};

// Deletes the list node by node without recursion, so that a long list cannot exhaust the stack.
void FreePrintRanges(CPrintRange* list);

// The printer the pages are laid out for and printed on: the printer last chosen (remembered in the
// user preferences) or the system's default printer, its device context, and what the print command
// sets up for a job. The members that hold the printer (its DEVMODE, DEVNAMES and the dialog's DC)
// change under a lock, because the layout thread takes DCs from the shared printer while the user
// interface runs the print dialog.
class CPrinter {
public:
    // The state word: one of the values, with the bits PrintToFile and BlockPrinting added.
    struct State {
        enum Value {
            Ready = 0,           // a printer was chosen in the dialog and the job is ready
            NotInstalled = 1,    // no printer is installed
            NotChosen = 0x20,    // nothing chosen yet, or the dialog was cancelled
            PrintToFile = 0x20,  // bit: the job goes to the output file
            DefaultTaken = 0x40, // the system's default printer was taken
            BlockPrinting = 0x100,
            Restored = 0x200, // the printer remembered in the user preferences was restored
        };
    };
    // The first and last page when the user chose the selection or the current page.
    static constexpr int kSelectionPages = 0xFFFD;

    // Restores the remembered printer, else asks the system for its default printer without a dialog
    // and remembers it. Without a printer throws CExcept IDS_NO_PRINTER (severity 0). The owner (borrowed)
    // owns the dialogs.
    explicit CPrinter(HWND owner);
    ~CPrinter();
    CPrinter(const CPrinter&) = delete;
    CPrinter& operator=(const CPrinter&) = delete;

    // Takes over the list (null: none). With a list, the dialog offers its first range, as its page
    // limits too, and no selection.
    void SetRanges(CPrintRange* list);
    // Drops the ranges; the dialog starts on the current page within first..last. Returns first.
    int SetSingleRange(int first, int last);
    // Sets up the job's printer and pages. With reuse, a DC and printer of an earlier dialog are used
    // again without a dialog unless the job prints to a file or by blocks. Otherwise the print dialog
    // runs; true when the user chose to print (state Ready, the printer remembered), false when the
    // dialog was cancelled or failed (state NotChosen, the remembered printer unchanged).
    bool ShowDialog(bool reuse);
    // Remembers the printer's driver, device and port in the user preferences; false without a printer.
    bool SavePrinter();
    // The remembered printer, when there is no printer yet and all three names are remembered. A
    // failure to read the preferences is shown; false then.
    bool RestorePrinter();
    // Asks the driver of the printer held for landscape pages; false when no printer is held or its
    // driver cannot be reached.
    bool SetLandscape();
    // The job goes to this file (copied; null: to the printer).
    void SetOutputFile(const wchar_t* path);
    // Copied; null: none.
    void SetDocumentName(const wchar_t* name);
    // The next ShowDialog shows the dialog even when it may reuse the last choice.
    void SetBlockPrinting() { state |= State::BlockPrinting; }
    void SetPrintScale(int percent) { printScale = percent; }

    // The dialog's DC when it is still held, handed to the caller; otherwise a new DC for the printer.
    // The caller deletes it with DeleteDC. Throws CExcept IDS_NO_PRINTER when no DC can be made for the
    // printer.
    HDC TakeDC();

    int GetState() const { return state; }
    int GetFirstPage() const { return firstPage; }
    int GetLastPage() const { return lastPage; }
    // Borrowed; null when there are none.
    const CPrintRange* GetRanges() const { return ranges.get(); }
    // Null when the job goes to the printer.
    const wchar_t* GetOutputFile() const { return outputFile.IsEmpty() ? nullptr : outputFile.Chars(); }
    // Null when none was set.
    const wchar_t* GetDocumentName() const { return documentName.IsEmpty() ? nullptr : documentName.Chars(); }
    int GetPrintScale() const { return printScale; }

private:
    // Runs the dialog on copies of the printer's DEVMODE and DEVNAMES, so that TakeDC keeps working
    // from the printer held meanwhile. The handles the dialog hands back go into the three guards.
    HRESULT RunDialog(CGlobalFree& newDevMode, CGlobalFree& newDevNames, CDeleteDC& newDC);
    // Makes the dialog's handles the printer held.
    void TakeOver(CGlobalFree& newDevMode, CGlobalFree& newDevNames, CDeleteDC& newDC);
    // Replaces the page choice of the dialog's flags (pages, selection, current page) by choice.
    void SetPageChoice(DWORD choice);

    int state;
    CDeleteDC dialogDC; // returned by the dialog and not yet handed to a drawing context
    HWND owner;         // borrowed
    int firstPage;      // -1: no range set; kSelectionPages: the selection or the current page
    int lastPage;
    // Its handle members are null except while the dialog runs; the guards below own the handles.
    PRINTDLGEXW dialog;
    CGlobalFree devMode;
    CGlobalFree devNames;
    PRINTPAGERANGE pageRange; // the one range the dialog edits
    COwnedString outputFile;
    COwnedString documentName;
    std::unique_ptr<CPrintRange> ranges;
    int printScale; // percent
    CCriticalSection lock;
};

// The shared printer object: null until first needed, then kept to the end of the program.
extern CPrinter* g_Printer;
// References to the shared printer's life: the program holds one from static initialisation to its
// exit; when the last one is dropped, g_Printer is destroyed.
extern int g_PrinterRefs;

// g_Printer, created on first need with the owner for its dialogs; throws as CPrinter::CPrinter does
// (IDS_NO_PRINTER when no printer is installed), and the next call tries again. Safe on any thread.
CPrinter& SharedPrinter(HWND owner);
