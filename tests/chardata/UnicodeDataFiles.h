#pragma once
#include "core/files/TextFile.h"
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Readers of the Unicode Character Database files under TESSERA_UNICODE_DATA, for checking the
// program against the data itself.

inline std::wstring UnicodeDataPath(const wchar_t* name) {
    return std::wstring(TESSERA_UNICODE_DATA) + L"\\" + name;
}

// Calls line for every line of the file, read as UTF-8.
inline void ForEachLine(const wchar_t* name, const std::function<void(const std::wstring&)>& line) {
    CTextFile file(UnicodeDataPath(name).c_str(), false, CP_UTF8);
    int length = 0;
    while (const wchar_t* text = file.ReadLine(&length))
        line(std::wstring(text, length));
}

// The ';'-separated fields of a data line, blanks around each removed; a '#' comment is dropped.
inline std::vector<std::wstring> DataFields(const std::wstring& line) {
    std::vector<std::wstring> fields;
    std::wstring text = line.substr(0, line.find(L'#'));
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(L';', start);
        std::wstring field = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        size_t first = field.find_first_not_of(L" \t");
        size_t last = field.find_last_not_of(L" \t");
        fields.push_back(first == std::wstring::npos ? L"" : field.substr(first, last - first + 1));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return fields;
}

inline unsigned HexValue(const std::wstring& text) {
    return static_cast<unsigned>(wcstoul(text.c_str(), nullptr, 16));
}

inline std::wstring HexCode(unsigned code) {
    wchar_t hex[8];
    swprintf(hex, 8, L"%04X", code);
    return hex;
}

// The Jamo_Short_Name of each jamo in Jamo.txt.
inline std::map<unsigned, std::wstring> JamoShortNames() {
    std::map<unsigned, std::wstring> names;
    ForEachLine(L"Jamo.txt", [&](const std::wstring& line) {
        std::vector<std::wstring> fields = DataFields(line);
        if (fields.size() >= 2 && !fields[0].empty())
            names[HexValue(fields[0])] = fields[1];
    });
    return names;
}

// The name UnicodeData.txt gives every code point it names: the names of its lines, and for its
// ranges of ideographs and Hangul syllables the names the Unicode Standard derives for them.
inline std::map<unsigned, std::wstring> UnicodeDataNames() {
    std::map<unsigned, std::wstring> jamo = JamoShortNames();
    std::map<unsigned, std::wstring> names;
    unsigned rangeFirst = 0;
    ForEachLine(L"UnicodeData.txt", [&](const std::wstring& line) {
        std::vector<std::wstring> fields = DataFields(line);
        if (fields.size() < 2)
            return;
        unsigned code = HexValue(fields[0]);
        const std::wstring& name = fields[1];
        if (name.size() > 8 && name.compare(name.size() - 8, 8, L", First>") == 0) {
            rangeFirst = code;
            return;
        }
        if (name.size() <= 7 || name.compare(name.size() - 7, 7, L", Last>") != 0) {
            if (name[0] != L'<')
                names[code] = name;
            return;
        }
        for (unsigned c = rangeFirst; c <= code; ++c) {
            if (name.find(L"CJK Ideograph") != std::wstring::npos)
                names[c] = L"CJK UNIFIED IDEOGRAPH-" + HexCode(c);
            else if (name.find(L"Tangut Ideograph") != std::wstring::npos)
                names[c] = L"TANGUT IDEOGRAPH-" + HexCode(c);
            else if (name.find(L"Hangul Syllable") != std::wstring::npos) {
                unsigned s = c - 0xAC00;
                names[c] = L"HANGUL SYLLABLE " + jamo[0x1100 + s / 588] + jamo[0x1161 + s % 588 / 28] +
                           (s % 28 ? jamo[0x11A7 + s % 28] : L"");
            }
        }
    });
    return names;
}
