/*
 * Holds the printer that pages are laid out for and printed on, and runs the print dialog for it.
 * The constructor restores the remembered names or takes the system's default printer. A job's
 * ranges and output file are set before ShowDialog, since they only prepare the dialog's request
 * and the state. RunDialog works on copies, and TakeOver swaps the results in under the lock, so
 * that TakeDC on another thread finds handles that belong together. SharedPrinter creates the one
 * shared object, and an exit handler drops the program's reference to it.
 */
#include "fonts/printer/Printer.h"
#include "core/win/CriticalSectionLock.h"
#include "core/base/Except.h"
#include "core/win/GlobalUnlock.h"
#include "core/base/ModalSeam.h"
#include "core/text/TextFunctions.h"
#include "core/settings/UserState.h"
#include "resources/ResourceIds.h"
#include <cstdlib>
#include <cstring>
#include <winspool.h>

CPrinter* g_Printer = nullptr;
int g_PrinterRefs = 0;

namespace {

using CClosePrinter = CHandleGuard<HANDLE, ClosePrinter>;

// SetPageChoice clears these bits together, so that a choice cannot remain beside the flag that
// disables it.
constexpr DWORD kPageChoiceFlags =
    PD_PAGENUMS | PD_SELECTION | PD_CURRENTPAGE | PD_NOSELECTION | PD_NOPAGENUMS | PD_NOCURRENTPAGE;

// The three texts of a DEVNAMES block, whose offsets count UTF-16 units from its start.
struct CDeviceNames {
    explicit CDeviceNames(const DEVNAMES* names)
        : driver(Text(names, names->wDriverOffset)), device(Text(names, names->wDeviceOffset)),
          port(Text(names, names->wOutputOffset)) {}
    // The cast comes before the addition because the offset counts wchar_t elements and not bytes.
    // The result points into the block and is usable only while that stays locked.
    static const wchar_t* Text(const DEVNAMES* names, WORD offset) {
        return reinterpret_cast<const wchar_t*>(names) + offset;
    }
    const wchar_t* driver;
    const wchar_t* device;
    const wchar_t* port;
};

// The print dialog takes its DEVMODE and DEVNAMES as movable global memory. Zero filling means the
// room kept for the terminators already holds zeros.
HGLOBAL AllocateMovable(SIZE_T bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block)
        throw COutOfMemoryException();
    return block;
}

// A DEVNAMES block with the three names one after the other behind the four offset words.
HGLOBAL MakeDevNames(const wchar_t* driver, const wchar_t* device, const wchar_t* port) {
    const int driverLength = lstrlenW(driver), deviceLength = lstrlenW(device), portLength = lstrlenW(port);
    // Offsets count wchar_t units, and DEVNAMES takes 4 of them. For names of 8, 5 and 5
    // characters the driver starts at 4, the device at 4 + 8 + 1 = 13 and the port at 13 + 5 + 1 =
    // 19; the block needs 19 + 5 + 1 = 25 units, or 50 bytes.
    const WORD driverOffset = sizeof(DEVNAMES) / sizeof(wchar_t);
    const WORD deviceOffset = static_cast<WORD>(driverOffset + driverLength + 1);
    const WORD portOffset = static_cast<WORD>(deviceOffset + deviceLength + 1);
    CGlobalFree block(AllocateMovable((portOffset + portLength + 1) * sizeof(wchar_t)));
    {
        CGlobalUnlock<DEVNAMES> names(block.Get());
        if (!names.Get())
            throw COutOfMemoryException();
        names->wDriverOffset = driverOffset;
        names->wDeviceOffset = deviceOffset;
        names->wOutputOffset = portOffset;
        wchar_t* text = reinterpret_cast<wchar_t*>(names.Get());
        CopyTextN(text + driverOffset, driver, driverLength);
        CopyTextN(text + deviceOffset, device, deviceLength);
        CopyTextN(text + portOffset, port, portLength);
    }
    // The inner block has ended, so the memory is unlocked before its handle goes to the caller.
    return block.Release();
}

// A movable copy of the block; null for null.
HGLOBAL CopyGlobal(HGLOBAL source) {
    if (!source)
        return nullptr;
    // The size of the whole block is used because a driver's private data can follow the public
    // DEVMODE fields.
    const SIZE_T bytes = GlobalSize(source);
    CGlobalFree copy(AllocateMovable(bytes));
    CGlobalUnlock<BYTE> from(source);
    CGlobalUnlock<BYTE> to(copy.Get());
    if (!from.Get() || !to.Get())
        throw COutOfMemoryException();
    memcpy(to.Get(), from.Get(), bytes);
    return copy.Release();
}

