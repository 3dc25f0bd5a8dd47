/*
 * Checks how message texts are filled in and how the boxes that show them are set up. Templates
 * come as text or as resource ids, FormatMessageArgs puts the arguments in, and the Show functions
 * pass the result on with a caption, an owner and flags to which MB_TASKMODAL is added. Boxes go
 * to CScriptedModal, which needs one queued answer for each and records the calls in order. The
 * last test needs a real window and a second thread, because it concerns messages sent between
 * threads.
 */
#include "core/base/Messages.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <string>
#include <atomic>
#include <thread>

namespace {

const wchar_t kAppTitle[] = L"Tessera Character Browser";

// Works on a copy of the template because FormatMessageArgs writes into it. It also checks that
// the returned length matches the text, which for a rejected template means 0 and an empty buffer.
std::wstring Format(const wchar_t* templateText, const CMessageArgs& args) {
    std::wstring writable(templateText);
    wchar_t buffer[kFormattedMessageSize];
    int n = FormatMessageArgs(&writable[0], buffer, args);
    EXPECT_EQ(static_cast<size_t>(n), wcslen(buffer));
    return buffer;
}

} // namespace

TEST(Messages, FormatMessageArgsExpandsEveryInsertSafely) {
    struct {
        const wchar_t* templateText;
        std::wstring expected;
    } cases[] = {
        {L"%a then %t", L"file then token"},
        {L"%2/%1", L"token/file"},
        // Inserts without an argument are empty, however high their number.
        {L"[%3][%9][%99]", L"[][][]"},
        {L"100%% sure", L"100% sure"},
        {L"a\nb", L"a\r\nb"},
        // FormatMessageW rejects a lone '%' at the end.
        {L"broken %", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.templateText, {L"file", L"token"}), c.expected)
            << testing::PrintToString(c.templateText);
    // A null argument counts as empty text, so only the blank between the two inserts is left.
    EXPECT_EQ(Format(L"%1 %2", {nullptr}), L" ");

    wchar_t templateText[] = L"%a%t";
    wchar_t buffer[kFormattedMessageSize];
    FormatMessageArgs(templateText, buffer, {L"x", L"y"});
    // The named inserts are rewritten in the caller's own buffer, %a to %1 and %t to %2. A string
    // literal must therefore not be passed directly.
    EXPECT_STREQ(templateText, L"%1%2");
}

TEST(Messages, BoxesAreTaskModalWithTheirCaptions) {
    CScriptedModal modal;
    // One answer for each of the six calls below. The expected rows stand in the same order as
    // those calls.
    for (int i = 0; i < 6; ++i)
        modal.AnswerMessageBox(IDOK);
    HWND owner = reinterpret_cast<HWND>(0x10);
    struct Expected {
        HWND owner;
        std::wstring text, caption;
        UINT flags;
    };
    ShowMessage(MB_YESNO, owner, L"plain");
    ShowMessageCaption(MB_ICONWARNING, nullptr, L"own", L"Caption");
    ShowMessageId(owner, IDS_NOT_IMPLEMENTED, MB_ICONHAND);
    ShowMessageCaptionId(owner, L"text", IDS_ERROR_PARSING);
    ShowMessageIds(nullptr, IDS_NO_PRINTER, IDS_ERROR_PARSING);
    ShowFontCountMismatch(L"Main.ftb", 12, -3);
    const Expected expected[] = {
        {owner, L"plain", kAppTitle, MB_YESNO},
        {nullptr, L"own", L"Caption", MB_ICONWARNING},
        {owner, L"This doesn't work yet", kAppTitle, MB_ICONHAND},
        {owner, L"text", L"Error Parsing", MB_OK},
        {nullptr, L"No printer has been installed - printing is disabled.", L"Error Parsing", MB_OK},
        {nullptr,
         L"Fontable Main.ftb:\r\n\r\nWarning: Mismatch between number of fonts declared 12 and listed "
         L"-3\r\nTo fix, "
         L"edit the file and reload",
         kAppTitle, MB_ICONEXCLAMATION},
    };
    ASSERT_EQ(modal.Calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& call = modal.Calls()[i];
        EXPECT_EQ(call.owner, expected[i].owner);
        EXPECT_EQ(call.text, expected[i].text);
        EXPECT_EQ(call.caption, expected[i].caption);
        // The rows list only the flags a caller gives or a function chooses by itself. Task
        // modality is added here because it applies to each of them.
        EXPECT_EQ(call.flags, expected[i].flags | MB_TASKMODAL);
    }
}

