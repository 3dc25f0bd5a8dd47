/*
 * Cuts text into fields with the C library's span functions.
 */
#include "core/text/FieldSplit.h"
#include <cwchar>

const wchar_t* SkipCharsInSet(const wchar_t* text, const wchar_t* set) {
    return text + wcsspn(text, set);
}

wchar_t* SplitField(wchar_t* text, const wchar_t* delimiters, int& length) {
    size_t n = wcscspn(text, delimiters);
    length = static_cast<int>(n);
    // The last field leaves the result on the NUL, not past it.
    if (!text[n])
        return text + n;
    text[n] = 0;
    return text + n + 1;
}
