#include "core/settings/SettingsText.h"
#include "core/base/Except.h"
#include "core/settings/Registry.h"
#include "core/files/TextFile.h"
#include "resources/ResourceIds.h"
#include <cstdio>
#include <cwchar>
#include <memory>

SettingsFileKindHook g_SettingsFileKind = nullptr;
SettingsNameFilterHook g_SettingsNameFilter = nullptr;

namespace {

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// "0x" followed by hex digits only, of a value that fits a DWORD.
bool ParseDwordText(const wchar_t* text, DWORD& value) {
    if (text[0] != L'0' || text[1] != L'x' || !text[2])
        return false;
    unsigned long long number = 0;
    for (const wchar_t* p = text + 2; *p; ++p) {
        int digit = HexDigitValue(*p);
        if (digit < 0)
            return false;
        number = number * 16 + digit;
        if (number > MAXDWORD)
            return false;
    }
    value = static_cast<DWORD>(number);
    return true;
}

const wchar_t* SkipBackslashes(const wchar_t* p) {
    while (*p == L'\\')
        ++p;
    return p;
}

// Backslashes, then a number: a text that reads as a number once one leading backslash is taken off.
bool IsBackslashedNumber(const wchar_t* text) {
    DWORD unused;
    return ParseDwordText(SkipBackslashes(text), unused);
}

// Files written before backslashes were doubled hold paths such as "..\new\x.fmt" whose "\n" reads as
// a line feed, so a single backslash in front of 'n' has to keep meaning a line feed. Only a run in
// front of 'n' is ambiguous: doubling such runs, and the one in front of an encoded line feed, lets
// an odd run stand for its half and a line feed, an even run for its half and the letter, while
// every other backslash reads as it always did.
void AppendEncodedText(const wchar_t* text, CRefString& out) {
    int length = static_cast<int>(wcslen(text));
    std::unique_ptr<wchar_t[]> encoded(new wchar_t[2 * length + 2]);
    wchar_t* q = encoded.get();
    if (IsBackslashedNumber(text))
        *q++ = L'\\';
    for (const wchar_t* p = text; *p;) {
        if (*p == L'\n') {
            *q++ = L'\\';
            *q++ = L'n';
            ++p;
            continue;
        }
        const wchar_t* run = p;
        p = SkipBackslashes(p);
        int doubled = (*p == L'n' || *p == L'\n') ? 2 : 1;
        for (int n = doubled * static_cast<int>(p - run); n > 0; --n)
            *q++ = L'\\';
        if (p == run)
            *q++ = *p++;
    }
    out.AppendTextN(encoded.get(), static_cast<int>(q - encoded.get()));
}

// The text AppendEncodedText wrote, in a new array.
std::unique_ptr<wchar_t[]> DecodeText(const wchar_t* value) {
    std::unique_ptr<wchar_t[]> text(new wchar_t[wcslen(value) + 1]);
    wchar_t* q = text.get();
    if (*value == L'\\' && IsBackslashedNumber(value)) {
        wcscpy(q, value + 1);
        return text;
    }
    for (const wchar_t* p = value; *p;) {
        const wchar_t* run = p;
        p = SkipBackslashes(p);
        int n = static_cast<int>(p - run);
        if (n == 0) {
            *q++ = *p++;
            continue;
        }
        if (*p != L'n') {
            q = wmemset(q, L'\\', n) + n;
            continue;
        }
        q = wmemset(q, L'\\', n / 2) + n / 2;
        *q++ = n % 2 ? L'\n' : L'n';
        ++p;
    }
    *q = 0;
    return text;
}

LONG AppendValueLine(HKEY key, const wchar_t* name, DWORD type, CRefString& text) {
    CRefString line(name);
    line.AppendText(L"=");
    if (type == REG_DWORD) {
        DWORD value = 0;
        LONG code = QueryRegDword(key, name, value);
        if (code != ERROR_SUCCESS)
            return code;
        wchar_t number[16];
        swprintf(number, 16, L"0x%lx", static_cast<unsigned long>(value));
        line.AppendText(number);
    } else {
        wchar_t value[kSettingTextCapacity];
        LONG code = QueryRegText(key, name, kSettingTextCapacity, value, type);
        if (code != ERROR_SUCCESS)
            return code;
        AppendEncodedText(value, line);
    }
    line.AppendText(L"\r\n");
    text.AppendText(line.Chars());
    return ERROR_SUCCESS;
}

[[noreturn]] void ThrowBadFile(const CTextFile& file) {
    throw CRuntimeErrorException(IDS_ERROR_LOADING_FILE, 1, file.GetName());
}

// The registry refuses some values a file can hold (a name of more than 16,383 characters among
// them); its own failure would speak of saving and name no file.
void WriteValue(HKEY key, const CRefString& name, const wchar_t* value, const CTextFile& file, int line) {
    try {
        DWORD number = 0;
        if (ParseDwordText(value, number))
            WriteRegDword(name.Chars(), key, number);
        else
            WriteRegString(DecodeText(value).get(), key, name.Chars());
    } catch (const CExcept&) {
        CRefString location(file.GetName());
        location.AppendText(L"(");
        location.AppendDecimal(line);
        location.AppendText(L")");
        throw CRuntimeErrorException(IDS_SETTING_NOT_STORED, 1, location.Chars());
    }
}

} // namespace

LONG ExportSettingsText(HKEY key, CRefString& text) {
    DWORD longestName = 0;
    LONG code = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 &longestName, nullptr, nullptr, nullptr);
    if (code != ERROR_SUCCESS)
        return code;
    std::unique_ptr<wchar_t[]> name(new wchar_t[longestName + 1]);
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = longestName + 1;
        DWORD type = 0;
        code = RegEnumValueW(key, index, name.get(), &nameLength, nullptr, &type, nullptr, nullptr);
        if (code == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (code != ERROR_SUCCESS)
            return code;
        // The key's unnamed value could not be imported again.
        if (!name[0] || !IsSettingName(name.get()))
            continue;
        code = AppendValueLine(key, name.get(), type, text);
        if (code != ERROR_SUCCESS)
            return code;
    }
}

int ImportSettingsText(HKEY key, CTextFile& file) {
    int kind = g_SettingsFileKind ? g_SettingsFileKind(file) : -1;
    if (kind < 0)
        ThrowBadFile(file);
    int written = 0;
    int lineNumber = 0;
    while (const wchar_t* line = file.ReadLine()) {
        ++lineNumber;
        if (!*line || *line == L';')
            continue;
        if (*line == L'[') {
            file.RereadLastLine();
            break;
        }
        if (!wcschr(line, L'='))
            ThrowBadFile(file);
        const wchar_t* nameStart = line;
        while (*nameStart == L'=')
            ++nameStart;
        const wchar_t* nameEnd = wcschr(nameStart, L'=');
        // Only leading '=': the name is empty, and writing it would set the key's unnamed value.
        if (!nameEnd)
            continue;
        CRefString name;
        name.InitFromTextN(nameStart, static_cast<int>(nameEnd - nameStart));
        if ((g_SettingsNameFilter && !g_SettingsNameFilter(kind, name.Chars())) ||
            !IsSettingName(name.Chars()))
            continue;
        WriteValue(key, name, nameEnd + 1, file, lineNumber);
        ++written;
    }
    return written;
}
