#include "core/text/CodePage.h"
#include "core/text/Modules.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>

namespace {

const UINT Utf16CodePage = 1200;
const unsigned NoCode = 0xFFFF;
// "%5d " in front of every code-page name.
const int NumberColumn = 6;

// MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS; UTF-8 takes no other flag than
// MB_ERR_INVALID_CHARS, and without it every malformed byte would pass as a code.
DWORD ToUnicodeFlags(UINT codePage) {
    return codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS
                               : MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
}

bool CodeToUnit(unsigned code, UINT codePage, wchar_t& unit) {
    char bytes[2];
    int count = 0;
    if (code > 0xFF)
        bytes[count++] = static_cast<char>(code >> 8);
    bytes[count++] = static_cast<char>(code & 0xFF);
    return MultiByteToWideChar(codePage, ToUnicodeFlags(codePage), bytes, count, &unit, 1) == 1;
}

// The bytes of the unit in the code page (up to 3), 0 when it does not convert. UTF-8 fails with
// WC_COMPOSITECHECK or a default-character report, and has no default character to report.
int UnitToBytes(wchar_t unit, UINT codePage, BYTE (&bytes)[3], bool& usedDefault) {
    BOOL used = FALSE;
    char* out = reinterpret_cast<char*>(bytes);
    int count = codePage == CP_UTF8
                    ? WideCharToMultiByte(codePage, 0, &unit, 1, out, 3, nullptr, nullptr)
                    : WideCharToMultiByte(codePage, WC_COMPOSITECHECK, &unit, 1, out, 3, nullptr, &used);
    usedDefault = used != FALSE;
    return count;
}

int WriteNumberColumn(wchar_t* buffer, UINT codePage) {
    return swprintf(buffer, NumberColumn + 1, L"%5u ", codePage);
}

// Windows names a code page with its number in front, padded to six columns ("1252  (ANSI - Latin I)");
// Wine gives most names without it.
bool StartsWithNumberColumn(const wchar_t* name) {
    if (wcslen(name) <= static_cast<size_t>(NumberColumn) || !iswdigit(name[0]))
        return false;
    for (int i = 1; i < NumberColumn; ++i)
        if (!iswdigit(name[i]) && name[i] != L' ')
            return false;
    return true;
}

// The names of the code pages below 10000 and of ISO 8859 lie at a fixed distance from their
// numbers, the others at the code page itself.
UINT CodePageNameId(UINT codePage) {
    if (codePage < 10000)
        return codePage + (IDS_CODEPAGE_437 - 437);
    if (codePage >= 28591 && codePage <= 28605)
        return codePage - (28591 - IDS_CODEPAGE_28591);
    return codePage;
}

} // namespace

unsigned CodePageToUnicode(unsigned code, UINT codePage) {
    if (codePage == Utf16CodePage)
        return code;
    if (code >= NoCode)
        return 0xFFFD;
    wchar_t unit;
    return CodeToUnit(code, codePage, unit) ? unit : code;
}

unsigned UnicodeToCodePage(wchar_t unit, UINT codePage, bool* lossy) {
    if (codePage == Utf16CodePage) {
        if (lossy)
            *lossy = false;
        return unit;
    }
    BYTE bytes[3];
    bool usedDefault;
    int count = UnitToBytes(unit, codePage, bytes, usedDefault);
    if (lossy)
        *lossy = usedDefault;
    if (usedDefault)
        return 0;
    if (count == 1)
        return bytes[0];
    if (count == 2)
        return bytes[0] * 256u + bytes[1];
    return 0;
}

bool IsCodeInCodePage(unsigned code, UINT codePage) {
    if (codePage == Utf16CodePage)
        return code < 0x110000;
    if (code >= NoCode)
        return false;
    wchar_t unit;
    if (!CodeToUnit(code, codePage, unit))
        return false;
    BYTE bytes[3];
    bool usedDefault;
    return UnitToBytes(unit, codePage, bytes, usedDefault) > 0 && !usedDefault;
}

unsigned NextCodeInCodePage(unsigned code, UINT codePage) {
    if (codePage == Utf16CodePage)
        return code < 0x10FFFF ? code + 1 : 0;
    if (code >= NoCode)
        return 0;
    for (unsigned next = code + 1; next < NoCode; ++next)
        if (IsCodeInCodePage(next, codePage))
            return next;
    return 0;
}

unsigned PrevCodeInCodePage(unsigned code, UINT codePage) {
    if (codePage == Utf16CodePage)
        return code > 0 ? code - 1 : 0;
    for (unsigned prev = code < NoCode ? code : NoCode; prev-- > 0;)
        if (IsCodeInCodePage(prev, codePage))
            return prev;
    return NoCode;
}

int LoadCodePageName(wchar_t* buffer, UINT codePage, int length) {
    if (!buffer || length <= NumberColumn)
        return 0;
    int count = WriteNumberColumn(buffer, codePage);
    return count + LoadStringW(g_ResourceModule, CodePageNameId(codePage), buffer + count, length - count);
}

int GetSystemCodePageName(int length, UINT codePage, wchar_t* buffer) {
    if (!buffer || length <= NumberColumn)
        return 0;
    CPINFOEXW info;
    if (!GetCPInfoExW(codePage, 0, &info))
        return LoadCodePageName(buffer, codePage, length);
    const wchar_t* name = info.CodePageName;
    if (StartsWithNumberColumn(name))
        name += NumberColumn;
    int count = WriteNumberColumn(buffer, codePage);
    return count + CopyTextN(buffer + count, name, length - count - 1);
}

int FormatCodePageName(int length, UINT codePage, wchar_t* buffer) {
    if (codePage == Utf16CodePage)
        return LoadCodePageName(buffer, codePage, length);
    return GetSystemCodePageName(length, codePage, buffer);
}
