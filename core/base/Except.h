#pragma once
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <windows.h>

// The base of every exception the program throws. Thrown by value, caught by reference.
class CExcept {
public:
    // The detail is copied; null gives an empty detail.
    explicit CExcept(int messageId, int severity = 0, const wchar_t* detail = nullptr);
    CExcept(const CExcept& other);
    CExcept& operator=(const CExcept& other);
    virtual ~CExcept();

    // The text that stands for %1 in the message.
    virtual const wchar_t* GetArgText() const;
    // Shows the message in a box owned by owner; returns the button pressed.
    virtual int Report(HWND owner) const;
    // As Report, with Retry and Cancel buttons; returns IDRETRY or IDCANCEL.
    virtual int ReportRetryCancel(HWND owner) const;

    const wchar_t* Detail() const { return detail; }
    int Severity() const { return severity; }
    int MessageId() const { return messageId; }

protected:
    int ReportWithFlags(HWND owner, UINT extraFlags) const;

    wchar_t* detail; // owned, never null
    int severity;    // 0 error, else warning
    int messageId;   // string-table id
};

class CInvalidArgsException : public CExcept {
public:
    explicit CInvalidArgsException(int messageId = IDS_ILLEGAL_PARAMETERS, int severity = 0,
                                   const wchar_t* detail = nullptr)
        : CExcept(messageId, severity, detail) {}
};

// Carries an int, shown in decimal as %1.
template <int Id> class CIntValueException : public CInvalidArgsException {
public:
    explicit CIntValueException(int value) : CInvalidArgsException(Id), value(value), valueText(value) {}
    const wchar_t* GetArgText() const override { return valueText.text; }
    int Value() const { return value; }

private:
    int value;
    CDecimalText valueText;
};

class CIndexOutOfRangeException : public CIntValueException<IDS_INDEX_OUT_OF_RANGE> {
public:
    explicit CIndexOutOfRangeException(int index) : CIntValueException(index) {}
};

class CInvalidLengthException : public CIntValueException<IDS_NEGATIVE_LENGTH> {
public:
    explicit CInvalidLengthException(int length) : CIntValueException(length) {}
};

class CNullPointerException : public CInvalidArgsException {
public:
    CNullPointerException() : CInvalidArgsException(IDS_NULL_POINTER) {}
};

class CKeyUndefinedException : public CInvalidArgsException {
public:
    explicit CKeyUndefinedException(const wchar_t* key = nullptr)
        : CInvalidArgsException(IDS_KEY_UNDEFINED, 0, key) {}
};

class CKeyDuplicateException : public CInvalidArgsException {
public:
    explicit CKeyDuplicateException(const wchar_t* key = nullptr)
        : CInvalidArgsException(IDS_KEY_ALREADY_DEFINED, 0, key) {}
};

class CRuntimeErrorException : public CExcept {
public:
    explicit CRuntimeErrorException(int messageId = IDS_REGISTRY_VALUE_NOT_LOADED, int severity = 1,
                                    const wchar_t* detail = nullptr)
        : CExcept(messageId, severity, detail) {}
};

class COutOfMemoryException : public CRuntimeErrorException {
public:
    COutOfMemoryException() : CRuntimeErrorException(IDS_OUT_OF_MEMORY, 0) {}
};

class COutOfStorageException : public CRuntimeErrorException {
public:
    explicit COutOfStorageException(const wchar_t* detail = nullptr)
        : CRuntimeErrorException(IDS_ALLOCATION_FAILED, 0, detail) {}
};

// A Windows error code; the detail is the system's text for it in the thread's language, cut to 100
// characters (empty when the system has none).
class CExceptLastError : public CRuntimeErrorException {
public:
    explicit CExceptLastError(DWORD errorCode, int messageId = IDS_ERROR_SAVING_FILE);
    DWORD ErrorCode() const { return errorCode; }

private:
    DWORD errorCode;
};

// The user answered Abort in a data-file reader; the detail is the file path.
class CUserAbortException : public CRuntimeErrorException {
public:
    explicit CUserAbortException(const wchar_t* filePath)
        : CRuntimeErrorException(IDS_READING_CANCELLED, 1, filePath) {}
};

class CFontRangeException : public CExcept {
public:
    explicit CFontRangeException(int messageId, int severity = 0, const wchar_t* detail = nullptr)
        : CExcept(messageId, severity, detail) {}
};

// Plays a system sound instead of showing a box: severity 0 "SystemCriticalStop",
// 1 "SystemExclamation", otherwise "Default". Both reports answer 0.
class CExceptSound : public CExcept {
public:
    explicit CExceptSound(int severity = 2) : CExcept(0, severity) {}
    int Report(HWND owner) const override;
    int ReportRetryCancel(HWND owner) const override;
};
