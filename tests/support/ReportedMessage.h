#pragma once
#include "core/text/Modules.h"
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

// Tells which string-table message a composed report box shows, and at which line: the reports
// pass only their texts to the modal seam.

// The message's template as the string table holds it.
inline std::wstring MessageTemplate(int id) {
    const wchar_t* text = nullptr;
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text ? text : L"", n > 0 ? n : 0);
}

// Whether the text holds every fixed part of the template, in order, with the inserts anywhere
// between them.
inline bool ShowsMessage(const std::wstring& text, int id) {
    std::wstring pattern = MessageTemplate(id);
    if (pattern.empty())
        return false;
    size_t at = 0, from = 0;
    while (from <= pattern.size()) {
        size_t insert = pattern.find(L'%', from);
        size_t end = insert == std::wstring::npos ? pattern.size() : insert;
        std::wstring part = pattern.substr(from, end - from);
        if (!part.empty()) {
            size_t found = text.find(part, at);
            if (found == std::wstring::npos)
                return false;
            at = found + part.size();
        }
        if (insert == std::wstring::npos)
            break;
        from = insert + 2;
    }
    return true;
}

// The first of the candidates whose fixed parts the text shows, the one with the most text when
// several do; 0 when none.
inline int IdentifyMessage(const std::wstring& text, const std::vector<int>& candidates) {
    int best = 0;
    size_t bestLength = 0;
    for (int id : candidates) {
        std::wstring pattern = MessageTemplate(id);
        if (ShowsMessage(text, id) && pattern.size() > bestLength) {
            best = id;
            bestLength = pattern.size();
        }
    }
    return best;
}

// The line number of a report's location "path(line):", -1 when it has none.
inline int ReportedLine(const std::wstring& text) {
    size_t colon = text.find(L":\n\n");
    if (colon == std::wstring::npos || colon == 0 || text[colon - 1] != L')')
        return -1;
    size_t open = text.rfind(L'(', colon);
    return open == std::wstring::npos ? -1 : _wtoi(text.c_str() + open + 1);
}

// The messages of the names-list reader and its checks.
inline const std::vector<int>& NamesListMessageIds() {
    static const std::vector<int> ids = {
        1084, 1116, 1117, 1118, 1119, 1121, 1122, 1123, 1124, 1126, 1127, 1129, 1130, 1131, 1142, 1143, 1144,
        1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152, 1153, 1154, 1161, 1162, 1163, 1169, 1171, 1172, 1174,
        1180, 1181, 1182, 1183, 1184, 1185, 1186, 1187, 1201, 1202, 1222, 1223, 1224, 1230, 1231, 1236, 1238};
    return ids;
}
