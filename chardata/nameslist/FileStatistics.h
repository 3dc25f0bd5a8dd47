#pragma once

class CNamelist;
struct CItem;
struct CParseContext;

// Adds the File Statistics page to a loaded list: the counts of g_NamesListStats as ordinary
// items, after a page break at the end of the title section when the list has a title, else as a
// page of its own with the file's name right before the first block header.
void AppendFileStatistics(CParseContext& context, CItem* head, CNamelist& list);
