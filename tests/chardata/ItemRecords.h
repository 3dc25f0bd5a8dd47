#pragma once
#include "core/text/TextFunctions.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// One names-list item as the tests compare it: its type and its text.
struct Record {
    int type;
    std::wstring text;
    bool operator==(const Record& other) const { return type == other.type && text == other.text; }
};

inline std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << r.type << " " << testing::PrintToString(r.text);
}

// Hex digits as the code-label glyphs the names list stores them in.
inline std::wstring Glyphs(const std::wstring& hex) {
    std::wstring digits;
    for (wchar_t c : hex)
        digits += static_cast<wchar_t>(c + g_HexDigitGlyphBase);
    return digits;
}
