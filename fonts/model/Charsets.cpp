/*
 * Translates between charset keywords and GDI charset numbers by scanning one table in both
 * directions, so a row added there serves both.
 */
#include "fonts/model/Charsets.h"
#include <cwchar>

namespace {
struct CharsetKeyword {
    const wchar_t* name;
    int charset;
};
// In the order of the search; a charset with two spellings answers with the first.
const CharsetKeyword kCharsets[] = {
    {L"SYMBOL", 2},         {L"ANSI", 0},         {L"GB2312", 134},     {L"CHINESEBIG5", 136},
    {L"CHINESE_BIG5", 136}, {L"SHIFTJIS", 128},   {L"HANGEUL", 129},    {L"HANGUL", 129},
    {L"DEFAULT", 1},        {L"BALTIC", 186},     {L"EASTEUROPE", 238}, {L"EAST_EUROPE", 238},
    {L"GREEK", 161},        {L"MAC", 77},         {L"OEM", 255},        {L"RUSSIAN", 204},
    {L"TURKISH", 162},      {L"VIETNAMESE", 163}, {L"JOHAB", 130},      {L"ARABIC", 178},
    {L"HEBREW", 177},       {L"THAI", 222},
};
} // namespace

int CharsetFromName(const wchar_t* name) {
    if (!name)
        return -1;
    for (const CharsetKeyword& keyword : kCharsets)
        if (wcscmp(keyword.name, name) == 0)
            return keyword.charset;
    return -1;
}

// A round trip may change the spelling: HANGUL gives 129, and 129 gives HANGEUL, the earlier row.
// The -1 of an unknown name has no row and gives the empty text.
const wchar_t* CharsetName(int charset) {
    for (const CharsetKeyword& keyword : kCharsets)
        if (keyword.charset == charset)
            return keyword.name;
    return L"";
}