// A function's static is built at the first call, so the lock exists even for a caller that runs
// during static initialisation.
CCriticalSection& PrinterCreationLock() {
    static CCriticalSection section;
    return section;
}

void DropProgramReference() {
    // The postfix decrement yields the old count, so deletion happens on the step from 1 to 0. It
    // does nothing if no printer was ever created.
    if (g_PrinterRefs-- == 1) {
        delete g_Printer;
        g_Printer = nullptr;
    }
}

struct CProgramReference {
    CProgramReference() {
        ++g_PrinterRefs;
        atexit(DropProgramReference);
    }
} g_ProgramReference;

} // namespace

void CPrintRange::DeleteChain() {
    // Clearing next afterwards lets the destructor run after an explicit call without freeing the
    // chain twice.
    FreePrintRanges(next);
    next = nullptr;
}

void FreePrintRanges(CPrintRange* list) {
    while (list) {
        CPrintRange* next = list->next;
        // The destructor deletes a node's successors, so the node is cut off first; the rest of
        // the list is reached through the local next.
        list->next = nullptr;
        delete list;
        list = next;
    }
}

CPrinter::CPrinter(HWND owner)
    : state(State::NotChosen), owner(owner), firstPage(-1), lastPage(-1), dialog(), pageRange(),
      printScale(100) {
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The request points at pageRange inside this object, so the object must stay at its address.
    // One range is all the dialog may return.
    dialog.nMaxPageRanges = 1;
    dialog.lpPageRanges = &pageRange;
    dialog.nStartPage = START_PAGE_GENERAL;
    // Restoring supplies the names only: there is no DEVMODE or DC until a dialog has run or
    // SetLandscape has fetched the driver's defaults.
    if (RestorePrinter()) {
        state = State::Restored;
        return;
    }
    // PD_RETURNDEFAULT makes PrintDlgEx return the default printer without showing a dialog. It
    // requires both input handles to be null, which they are because no printer is held yet.
    dialog.Flags = PD_RETURNDEFAULT;
    CGlobalFree newDevMode, newDevNames;
    CDeleteDC newDC;
    HRESULT result = RunDialog(newDevMode, newDevNames, newDC);
    // Left in the flags, it would keep every later dialog from showing.
    dialog.Flags = 0;
    if (FAILED(result) || !newDevNames.IsValid()) {
        state = State::NotInstalled;
        throw CExcept(IDS_NO_PRINTER, 0);
    }
    TakeOver(newDevMode, newDevNames, newDC);
    state = State::DefaultTaken;
    SavePrinter();
}

CPrinter::~CPrinter() = default;

HRESULT CPrinter::RunDialog(CGlobalFree& newDevMode, CGlobalFree& newDevNames, CDeleteDC& newDC) {
    PRINTDLGEXW request = dialog;
    {
        // The lock covers the copying alone; held during the dialog, it would stop TakeDC until
        // the user answers.
        CCriticalSectionLock hold(lock.Get());
        newDevMode.Reset(CopyGlobal(devMode.Get()));
        newDevNames.Reset(CopyGlobal(devNames.Get()));
    }
    request.hDevMode = newDevMode.Get();
    request.hDevNames = newDevNames.Get();
    request.hDC = nullptr;
    HRESULT result = ModalSeam().PrintDlgEx(&request);
    // The dialog may have freed the blocks it was given and handed back new ones.
    newDevMode.Release();
    newDevMode.Reset(request.hDevMode);
    newDevNames.Release();
    newDevNames.Reset(request.hDevNames);
    newDC.Reset(request.hDC);
    // The user's choices stay in dialog for the next run, but the guards now own the handles, so
    // the stored request must not keep them.
    dialog = request;
    dialog.hDevMode = dialog.hDevNames = nullptr;
    dialog.hDC = nullptr;
    return result;
}

void CPrinter::TakeOver(CGlobalFree& newDevMode, CGlobalFree& newDevNames, CDeleteDC& newDC) {
    // All three handles change under one lock, so TakeDC cannot combine the names of one printer
    // with the settings of another.
    CCriticalSectionLock hold(lock.Get());
    devMode.Reset(newDevMode.Release());
    devNames.Reset(newDevNames.Release());
    dialogDC.Reset(newDC.Release());
}

