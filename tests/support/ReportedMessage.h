/*
 * Lets tests recognise a report from its text alone. A message template is read from the string
 * table and cut at its inserts, and the fixed parts left over are looked for in the report in
 * their order. IdentifyMessage does this for a list of candidate ids, such as the one
 * NamesListMessageIds returns, and ReportedLine reads the line number from the location in front
 * of the message. The module handle in g_ResourceModule must be set before a template is read.
 */
#pragma once
#include "core/text/Modules.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

// Tells which string-table message a composed report box shows, and at which line: the reports
// pass only their texts to the modal seam.

// The message's template as the string table holds it.
inline std::wstring MessageTemplate(int id) {
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns the
    // length. That text need not end in a null, so the string is built with the length; an unknown
    // id gives an empty string.
    int n = LoadStringW(g_ResourceModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return std::wstring(text ? text : L"", n > 0 ? n : 0);
}

// Whether the text holds every fixed part of the template, in order, with the inserts anywhere
// between them.
inline bool ShowsMessage(const std::wstring& text, int id) {
    std::wstring pattern = MessageTemplate(id);
    // Without this test an id missing from the string table would match every text, as it has no
    // parts to look for.
    if (pattern.empty())
        return false;
    size_t at = 0, from = 0;
    // From may equal the size when the template ends in an insert; the last part is then empty and
    // is skipped. A larger value would make substr throw.
    while (from <= pattern.size()) {
        size_t insert = pattern.find(L'%', from);
        size_t end = insert == std::wstring::npos ? pattern.size() : insert;
        std::wstring part = pattern.substr(from, end - from);
        if (!part.empty()) {
            // The search goes on behind the previous part, which enforces the order. For a
            // template "Line %1 of %2" the text must hold "Line " and later " of ".
            size_t found = text.find(part, at);
            if (found == std::wstring::npos)
                return false;
            at = found + part.size();
        }
        if (insert == std::wstring::npos)
            break;
        // An insert is taken to be two characters long, the percent sign and one more, as in %1.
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
        // The parts of a short template can also occur in a longer message, so the longer template
        // wins. With equal lengths the earlier candidate stays. The length counts the insert marks
        // too.
        if (ShowsMessage(text, id) && pattern.size() > bestLength) {
            best = id;
            bestLength = pattern.size();
        }
    }
    return best;
}

// The line number of a report's location "path(line):", -1 when it has none.
inline int ReportedLine(const std::wstring& text) {
    // A drive colon does not match, since two line feeds must follow. The check for 0 protects the
    // look at the character before the colon.
    size_t colon = text.find(L":\n\n");
    if (colon == std::wstring::npos || colon == 0 || text[colon - 1] != L')')
        return -1;
    // Searching backwards takes the nearest parenthesis, so "list(1).txt(12):" gives 12. _wtoi
    // stops at the closing parenthesis and gives 0 when no digits are there, so a caller should
    // accept only values above 0.
    size_t open = text.rfind(L'(', colon);
    return open == std::wstring::npos ? -1 : _wtoi(text.c_str() + open + 1);
}

// The messages of the names-list reader and its checks.
inline const std::vector<int>& NamesListMessageIds() {
    // Built once, on the first call, and shared by reference afterwards. IdentifyMessage can name
    // only ids from the list it is given, so a new message of the reader has to be added here to
    // be recognised. The order matters only between templates of equal length.
    static const std::vector<int> ids = {IDS_NAMES_LIST_TOO_LARGE,
                                         IDS_NOT_SEQUENTIAL,
                                         IDS_OUTSIDE_BLOCK_ENDING,
                                         IDS_OUTSIDE_BLOCK_STARTING,
                                         IDS_BLOCK_ENDS_BEFORE_START,
                                         IDS_BLOCKS_OVERLAP,
                                         IDS_INCOMPLETE_BLOCK_HEADER,
                                         IDS_EMPTY_BLOCK_HEADER,
                                         IDS_EXPECTED_OLD_STYLE_XREF,
                                         IDS_EMPTY_NAME,
                                         IDS_NAME_LEADING_SPACE,
                                         IDS_NAME_DISALLOWED_CHARACTER,
                                         IDS_INCOMPLETE_SPECIAL_NAME,
                                         IDS_INCOMPLETE_ISO_COMMENT,
                                         IDS_TAB_EXPECTED,
                                         IDS_UNPAIRED_QUOTE,
                                         IDS_MISSING_TAB,
                                         IDS_EMPTY_TITLE,
                                         IDS_EMPTY_SUBTITLE,
                                         IDS_EMPTY_NOTICE,
                                         IDS_EMPTY_SUBHEAD,
                                         IDS_UNEXPECTED_TAB,
                                         IDS_UNSUPPORTED_COMMAND,
                                         IDS_SPACE_EXPECTED,
                                         IDS_EMPTY_SECONDARY_LINE,
                                         IDS_LINE_TRUNCATED,
                                         IDS_LINE_TRUNCATED_NEAR_CODE,
                                         IDS_MISSING_CHARACTER_ENTRY,
                                         IDS_NAME_LEADING_HYPHEN,
                                         IDS_NAME_LEADING_DIGIT,
                                         IDS_UNEXPECTED_CHARACTER,
                                         IDS_NAMED_SEQUENCES_NOT_READ,
                                         IDS_UNICODE_DATA_NAMES_NOT_READ,
                                         IDS_INDEX_TAB_TEXT_UNSUPPORTED,
                                         IDS_BAD_XREF,
                                         IDS_BAD_DECOMPOSITION,
                                         IDS_BAD_COMPATIBILITY_DECOMPOSITION,
                                         IDS_UNDEFINED_REFERENCE,
                                         IDS_NEITHER_UNASSIGNED_NOR_DEFINED,
                                         IDS_CODE_TWICE,
                                         IDS_NAME_TWICE,
                                         IDS_LOOSE_NAME_TWICE,
                                         IDS_SAME_NAMED_SEQUENCES_FILES,
                                         IDS_SAME_UNICODE_DATA_AND_ALIASES_FILES,
                                         IDS_UNPAIRED_PAREN,
                                         IDS_BAD_VARIATION_LINE,
                                         IDS_VARIATION_BASE_MISMATCH,
                                         IDS_IDEOGRAPH_VARIATION_SEQUENCE,
                                         IDS_SUMMARY_SUPPRESSION_UNSUPPORTED,
                                         IDS_SUMMARY_HEADER_REFUSED,
                                         IDS_LINE_TOO_LONG};
    return ids;
}
