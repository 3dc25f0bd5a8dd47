#pragma once

// Compares two character names: U+0000..U+017F compare through g_LowerCaseTable, U+2019 equals the
// apostrophe, and a name that ends where the other goes on with a blank and '(' or '*' (an
// annotation) equals it. -1, 0 or 1 by the first difference.
int CompareCharNames(const wchar_t* a, const wchar_t* b);
