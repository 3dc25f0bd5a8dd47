#pragma once
#include <windows.h>
#include "core/text/RefString.h"
#include <initializer_list>

// Size of the buffer a formatted message is written to, in UTF-16 units with the NUL.
constexpr int kFormattedMessageSize = 4356;

// The inserts %1..%99 of a message. FormatMessageW reads as many arguments as the template names,
// whoever wrote the template, so every insert a template can name has an argument: the ones the
// caller does not give (and null ones) are empty texts.
class CMessageArgs {
public:
    // Borrowed: the texts must outlive the formatting.
    CMessageArgs(std::initializer_list<const wchar_t*> texts);
    va_list* Array() const { return reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(args)); }

private:
    static constexpr int kMaxInserts = 99;
    DWORD_PTR args[kMaxInserts];
};

// Every box is task-modal, and a thread inside a sent message replies to it first so that the sender
// is not blocked while the box waits. Each returns the button pressed.

// Captioned with the application title.
int ShowMessage(UINT flags, HWND owner, const wchar_t* text);
int ShowMessageCaption(UINT flags, HWND owner, const wchar_t* text, const wchar_t* caption);
int ShowMessageId(HWND owner, int id, UINT flags);
// Only an OK button, no icon.
int ShowMessageCaptionId(HWND owner, const wchar_t* text, int captionId);
int ShowMessageIds(HWND owner, int textId, int captionId);
// Every "%a" and "%1" of the text stands for the argument; unowned.
int ShowMessageArg(UINT flags, const wchar_t* argument, const wchar_t* text);
int ShowMessageIdArg(int id, const wchar_t* argument, UINT flags);
// Shows the system's text for GetLastError(); returns that error code.
DWORD ShowLastError();
int ShowSystemError(DWORD code, HWND owner);
int ShowFormattedMessage(int id, const wchar_t* argument);
int ShowFormattedMessage2(int id, const wchar_t* first, const wchar_t* second);
int ShowFontCountMismatch(const wchar_t* fontTableName, int declared, int listed);

// Formats string id of g_ResourceModule into buffer (kFormattedMessageSize units); a missing entry
// gives an empty text. Returns the length.
int LoadFormattedMessage(int id, wchar_t* buffer, const CMessageArgs& arguments);
// Rewrites "%a" to "%1" and "%t" to "%2" in the template itself, then expands the inserts into buffer
// (kFormattedMessageSize units); a template FormatMessageW rejects gives an empty text. Returns the length.
int FormatMessageArgs(wchar_t* templateText, wchar_t* buffer, const CMessageArgs& arguments);

// The system's text for a Windows error code in the thread's language, cut to size - 1 units; empty
// when the system has none. Returns the length.
int SystemErrorText(DWORD code, wchar_t* buffer, int size);

struct CMarkerText {
    const wchar_t* marker;
    const wchar_t* text; // null: empty
};
// The text with every occurrence of each marker replaced by its text in one pass: an inserted text is not
// searched again.
CRefString ReplaceMarkers(const wchar_t* text, std::initializer_list<CMarkerText> markers);
