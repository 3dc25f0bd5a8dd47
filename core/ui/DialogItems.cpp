/*
 * Moves text and numbers between dialog controls and program values. The readers go through
 * GetDlgItemTextAlloc, whose new[] array is either adopted by a CRefString or freed by a
 * unique_ptr once parsed. The number readers give 0 for a missing control or unusable text, so
 * callers can't tell that from an entered 0.
 */
#include "core/ui/DialogItems.h"
#include "core/base/Except.h"
#include <cwchar>
#include <memory>

wchar_t* GetDlgItemTextAlloc(int item, HWND dialog) {
    HWND control = GetDlgItem(dialog, item);
    if (!control)
        return nullptr;
    const int length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    // The array starts zeroed, so it is a valid empty text even if the control copies nothing.
    std::unique_ptr<wchar_t[]> text(new wchar_t[length + 1]());
    const LRESULT copied =
        SendMessageW(control, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.get()));
    // Nothing copied is a failure only if the control reported text; an empty control gives an
    // empty array, not null.
    if (copied == 0 && length > 0)
        return nullptr;
    return text.release();
}

bool GetDlgItemString(CRefString& out, HWND dialog, int item) {
    wchar_t* text = GetDlgItemTextAlloc(item, dialog);
    if (!text)
        return false;
    out.InitAdopt(text);
    return true;
}

void SetDlgItemHex(unsigned long value, HWND dialog, int radix) {
    if (radix < 2 || radix > 36)
        throw CInvalidArgsException();
    // Radix 2 needs the most digits, one for each bit, plus the NUL.
    wchar_t text[8 * sizeof value + 1];
    _ultow(value, text, radix);
    CharUpperW(text);
    SetDlgItemTextW(dialog, kCodeItem, text);
}

unsigned long GetDlgItemNumber(int item, HWND dialog, int radix) {
    std::unique_ptr<wchar_t[]> text(GetDlgItemTextAlloc(item, dialog));
    return text ? wcstoul(text.get(), nullptr, radix) : 0;
}

unsigned long GetDlgItemDecimal(int item, HWND dialog) {
    return GetDlgItemNumber(item, dialog, 10);
}

void SetDlgItemReal(HWND dialog, double value) {
    CRefString text;
    text.AppendReal(value);
    SetDlgItemTextW(dialog, kRealItem, text.Chars());
}

double GetDlgItemReal(HWND dialog) {
    std::unique_ptr<wchar_t[]> text(GetDlgItemTextAlloc(kRealItem, dialog));
    double value = 0;
    return text && ParseDecimal(value, text.get(), 0) ? value : 0;
}

bool ParseDecimal(double& out, const wchar_t* text, int start) {
    // The range test comes before text[start] is read. Nothing left to parse counts as failure.
    if (!text || start < 0 || start > lstrlenW(text) || !text[start])
        return false;
    double value = 0, scale = 1;
    bool fraction = false;
    for (const wchar_t* c = text + start; *c; ++c) {
        if (*c == L'.' && !fraction) {
            fraction = true;
        } else if (*c >= L'0' && *c <= L'9') {
            if (fraction) {
                // Each fraction digit weighs a tenth of the one before: "2.5" gives 2, then scale
                // 0.1 and 2 + 5 * 0.1 = 2.5.
                scale /= 10;
                value += (*c - L'0') * scale;
            } else {
                value = value * 10 + (*c - L'0');
            }
        } else {
            return false;
        }
    }
    // Stored only after the whole text has parsed, so a failure leaves out unchanged.
    out = value;
    return true;
}
