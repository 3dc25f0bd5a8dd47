#pragma once
#include "core/text/RefString.h"
#include <windows.h>

class CTextFile;

// Settings text files (project, format and font-table files) hold the values of one settings key:
// one "Name=Value" line each, ending in CR LF. A DWORD is "0x" and its lower-case hex digits; a text
// is written as it is, except that a line feed becomes backslash n, a run of backslashes in front of
// 'n' or of a line feed is doubled, and a text that would read as a number gets one backslash in
// front. Reading undoes that; empty lines and lines starting with ';' are skipped, and a line
// starting with '[' ends the settings part of the file.

// The kind of the settings file being imported: 0 project, 1 format, 2 font table, -1 none.
using SettingsFileKindHook = int (*)(const CTextFile& file);
// Whether a value of that name belongs in a settings file of that kind.
using SettingsNameFilterHook = bool (*)(int kind, const wchar_t* name);
// Installed by the application at start-up; null until then.
extern SettingsFileKindHook g_SettingsFileKind;
extern SettingsNameFilterHook g_SettingsNameFilter;

// Appends the lines of every value of the key whose name is a setting name (Registry.h) and not
// empty: REG_DWORD values as numbers, every other type as text of at most kSettingTextCapacity - 1
// units. Returns ERROR_SUCCESS, or the error code of the first value that could not be read or does
// not fit; text is then incomplete and must not be written.
LONG ExportSettingsText(HKEY key, CRefString& text);

// Writes the value of every line of the file into the key and returns how many were written. The
// name runs from behind any leading '=' to the next '='. A line starting with '[' is left to be read
// next. The file's kind comes from g_SettingsFileKind; a line is skipped when its name is empty, is
// no setting name or is refused by g_SettingsNameFilter for that kind. No kind hook, kind -1 or a
// line without '=' throws CRuntimeErrorException IDS_ERROR_LOADING_FILE with the file's name (the values
// written before stay in the key); a value the registry refuses throws CRuntimeErrorException
// IDS_SETTING_NOT_STORED with the file's name and the line number ("name(line)").
int ImportSettingsText(HKEY key, CTextFile& file);
