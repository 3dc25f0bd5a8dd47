#pragma once

// The simple lower-case mapping of U+0000..U+017F, indexed by code point, except that U+0130 maps to
// U+0131 and U+0178 maps to itself.
extern const wchar_t g_LowerCaseTable[384];
