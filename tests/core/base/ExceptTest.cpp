/*
 * Checks the exception classes by what they show and by how they are copied and caught. An
 * exception holds a message id, a severity and a detail text. Report puts the detail into the
 * message and picks the icon from the severity, 0 for the hand and 1 for the exclamation mark,
 * while CExceptSound turns the severity into a sound instead. CScriptedModal stands in for boxes
 * and sounds, so each expected box needs a queued answer.
 */
#include "core/base/Except.h"
#include "tests/support/ScriptedModal.h"
#include "resources/ResourceIds.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace {

const wchar_t kAppTitle[] = L"Tessera Character Browser";

struct ReportCase {
    const char* name;
    // A factory rather than an object, because the cases are of different classes. The caller owns
    // what it returns and deletes it through CExcept.
    std::function<CExcept*()> make;
    std::wstring text;
    UINT icon;
};

} // namespace

TEST(Except, ReportShowsTheMessageWithTheIconOfItsSeverity) {
    // FormatMessageW turns each line feed of a message into CR LF.
    const ReportCase cases[] = {
        {"index", [] { return new CIndexOutOfRangeException(7); }, L"Index out of range (7) (internal error)",
         MB_ICONHAND},
        {"length", [] { return new CInvalidLengthException(-3); },
         L"An array has negative length (-3) (internal error)", MB_ICONHAND},
        {"file", [] { return new CExcept(IDS_CANNOT_OPEN_FILE, 0, L"C:\\data\\x.lst"); },
         L"Cannot open file C:\\data\\x.lst", MB_ICONHAND},
        {"warning", [] { return new CExcept(IDS_CHARACTER_NOT_ON_ANY_PAGE, 1); },
         L"No chart or namelist page found containing the character.", MB_ICONEXCLAMATION},
        {"abort", [] { return new CUserAbortException(L"a.lst"); },
         L"Error reading file: a.lst\r\n\r\nThe orperation was cancelled by the user.\r\n\r\nThis may impair "
         L"the "
         L"program funcationality. In that case\r\n use File / Open.. to load another file.",
         MB_ICONEXCLAMATION},
        // The message names a second insert that an exception never supplies.
        {"second insert", [] { return new CFontRangeException(IDS_NEW_FAILED, 0, L"12"); },
         L"New failed on line 12 in file ", MB_ICONHAND},
        {"detail that looks like an insert", [] { return new CKeyDuplicateException(L"%2 %1"); },
         L"The key %2 %1 is already defined.", MB_ICONHAND},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CExcept> e(c.make());
        CScriptedModal modal;
        modal.AnswerMessageBox(IDOK);
        // Not a real window. The value only has to arrive unchanged at the scripted box.
        HWND owner = reinterpret_cast<HWND>(0x1234);
        EXPECT_EQ(e->Report(owner), IDOK);
        const auto& box = modal.Last(CScriptedModal::Kind::MessageBox);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, kAppTitle);
        EXPECT_EQ(box.owner, owner);
        // The flags are compared whole, so the report must add task modality and no buttons beyond
        // the plain OK, whose flag is zero.
        EXPECT_EQ(box.flags, c.icon | MB_TASKMODAL);
    }
}

TEST(Except, ReportRetryCancelAddsTheButtons) {
    CScriptedModal modal;
    modal.AnswerMessageBox(IDRETRY);
    EXPECT_EQ(CRuntimeErrorException(IDS_ERROR_LOADING_FILE, 1, L"f.txt").ReportRetryCancel(nullptr),
              IDRETRY);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).text, L"Error loading file (f.txt).");
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::MessageBox).flags,
              MB_ICONEXCLAMATION | MB_RETRYCANCEL | MB_TASKMODAL);
}

