/*
 * Loads, formats and shows the program's messages. The Show functions all end in
 * ShowMessageCaption, the one place that calls the seam's MessageBox; the others only supply text,
 * caption, owner or flags. Texts with inserts are built either by FormatMessageW, through
 * LoadFormattedMessage and FormatMessageArgs, or by plain substitution in ReplaceMarkers. System
 * error texts come from SystemErrorText.
 */
#include "core/base/Messages.h"
#include "core/base/ModalSeam.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

constexpr int kTemplateSize = 4096;

CRefString LoadResText(int id) {
    CRefString text;
    text.LoadFromResource(g_ResourceModule, id);
    return text;
}

int ShowFormatted(int id, const CMessageArgs& arguments) {
    wchar_t text[kFormattedMessageSize];
    LoadFormattedMessage(id, text, arguments);
    return ShowMessage(MB_ICONEXCLAMATION, nullptr, text);
}

} // namespace

CMessageArgs::CMessageArgs(std::initializer_list<const wchar_t*> texts) {
    int i = 0;
    // Texts past the 99th are dropped. {L"x", nullptr} gives x for %1 and empty texts for %2 to
    // %99.
    for (const wchar_t* text : texts)
        if (i < kMaxInserts)
            args[i++] = reinterpret_cast<DWORD_PTR>(text ? text : L"");
    while (i < kMaxInserts)
        args[i++] = reinterpret_cast<DWORD_PTR>(L"");
}

int ShowMessageCaption(UINT flags, HWND owner, const wchar_t* text, const wchar_t* caption) {
    // The sender receives -1 as its result; what the window procedure returns later no longer
    // reaches it.
    if (InSendMessage())
        ReplyMessage(-1);
    return ModalSeam().MessageBox(owner, text, caption, flags | MB_TASKMODAL);
}

int ShowMessage(UINT flags, HWND owner, const wchar_t* text) {
    // The temporary string lives until the whole call ends, so the caption stays valid while the
    // box is open.
    return ShowMessageCaption(flags, owner, text, LoadResText(IDS_APP_TITLE).Chars());
}

int ShowMessageId(HWND owner, int id, UINT flags) {
    return ShowMessage(flags, owner, LoadResText(id).Chars());
}

int ShowMessageCaptionId(HWND owner, const wchar_t* text, int captionId) {
    return ShowMessageCaption(MB_OK, owner, text, LoadResText(captionId).Chars());
}

int ShowMessageIds(HWND owner, int textId, int captionId) {
    return ShowMessageCaptionId(owner, LoadResText(textId).Chars(), captionId);
}

int ShowMessageArg(UINT flags, const wchar_t* argument, const wchar_t* text) {
    // Both markers are replaced in the same pass, so an argument that itself contains "%1" is
    // shown unchanged.
    return ShowMessage(flags, nullptr, ReplaceMarkers(text, {{L"%a", argument}, {L"%1", argument}}).Chars());
}

int ShowMessageIdArg(int id, const wchar_t* argument, UINT flags) {
    return ShowMessageArg(flags, argument, LoadResText(id).Chars());
}

DWORD ShowLastError() {
    // Read first, because the calls below can overwrite the thread's last error.
    DWORD code = GetLastError();
    wchar_t text[kFormattedMessageSize];
    SystemErrorText(code, text, kFormattedMessageSize);
    ShowMessage(MB_ICONEXCLAMATION, nullptr, text);
    return code;
}

int ShowSystemError(DWORD code, HWND owner) {
    wchar_t text[kFormattedMessageSize];
    SystemErrorText(code, text, kFormattedMessageSize);
    return ShowMessage(MB_ICONEXCLAMATION, owner, text);
}

int ShowFormattedMessage(int id, const wchar_t* argument) {
    return ShowFormatted(id, {argument});
}

int ShowFormattedMessage2(int id, const wchar_t* first, const wchar_t* second) {
    return ShowFormatted(id, {first, second});
}

int ShowFontCountMismatch(const wchar_t* fontTableName, int declared, int listed) {
    // CMessageArgs keeps only pointers; the two CDecimalText temporaries live until ShowFormatted
    // returns, after the box has closed.
    return ShowFormatted(IDS_FONT_COUNT_MISMATCH,
                         {fontTableName, CDecimalText(declared).text, CDecimalText(listed).text});
}

int LoadFormattedMessage(int id, wchar_t* buffer, const CMessageArgs& arguments) {
    wchar_t templateText[kTemplateSize];
    if (LoadStringW(g_ResourceModule, id, templateText, kTemplateSize) <= 0)
        templateText[0] = 0;
    return FormatMessageArgs(templateText, buffer, arguments);
}

int FormatMessageArgs(wchar_t* templateText, wchar_t* buffer, const CMessageArgs& arguments) {
    // "%a of %t" becomes "%1 of %2". A % at the very end is compared with the NUL, so the
    // look-ahead stays inside the string.
    for (wchar_t* p = templateText; *p; ++p)
        if (p[0] == L'%' && (p[1] == L'a' || p[1] == L't'))
            p[1] = p[1] == L'a' ? L'1' : L'2';
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, templateText, 0, 0,
                             buffer, kFormattedMessageSize, arguments.Array());
    // On failure n is 0, which makes the buffer an empty text.
    buffer[n] = 0;
    return static_cast<int>(n);
}

int SystemErrorText(DWORD code, wchar_t* buffer, int size) {
    if (size <= 0)
        return 0;
    // FormatMessageW fails instead of cutting when its buffer is too small, so the text is built
    // at full size here and cut by the copy below. Inserts are ignored because a system text may
    // name some and no arguments are passed.
    wchar_t text[kFormattedMessageSize];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             LANGIDFROMLCID(GetThreadLocale()), text, kFormattedMessageSize, nullptr);
    text[n] = 0;
    return CopyTextN(buffer, text, size - 1);
}

CRefString ReplaceMarkers(const wchar_t* text, std::initializer_list<CMarkerText> markers) {
    CRefString result;
    if (!text)
        return result;
    // run marks the start of the text not yet copied. With "%1" standing for "xy", "a%1b" appends
    // "a", then "xy", and the last append adds "b".
    const wchar_t* run = text;
    for (const wchar_t* p = text; *p;) {
        const CMarkerText* hit = nullptr;
        // The first listed marker wins when several match at p. An empty marker is skipped, since
        // it would match everywhere without moving p forward.
        for (const CMarkerText& m : markers)
            if (!hit && *m.marker && wcsncmp(p, m.marker, wcslen(m.marker)) == 0)
                hit = &m;
        if (!hit) {
            ++p;
            continue;
        }
        result.AppendTextN(run, static_cast<int>(p - run));
        result.AppendText(hit->text);
        p += wcslen(hit->marker);
        run = p;
    }
    result.AppendText(run);
    return result;
}
