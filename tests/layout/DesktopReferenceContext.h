#pragma once
#include "fonts/draw/SharedContext.h"
#include "tests/fonts/TestPrinter.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestSettingsRoot.h"

// The shared reference context as it is on a machine without a printer (on the desktop window's DC),
// held for the test's lifetime so that the code under test nests its uses in this one and asks for
// no printer again.
class CDesktopReferenceContext {
public:
    CDesktopReferenceContext() : context(Acquire(modal)) {}
    ~CDesktopReferenceContext() { ReleaseReferenceContext(); }
    CDesktopReferenceContext(const CDesktopReferenceContext&) = delete;
    CDesktopReferenceContext& operator=(const CDesktopReferenceContext&) = delete;

    CDrawContext& Context() const { return *context; }
    CScriptedModal& Modal() { return modal; }

private:
    static CDrawContext* Acquire(CScriptedModal& modal) {
        modal.AnswerPrintDialog(NoPrinterAnswer);
        return AcquireReferenceContext();
    }

    CTestSettingsRoot root;
    CScriptedModal modal;
    CSharedPrinterReset printerReset;
    CDrawContext* context; // borrowed
};