TEST(Except, SoundExceptionsPlayTheSoundOfTheirSeverity) {
    CScriptedModal modal;
    // A sound has no button to press, so both kinds of report return 0, and the box count at the
    // end stays at zero.
    EXPECT_EQ(CExceptSound(0).Report(nullptr), 0);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::Sound).text, L"SystemCriticalStop");
    EXPECT_EQ(CExceptSound(1).ReportRetryCancel(nullptr), 0);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::Sound).text, L"SystemExclamation");
    // Made without a severity, the exception plays the default sound and not that of severity 0.
    EXPECT_EQ(CExceptSound().Report(nullptr), 0);
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::Sound).text, L"Default");
    EXPECT_EQ(modal.Last(CScriptedModal::Kind::Sound).flags, 0u);
    EXPECT_EQ(modal.Count(CScriptedModal::Kind::MessageBox), 0u);
}

TEST(Except, CopiesOwnTheirDetailAndKeepTheirValue) {
    auto* original = new CKeyUndefinedException(L"key");
    CKeyUndefinedException copy(*original);
    const wchar_t* originalDetail = original->Detail();
    // The original goes before the copy's detail is read, so a copy that merely shared the text
    // would be left with freed memory.
    delete original;
    EXPECT_NE(copy.Detail(), originalDetail);
    EXPECT_STREQ(copy.Detail(), L"key");

    // The number reaches the message as text, and the copy must carry that text along with its own
    // type.
    CIndexOutOfRangeException index(-42);
    CIndexOutOfRangeException indexCopy(index);
    EXPECT_STREQ(indexCopy.GetArgText(), L"-42");
    EXPECT_STREQ(CExcept(IDS_EXCEPTION_ERROR).Detail(), L"");

    CExcept assigned(IDS_NOT_IMPLEMENTED);
    // The temporary on the right is destroyed at the end of this statement. The checks below
    // therefore need a detail the target owns, and the id and severity must be taken over as well.
    assigned = CExcept(IDS_CANNOT_OPEN_FILE, 1, L"other");
    EXPECT_STREQ(assigned.Detail(), L"other");
    EXPECT_EQ(assigned.MessageId(), IDS_CANNOT_OPEN_FILE);
    EXPECT_EQ(assigned.Severity(), 1);
}

TEST(Except, OneCatchServesAFamily) {
    // Tells whether a thrown exception is caught as a CInvalidArgsException. That handler has to
    // come before the one for CExcept, since handlers are tried in order and the base would take
    // the whole family. The second handler turns the other exceptions into false.
    auto catchesAsInvalidArgs = [](auto thrower) {
        try {
            thrower();
        } catch (const CInvalidArgsException&) {
            return true;
        } catch (const CExcept&) {
        }
        return false;
    };
    EXPECT_TRUE(catchesAsInvalidArgs([] { throw CIndexOutOfRangeException(1); }));
    EXPECT_TRUE(catchesAsInvalidArgs([] { throw CInvalidLengthException(1); }));
    EXPECT_TRUE(catchesAsInvalidArgs([] { throw CNullPointerException(); }));
    EXPECT_FALSE(catchesAsInvalidArgs([] { throw CUserAbortException(L"x"); }));
    // The aborted read belongs to the runtime errors instead. A handler for that base still sees
    // the message id set by the derived class.
    try {
        throw CUserAbortException(L"x");
    } catch (const CRuntimeErrorException& e) {
        EXPECT_EQ(e.MessageId(), IDS_READING_CANCELLED);
    }
}

TEST(Except, LastErrorCarriesTheSystemText) {
    // Given only an error code, the exception falls back on the message for a failed save and on
    // severity 1.
    CExceptLastError known(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(known.MessageId(), IDS_ERROR_SAVING_FILE);
    EXPECT_EQ(known.Severity(), 1);
    EXPECT_EQ(known.ErrorCode(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Only the length is checked, because the system's wording depends on its language.
    EXPECT_GT(wcslen(known.Detail()), 0u);
    // A code for which the system has no text yields an empty detail, not a null one. The message
    // id can be given explicitly, as here.
    EXPECT_STREQ(CExceptLastError(0x2FFFFFFF, IDS_REGISTRY_VALUE_NOT_LOADED).Detail(), L"");
}
