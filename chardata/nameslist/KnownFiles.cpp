#include "chardata/nameslist/KnownFiles.h"
#include "core/parse/ParseReports.h"
#include "core/text/TextFunctions.h"
#include <cwchar>
#include <initializer_list>

namespace {

const wchar_t kIgnoredKey[] = L"error";

struct KnownFile {
    const wchar_t* subtitleTag; // null: any subtitle
    const wchar_t* title;
    bool titleContained; // the title only contains the text
    std::initializer_list<int> silenced;
};

const KnownFile kKnownFiles[] = {
    {L"U60M100817", L"The Unicode Standard 6.0", false, {1142}},
    {L"U51M080326", L"The Unicode Standard 5.1", false, {1169}},
    {L"U50M060619", L"The Unicode Standard 5.0", false, {1169}},
    {L"U41M050317", L"The Unicode Standard 4.1", false, {1169, 1185}},
    {L"U40M030411", L"The Unicode Standard 4.0", false, {1129, 1154}},
    {L"Block header goes here", L"The Unicode Standard, Version 4.0", true, {1129, 1154}},
    {nullptr, L"The Unicode Standard 3.", true, {1154}},
};

bool Matches(const KnownFile& file, const wchar_t* title, const wchar_t* subtitle) {
    if (file.subtitleTag && !ContainsText(file.subtitleTag, subtitle))
        return false;
    return file.titleContained ? ContainsText(file.title, title) : wcscmp(file.title, title) == 0;
}

} // namespace

void SuppressKnownFileMessages(const wchar_t* title, const wchar_t* subtitle) {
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
        return;
    }
}
