/*
 * Compares a list's title and subtitle with a fixed table of releases and, at the first entry that
 * fits, adds that entry's message ids to g_ParseSuppressions. A list that fits no entry leaves the
 * suppressions as they are.
 */
#include "chardata/nameslist/KnownFiles.h"
#include "core/parse/ParseReports.h"
#include "core/text/TextFunctions.h"
#include "resources/ResourceIds.h"
#include <cwchar>
#include <initializer_list>

namespace {

const wchar_t kIgnoredKey[] = L"error";

struct KnownFile {
    const wchar_t* subtitleTag; // null: any subtitle
    const wchar_t* title;
    // False asks for the exact title, as wcscmp compares it; true accepts longer ones, so "The
    // Unicode Standard 3." also fits "The Unicode Standard 3.2".
    bool titleContained; // the title only contains the text
    std::initializer_list<int> silenced;
};

const KnownFile kKnownFiles[] = {
    {L"U60M100817", L"The Unicode Standard 6.0", false, {IDS_TAB_EXPECTED}},
    {L"U51M080326", L"The Unicode Standard 5.1", false, {IDS_UNEXPECTED_CHARACTER}},
    {L"U50M060619", L"The Unicode Standard 5.0", false, {IDS_UNEXPECTED_CHARACTER}},
    {L"U41M050317", L"The Unicode Standard 4.1", false, {IDS_UNEXPECTED_CHARACTER, IDS_CODE_TWICE}},
    {L"U40M030411",
     L"The Unicode Standard 4.0",
     false,
     {IDS_NAME_DISALLOWED_CHARACTER, IDS_LINE_TRUNCATED_NEAR_CODE}},
    {L"Block header goes here",
     L"The Unicode Standard, Version 4.0",
     true,
     {IDS_NAME_DISALLOWED_CHARACTER, IDS_LINE_TRUNCATED_NEAR_CODE}},
    {nullptr, L"The Unicode Standard 3.", true, {IDS_LINE_TRUNCATED_NEAR_CODE}},
};

bool Matches(const KnownFile& file, const wchar_t* title, const wchar_t* subtitle) {
    if (file.subtitleTag && !ContainsText(file.subtitleTag, subtitle))
        return false;
    return file.titleContained ? ContainsText(file.title, title) : wcscmp(file.title, title) == 0;
}

} // namespace

void SuppressKnownFileMessages(const wchar_t* title, const wchar_t* subtitle) {
    // Both texts are needed before any entry can be tried, since wcscmp must not be given a null
    // title.
    if (!title || !subtitle)
        return;
    for (const KnownFile& file : kKnownFiles) {
        if (!Matches(file, title, subtitle))
            continue;
        // The parser runs this for every subtitle line; an entry already there is not added again,
        // so that repeated lines do not fill the list.
        for (int id : file.silenced)
            if (!g_ParseSuppressions.Contains(id, kIgnoredKey))
                g_ParseSuppressions.Add(id, kIgnoredKey);
        // Only the first matching entry applies, so the order of the table decides when two could
        // fit.
        return;
    }
}