TEST(Messages, ShowMessageArgInsertsTheArgumentOnce) {
    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    // The argument looks like an insert itself. It has to appear literally in both places, which
    // would fail if the result were expanded again. %t also stays as it is, since this function
    // takes a single argument.
    EXPECT_EQ(ShowMessageArg(MB_OK, L"x%a%1", L"%a and %1, not %t"), IDOK);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"x%a%1 and x%a%1, not %t");
    ShowMessageIdArg(IDS_CANNOT_OPEN_FILE, L"C:\\f.lst", MB_ICONHAND);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"Cannot open file C:\\f.lst");
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).owner, nullptr);
}

TEST(Messages, FormattedMessagesTakeOneOrTwoArguments) {
    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    ShowFormattedMessage(IDS_NEW_FAILED, L"7");
    // The message has a second insert. With one argument it is left empty, so the text ends in a
    // blank.
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"New failed on line 7 in file ");
    ShowFormattedMessage2(IDS_NEW_FAILED, L"7", L"a.txt");
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"New failed on line 7 in file a.txt");
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).flags,
              static_cast<UINT>(MB_ICONEXCLAMATION | MB_TASKMODAL));
}

TEST(Messages, SystemErrorsShowTheSystemText) {
    wchar_t full[kFormattedMessageSize];
    int n = SystemErrorText(ERROR_ACCESS_DENIED, full, kFormattedMessageSize);
    // Makes sure that the text is longer than four characters, or the short buffer below would not
    // cut anything.
    ASSERT_GT(n, 4);
    wchar_t cut[5];
    // The size counts the terminator: a buffer of 5 takes 4 characters, and the return value is
    // the number stored.
    EXPECT_EQ(SystemErrorText(ERROR_ACCESS_DENIED, cut, 5), 4);
    EXPECT_EQ(std::wstring(cut), std::wstring(full, 4));
    // An unknown code gives 0 and clears the buffer, so the earlier text cannot be mistaken for
    // this one's.
    EXPECT_EQ(SystemErrorText(0x2FFFFFFF, full, kFormattedMessageSize), 0);
    EXPECT_STREQ(full, L"");

    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    modal.AnswerMessageBox(IDOK);
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_EQ(ShowLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The buffer was emptied by the unknown code above and has to be filled again before the
    // comparison.
    SystemErrorText(ERROR_ACCESS_DENIED, full, kFormattedMessageSize);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, full);
    HWND owner = reinterpret_cast<HWND>(0x20);
    ShowSystemError(ERROR_ACCESS_DENIED, owner);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).owner, owner);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).flags,
              static_cast<UINT>(MB_ICONEXCLAMATION | MB_TASKMODAL));
}

// A box shown while handling a message sent from another thread first releases the sender, which
// then sees -1 instead of the handler's result.
TEST(Messages, ABoxInsideASentMessageRepliesFirst) {
    // A message-only window is enough, as it is never shown. It belongs to this thread, so a
    // message sent from another thread waits until this one fetches messages.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The plus sign turns the lambda, which captures nothing, into a plain function pointer that
    // can be stored as the window procedure.
    SetWindowLongPtrW(window, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          if (m != WM_APP)
                              return DefWindowProcW(h, m, w, l);
                          ShowMessage(MB_OK, nullptr, L"inside");
                          return 0;
                      }));
    CScriptedModal modal;
    modal.AnswerMessageBox(IDOK);
    LRESULT senderResult = 0;
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        senderResult = SendMessageW(window, WM_APP, 0, 0);
        sent = true;
    });
    // Joining the sender at once would block both threads, because SendMessageW waits for this
    // thread to handle the message. PeekMessageW runs the handler for sent messages itself, even
    // when it finds nothing in the queue.
    while (!sent) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        Sleep(1);
    }
    // After the join the sender has finished, and its result can be read without a lock.
    sender.join();
    DestroyWindow(window);
    EXPECT_EQ(senderResult, -1);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 1u);
}
