#pragma once

// The first unit of text that is not in set (the NUL when every one is).
const wchar_t* SkipCharsInSet(const wchar_t* text, const wchar_t* set);
// The field at text runs to the first delimiter, which is overwritten with NUL, so text must be
// writable. Returns the unit after that delimiter, or the end of the text; length = the field's length.
wchar_t* SplitField(wchar_t* text, const wchar_t* delimiters, int& length);
