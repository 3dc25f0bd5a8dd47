/*
 * Checks that message boxes raised on a worker thread are answered at once, kept, and shown later
 * by the interface thread. The replacement seam applies to the thread that installs it, and the
 * scripted modal stands in for real boxes on this one.
 */
#include "core/ui/DeferredMessages.h"
#include "tests/support/ScriptedModal.h"
#include <gtest/gtest.h>
#include <thread>

TEST(DeferredMessages, AWorkerThreadsBoxesWaitForTheInterfaceThread) {
    CScriptedModal modal;
    CDeferredMessages kept;
    std::vector<int> answers;
    std::thread worker([&] {
        CDeferringModalSeam deferring(kept);
        answers.push_back(
            ModalSeam().MessageBox(nullptr, L"parse", L"Error", MB_ABORTRETRYIGNORE | MB_ICONSTOP));
        answers.push_back(ModalSeam().MessageBox(nullptr, L"question", L"Ask", MB_YESNO | MB_ICONQUESTION));
        answers.push_back(ModalSeam().MessageBox(nullptr, L"note", L"Note", MB_OK));
        OPENFILENAMEW ofn = {};
        answers.push_back(ModalSeam().GetOpenFileName(&ofn));
    });
    worker.join();
    // The file dialog is refused with FALSE and not kept, which is why four calls leave three
    // messages.
    EXPECT_EQ(answers, (std::vector<int>{IDRETRY, IDNO, IDOK, FALSE}));
    // The worker showed nothing, and this thread's seam was never replaced.
    EXPECT_TRUE(modal.Calls().empty());
    EXPECT_EQ(&ModalSeam(), &modal);
    ASSERT_EQ(kept.Count(), 3);

    for (int i = 0; i < 3; ++i)
        modal.AnswerMessageBox(IDOK);
    EXPECT_EQ(kept.ShowAll(nullptr), 3);
    ASSERT_EQ(modal.Calls().size(), 3u);
    EXPECT_EQ(modal.Calls()[0].text, L"parse");
    // The worker already has its answer, so the kept box offers only OK but retains its icon.
    EXPECT_EQ(modal.Calls()[0].flags & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(modal.Calls()[1].caption, L"Ask");
    EXPECT_EQ(kept.Count(), 0);
}