void CPrinter::SetPageChoice(DWORD choice) {
    // Bits outside the mask, such as PD_RETURNDC and PD_PRINTTOFILE, survive the change.
    dialog.Flags = (dialog.Flags & ~kPageChoiceFlags) | choice;
}

void CPrinter::SetRanges(CPrintRange* list) {
    // The earlier list is destroyed here. A null list leaves the dialog's page choice and limits
    // as they were.
    ranges.reset(list);
    if (!list)
        return;
    pageRange.nFromPage = static_cast<DWORD>(list->firstPage);
    pageRange.nToPage = static_cast<DWORD>(list->lastPage);
    dialog.nPageRanges = 1;
    SetPageChoice(PD_PAGENUMS | PD_NOSELECTION);
    dialog.nMinPage = pageRange.nFromPage;
    dialog.nMaxPage = pageRange.nToPage;
}

int CPrinter::SetSingleRange(int first, int last) {
    ranges.reset();
    firstPage = lastPage = -1;
    pageRange.nFromPage = pageRange.nToPage = 1;
    dialog.nPageRanges = 1;
    SetPageChoice(PD_CURRENTPAGE);
    dialog.nMinPage = static_cast<DWORD>(first);
    dialog.nMaxPage = static_cast<DWORD>(last);
    return first;
}

bool CPrinter::ShowDialog(bool reuse) {
    dialog.Flags |= PD_RETURNDC;
    dialog.nCopies = 1;
    dialog.dwResultAction = 0;
    {
        CCriticalSectionLock hold(lock.Get());
        // Reuse needs a DC that is still held, so the dialog runs again once TakeDC has handed it
        // out. NotChosen has the same bit as PrintToFile, so a cancelled dialog rules out reuse as
        // well.
        if (reuse && dialogDC.IsValid() && devNames.IsValid() &&
            !(state & (State::PrintToFile | State::BlockPrinting))) {
            firstPage = static_cast<int>(pageRange.nFromPage);
            lastPage = static_cast<int>(pageRange.nToPage);
            dialog.Flags &= ~PD_PRINTTOFILE;
            return true;
        }
    }
    CGlobalFree newDevMode, newDevNames;
    CDeleteDC newDC;
    HRESULT result = RunDialog(newDevMode, newDevNames, newDC);
    // Apply keeps the printer settings the user applied before cancelling.
    if (SUCCEEDED(result) && dialog.dwResultAction != PD_RESULT_CANCEL && newDevNames.IsValid())
        TakeOver(newDevMode, newDevNames, newDC);
    if (FAILED(result) || dialog.dwResultAction != PD_RESULT_PRINT) {
        state = State::NotChosen;
        return false;
    }
    // RunDialog has stored the user's answer in the flags. None of the page bits set means all
    // pages, and then the limits given to the dialog are the range: 1 and 12 print pages 1 to 12.
    if (dialog.Flags & PD_PAGENUMS) {
        firstPage = static_cast<int>(pageRange.nFromPage);
        lastPage = static_cast<int>(pageRange.nToPage);
    } else if (dialog.Flags & (PD_SELECTION | PD_CURRENTPAGE)) {
        firstPage = lastPage = kSelectionPages;
    } else {
        firstPage = static_cast<int>(dialog.nMinPage);
        lastPage = static_cast<int>(dialog.nMaxPage);
    }
    SavePrinter();
    // The plain assignment also clears PrintToFile and BlockPrinting, so those bits do not carry
    // over to the next job.
    state = State::Ready;
    return true;
}

bool CPrinter::SavePrinter() {
    CGlobalUnlock<DEVNAMES> names(devNames.Get());
    if (!names.Get())
        return false;
    CDeviceNames texts(names.Get());
    CUserState preferences;
    // RestorePrinter ignores the names unless more than two strings are in use, so the count is
    // raised before they are stored.
    preferences.EnsureStringsInUse(3);
    preferences.SetString(CUserState::UserText::PrinterDriver, texts.driver);
    preferences.SetString(CUserState::UserText::PrinterDevice, texts.device);
    preferences.SetString(CUserState::UserText::PrinterPort, texts.port);
    return true;
}

