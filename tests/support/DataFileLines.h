#pragma once
#include <windows.h>
#include <functional>
#include <string>

// Every line of a data file's text that is neither empty nor a comment ('#'), without its LF.
inline void ForEachDataLine(const std::string& text, const std::function<void(const std::string&)>& visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] != '#')
            visit(line);
    }
}

// UTF-8 bytes as UTF-16.
inline std::wstring Utf16(const std::string& bytes) {
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &text[0], n);
    return text;
}
