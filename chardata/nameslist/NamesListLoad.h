#pragma once

class CNamelist;
class CTextFile;
struct CItem;
struct CParseContext;

// Reads the names list in file into the items of list and checks it as it goes, with the checks
// g_DiagnosticFlags chooses; errors are reported through context, whose Abort stops the reading
// (the lines read so far stay). Afterwards the list's head is LoadedHead when it holds items and
// the reading was not stopped, list.defined holds the code points the list defines,
// g_SetSlots[0] the others and slots 15 and 16 the bases of its variation lines; the names-list
// arena is read-only. The counts go to g_NamesListStats.
void LoadNamesListItems(CNamelist& list, CTextFile& file, CParseContext& context);

// The line loop of a load, from head on; true when the reading was stopped.
bool ParseNamesListLines(CNamelist& list, CParseContext& context, CItem* head, CTextFile& file);

// For a file read in an 8-bit code page: whether its first line declares UTF-8 (a ';' comment
// whose text from its first 'u' or 'U' on is "UTF-8" in any case); the file then reads as UTF-8
// from its second line on. Otherwise the file is back at its start.
bool IsUtf8SignatureLine(CTextFile& file);