bool CPrinter::RestorePrinter() {
    // A printer already held is not replaced by the remembered one.
    if (devNames.IsValid())
        return false;
    try {
        CUserState preferences;
        if (preferences.GetStringsInUse() <= 2)
            return false;
        const wchar_t* driver = preferences.GetString(CUserState::UserText::PrinterDriver);
        const wchar_t* device = preferences.GetString(CUserState::UserText::PrinterDevice);
        const wchar_t* port = preferences.GetString(CUserState::UserText::PrinterPort);
        if (!*driver || !*device || !*port)
            return false;
        // The block is built before the lock is taken, so other threads wait only for the handle
        // to be stored.
        HGLOBAL restored = MakeDevNames(driver, device, port);
        CCriticalSectionLock hold(lock.Get());
        devNames.Reset(restored);
        return true;
    } catch (const CExcept& e) {
        // The failure is shown but not passed on, which lets the constructor go on to the system's
        // default printer.
        e.Report(nullptr);
    } catch (...) {
    }
    return false;
}

bool CPrinter::SetLandscape() {
    CCriticalSectionLock hold(lock.Get());
    CGlobalUnlock<DEVNAMES> names(devNames.Get());
    if (!names.Get())
        return false;
    // The printing functions take a non-const name, hence the cast. The text lies in the locked
    // block, so names has to live until the last call that uses it.
    wchar_t* device = const_cast<wchar_t*>(CDeviceNames(names.Get()).device);
    HANDLE opened = nullptr;
    if (!OpenPrinterW(device, &opened, nullptr))
        return false;
    CClosePrinter printer(opened);
    // With mode 0 the call only returns the bytes the driver needs for its DEVMODE, private part
    // included; a negative result is an error.
    const LONG size = DocumentPropertiesW(nullptr, printer.Get(), device, nullptr, nullptr, 0);
    if (size <= 0)
        return false;
    // A restored printer has no DEVMODE yet: its driver's defaults are the start.
    if (!devMode.IsValid()) {
        CGlobalFree defaults(AllocateMovable(size));
        CGlobalUnlock<DEVMODEW> out(defaults.Get());
        if (DocumentPropertiesW(nullptr, printer.Get(), device, out.Get(), nullptr, DM_OUT_BUFFER) != IDOK)
            return false;
        devMode.Reset(defaults.Release());
    }
    // The driver may need a larger DEVMODE than the one held, so it writes the merged one into a
    // block of the size it asked for.
    CGlobalFree merged(AllocateMovable(size));
    {
        CGlobalUnlock<DEVMODEW> in(devMode.Get());
        CGlobalUnlock<DEVMODEW> out(merged.Get());
        if (!in.Get() || !out.Get())
            return false;
        // A driver heeds dmOrientation only when its bit in dmFields is set, so both are changed
        // together.
        in->dmOrientation = DMORIENT_LANDSCAPE;
        in->dmFields |= DM_ORIENTATION;
        if (DocumentPropertiesW(nullptr, printer.Get(), device, out.Get(), in.Get(),
                                DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK)
            return false;
    }
    // Both blocks are unlocked by now, so the held one can be replaced by the merged one.
    devMode.Reset(merged.Release());
    return true;
}

void CPrinter::SetOutputFile(const wchar_t* path) {
    outputFile.Assign(path);
    if (outputFile.IsEmpty()) {
        dialog.Flags &= ~PD_PRINTTOFILE;
        return;
    }
    dialog.Flags |= PD_PRINTTOFILE;
    state |= State::PrintToFile;
}

void CPrinter::SetDocumentName(const wchar_t* name) {
    documentName.Assign(name);
}

HDC CPrinter::TakeDC() {
    CCriticalSectionLock hold(lock.Get());
    // The dialog's DC is handed out once; later calls make a new one from the names and the
    // DEVMODE.
    if (dialogDC.IsValid())
        return dialogDC.Release();
    CGlobalUnlock<DEVNAMES> names(devNames.Get());
    // For a restored printer this may be null, and CreateDCW then uses the driver's default
    // settings.
    CGlobalUnlock<DEVMODEW> mode(devMode.Get());
    HDC dc = nullptr;
    if (names.Get()) {
        CDeviceNames texts(names.Get());
        // CreateDCW takes no port on the NT family: the documented argument is null.
        dc = CreateDCW(texts.driver, texts.device, nullptr, mode.Get());
    }
    // A remembered printer that has been removed since cannot give a DC: that is no printer.
    if (!dc)
        throw CExcept(IDS_NO_PRINTER, 0);
    return dc;
}

CPrinter& SharedPrinter(HWND owner) {
    // The lock spans both the test and the creation, so two threads cannot each build a printer.
    // If the constructor throws, the assignment is not reached and g_Printer stays null.
    CCriticalSectionLock hold(PrinterCreationLock().Get());
    if (!g_Printer)
        g_Printer = new CPrinter(owner);
    return *g_Printer;
}
