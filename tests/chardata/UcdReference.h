#pragma once
// A plain reader of the character database files for the tests, written apart from the program's
// readers so that it checks them: every line is split at ';' and '#', nothing else is interpreted.
#include "tests/support/TempFolder.h"
#include <cctype>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ucdref {

constexpr unsigned kCodeSpace = 0x110000;

inline std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r");
    size_t e = text.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

inline std::vector<std::string> Split(const std::string& text, char delimiter) {
    std::vector<std::string> fields;
    std::stringstream stream(text);
    std::string field;
    while (std::getline(stream, field, delimiter))
        fields.push_back(Trim(field));
    if (!text.empty() && text.back() == delimiter)
        fields.push_back(std::string());
    return fields;
}

inline std::vector<std::string> Lines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::stringstream stream(CTempFolder::Read(path));
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// "0041" or "0041..005A".
inline void ParseRange(const std::string& text, unsigned& first, unsigned& last) {
    size_t dots = text.find("..");
    first = std::stoul(text.substr(0, dots), nullptr, 16);
    last = dots == std::string::npos ? first : std::stoul(text.substr(dots + 2), nullptr, 16);
}

// Case, blanks, '-' and '_' ignored.
inline std::string Loose(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c != ' ' && c != '-' && c != '_')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

inline std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// The value of every code point as the file gives it: its "@missing" lines in order, each over its
// range, then its data lines over them. With keyed, the code points are collected per key (the
// boolean properties): a line's key is its value field, joined with "=" and the field after it when
// that is a word ("NFC_QC=N"); an "@missing" key takes what no other key of its property holds.
class CUcdFile {
public:
    CUcdFile(const std::wstring& path, bool keyed) {
        std::vector<Line> missing;
        std::vector<Line> data;
        for (const std::string& line : Lines(path)) {
            std::string text = Trim(line);
            size_t at = text.find("@missing:");
            if (text.rfind("#", 0) == 0 && at != std::string::npos)
                Parse(text.substr(at + 9), keyed, missing);
            else if (text.rfind("#", 0) != 0)
                Parse(text.substr(0, text.find('#')), keyed, data);
        }
        if (keyed) {
            for (const Line& line : data)
                Fill(keys[line.key], line, true);
            for (const Line& line : missing)
                FillKeyedDefault(line);
            return;
        }
        values.assign(kCodeSpace, -1);
        for (const std::vector<Line>* lines : {&missing, &data}) {
            for (const Line& line : *lines) {
                int index = NameIndex(line.key);
                for (unsigned c = line.first; c <= line.last; ++c)
                    values[c] = index;
            }
        }
    }

    // Index into Names() per code point, -1 where the file gives nothing.
    const std::vector<int>& Values() const { return values; }
    const std::vector<std::string>& Names() const { return names; }
    // The code points of each key of a keyed file.
    const std::map<std::string, std::vector<bool>>& Keys() const { return keys; }

private:
    struct Line {
        unsigned first;
        unsigned last;
        std::string key;
    };

    static bool IsWord(const std::string& text) {
        for (char c : text) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ')
                return true;
        }
        return false;
    }

    static std::string PropertyOf(const std::string& key) { return key.substr(0, key.find('=')); }

    static void Parse(const std::string& text, bool keyed, std::vector<Line>& into) {
        std::vector<std::string> fields = Split(Trim(text), ';');
        if (fields.size() < 2 || fields[0].empty())
            return;
        Line line;
        ParseRange(fields[0], line.first, line.last);
        line.key = fields[1];
        if (keyed && fields.size() > 2 && !fields[2].empty()) {
            // A default mapping ("<code point>") gives no key.
            if (fields[2][0] == '<')
                return;
            if (IsWord(fields[2]))
                line.key += "=" + fields[2];
        }
        into.push_back(line);
    }

    static void Fill(std::vector<bool>& set, const Line& line, bool value) {
        if (set.empty())
            set.assign(kCodeSpace, false);
        for (unsigned c = line.first; c <= line.last; ++c)
            set[c] = value;
    }

    void FillKeyedDefault(const Line& line) {
        std::vector<bool>& set = keys[line.key];
        Fill(set, line, true);
        for (const auto& other : keys) {
            if (other.first == line.key || PropertyOf(other.first) != PropertyOf(line.key))
                continue;
            for (unsigned c = line.first; c <= line.last; ++c) {
                if (other.second[c])
                    set[c] = false;
            }
        }
    }

    int NameIndex(const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name)
                return static_cast<int>(i);
        }
        names.push_back(name);
        return static_cast<int>(names.size()) - 1;
    }

    std::vector<int> values;
    std::vector<std::string> names;
    std::map<std::string, std::vector<bool>> keys;
};

// The value aliases of PropertyValueAliases.txt: two names of one property are equal when they are
// loosely equal or stand on one line for it.
class CValueAliases {
public:
    explicit CValueAliases(const std::wstring& path) {
        for (const std::string& line : Lines(path)) {
            std::string text = Trim(line.substr(0, line.find('#')));
            if (text.empty())
                continue;
            std::vector<std::string> fields = Split(text, ';');
            std::vector<std::string> loose;
            for (size_t i = 1; i < fields.size(); ++i)
                loose.push_back(Loose(fields[i]));
            lines[fields[0]].push_back(loose);
        }
    }

    bool Equal(const std::string& property, const std::string& a, const std::string& b) const {
        std::string la = Loose(a);
        std::string lb = Loose(b);
        if (la == lb)
            return true;
        auto found = lines.find(property);
        if (found == lines.end())
            return false;
        for (const auto& names : found->second) {
            bool hasA = false;
            bool hasB = false;
            for (const std::string& name : names) {
                hasA = hasA || name == la;
                hasB = hasB || name == lb;
            }
            if (hasA && hasB)
                return true;
        }
        return false;
    }

private:
    std::map<std::string, std::vector<std::vector<std::string>>> lines;
};

} // namespace ucdref
