/*
 * Gives each exception its own copy of the detail text and turns a caught exception into a message
 * box or a sound. Both report methods of the base end in ReportWithFlags, which formats the
 * string-table entry around GetArgText, so a derived class changes the insert by overriding that
 * method alone. CExceptSound replaces both reports and shows no box.
 */
#include "core/base/Except.h"
#include "core/base/Messages.h"
#include "core/base/ModalSeam.h"
#include "core/text/TextFunctions.h"

namespace {

constexpr int kLastErrorTextSize = 101;

wchar_t* CopyDetail(const wchar_t* text) {
    return DupText(text ? text : L"");
}

} // namespace

CExcept::CExcept(int messageId, int severity, const wchar_t* detail)
    : detail(CopyDetail(detail)), severity(severity), messageId(messageId) {}

CExcept::CExcept(const CExcept& other)
    : detail(CopyDetail(other.detail)), severity(other.severity), messageId(other.messageId) {}

CExcept& CExcept::operator=(const CExcept& other) {
    // Copying before the delete keeps self-assignment valid, since other.detail may be the very
    // block freed next.
    wchar_t* copy = CopyDetail(other.detail);
    delete[] detail;
    detail = copy;
    severity = other.severity;
    messageId = other.messageId;
    return *this;
}

CExcept::~CExcept() {
    delete[] detail;
}

const wchar_t* CExcept::GetArgText() const {
    return detail;
}

int CExcept::Report(HWND owner) const {
    return ReportWithFlags(owner, 0);
}

int CExcept::ReportRetryCancel(HWND owner) const {
    return ReportWithFlags(owner, MB_RETRYCANCEL);
}

int CExcept::ReportWithFlags(HWND owner, UINT extraFlags) const {
    wchar_t text[kFormattedMessageSize];
    // The virtual call picks the insert: CIndexOutOfRangeException(7) puts "7" in place of %1,
    // although its detail is empty.
    LoadFormattedMessage(messageId, text, {GetArgText()});
    // An extraFlags of 0 equals MB_OK, so Report shows a single OK button.
    return ShowMessage((severity == 0 ? MB_ICONHAND : MB_ICONEXCLAMATION) | extraFlags, owner, text);
}

CExceptLastError::CExceptLastError(DWORD errorCode, int messageId)
    : CRuntimeErrorException(messageId, 1), errorCode(errorCode) {
    wchar_t text[kLastErrorTextSize];
    SystemErrorText(errorCode, text, kLastErrorTextSize);
    delete[] detail;
    detail = CopyDetail(text);
}

int CExceptSound::Report(HWND) const {
    ModalSeam().PlaySound(severity == 0   ? L"SystemCriticalStop"
                          : severity == 1 ? L"SystemExclamation"
                                          : L"Default",
                          0);
    return 0;
}

int CExceptSound::ReportRetryCancel(HWND owner) const {
    return Report(owner);
}
