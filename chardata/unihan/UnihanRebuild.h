#pragma once
#include "core/text/RefString.h"

// The Unihan database comes as separate "Unihan_*.txt" files; the program reads one consolidated
// "Unihan.txt" that joins them.

// The name (compared without regard to case in the thread's locale) is one of the two files of the
// minimal consolidation, "Unihan_RadicalStrokeCounts.txt" and "Unihan_IRGSources.txt".
bool IsMinimalUnihanFile(const wchar_t* fileName);

// Writes "Unihan.txt" in the folder, joining whole every "Unihan_*.txt" file of the folder (with
// minimal, only those of the minimal consolidation) in the order of the directory listing; a folder
// without such files gives an empty file. The folder is the current directory while the files are
// joined, and the previous one comes back on every exit. Returns the full path of "Unihan.txt";
// a failure throws CExcept.
CRefString ConsolidateUnihanFiles(const wchar_t* folder, bool minimal);

// The rebuild command: asks first when the project's Unihan file exists (No keeps it and succeeds);
// finds the folder of the Unihan files (the existing file's, else the first of the data folder's
// "unihan" subfolder, the data folder, the program folder and the project folder that holds
// "Unihan_RadicalStrokeCounts.txt", else one the user picks); consolidates there and makes
// "Unihan.txt" the project's Unihan file. A failure, a cancelled dialog among them, is shown; false
// then. The current directory is the same afterwards.
bool RebuildUnihanFile(bool minimal);
