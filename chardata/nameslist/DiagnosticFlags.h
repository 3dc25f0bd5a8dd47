#pragma once
#include <windows.h>

// The diagnostics flag word ("DiagValue1" of the Diagnostics settings): which checks a names-list
// load runs, read at the start of each load.
extern DWORD g_DiagnosticFlags;

struct DiagnosticFlag {
    enum Value : DWORD {
        Margins = 0x01,           // outline the page rectangles
        CrossReferences = 0x02,   // cross references against the names of their codes
        UnassignedDefined = 0x04, // every code point defined or accounted unassigned
        UniqueNames = 0x08,       // names and formal aliases by their exact text
        LooseNames = 0x10,        // names by their loose keys too
        UseUnicodeData = 0x20,    // with LooseNames, the names of UnicodeData and NameAliases
        UseNamedSequences = 0x40, // with LooseNames, the names of the named sequences
    };
};
