#pragma once
#include "core/text/RefString.h"
#include <windows.h>

// The code field of the Go To dialog and the real-number field of the font dialog.
constexpr int kCodeItem = 4377;
constexpr int kRealItem = 4191;

// The item's text in a new[] buffer the caller frees with delete[]; null when the dialog has no such
// item or its text cannot be read.
wchar_t* GetDlgItemTextAlloc(int item, HWND dialog);
// The item's text; false, with out unchanged, when it cannot be read.
bool GetDlgItemString(CRefString& out, HWND dialog, int item);
// The value in the radix (2 to 36; others throw CInvalidArgsException), upper case, into the code field.
void SetDlgItemHex(unsigned long value, HWND dialog, int radix);
// The item's text read with wcstoul in the radix; 0 when it is no number.
unsigned long GetDlgItemNumber(int item, HWND dialog, int radix);
unsigned long GetDlgItemDecimal(int item, HWND dialog);
// The value as CRefString::AppendReal writes it, into the real-number field.
void SetDlgItemReal(HWND dialog, double value);
// The real-number field read with ParseDecimal; 0 when it is no number.
double GetDlgItemReal(HWND dialog);

// Reads the text from start to its end as decimal digits with an optional fraction after a '.'
// ("12." is 12). False, with out unchanged, for an empty text or any other character.
bool ParseDecimal(double& out, const wchar_t* text, int start);
