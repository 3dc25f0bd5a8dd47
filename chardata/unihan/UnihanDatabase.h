#pragma once
#include <ctime>

class CBitSet;
class CHashTable;
class CSequentialAllocatorFromArena;
class CSetPtrArray;

// The loaded Unihan database. The layout thread reads it without locks, so whoever loads or frees
// it outside the start-up load stops the layout thread first.

// The arena that holds the loaded values (borrowed); null when no data are loaded.
extern CSequentialAllocatorFromArena* g_UnihanArena;
// The set of code points of each key of the loaded data, by key index (borrowed; the sets are null
// for keys no line named); null means that no Unihan data are loaded, and every user tests it first.
extern CSetPtrArray* g_UnihanKeySets;

// The lines of the last complete read and its duration in clock ticks, for the statistics.
extern int g_UnihanLineCount;
extern std::clock_t g_UnihanLoadTicks;

// Reads the file (UTF-8) and, when its lines named any code point, replaces the loaded data with
// it. A file with a UTF-16 mark is refused (message IDS_UNIHAN_UTF16). A CExcept during the load (an Abort in
// a parse report among them) is reported and keeps the data loaded before. True when the file's data were
// loaded.
bool LoadUnihanDatabase(const wchar_t* path);
// Frees the loaded data: key sets, tables and arena.
void FreeUnihanData();
// True when data are loaded; otherwise loads the file of the project's Unihan slot, found without
// asking, when the slot names one, and empties the slot when that fails. True when data are loaded.
bool EnsureUnihanLoaded();
// True when data are loaded or the project's Unihan file can be found, the user asked when needed.
bool LocateUnihanDatabase();

// The value filed under the key for the code point (borrowed, valid while the data stay loaded);
// null when there is none or the key keeps no values.
const wchar_t* FindUnihanValue(int key, unsigned code);
// The loaded values of a key of the groups (borrowed); null when no data are loaded or the key
// keeps no values.
const CHashTable* GetUnihanTable(int key);

// The find flag of the search in the kDefinition values.
struct UnihanFindFlag {
    enum Value { Definitions = 0x80 };
};

// Adds the code points whose kDefinition value the pattern matches (with the finders' flags, and
// only when Definitions is set) to the given set, or to a new one when set is null. Returns the set
// when it has a member, else null: the given set stays the caller's (no reference is added or
// taken); a new set hands its one reference to the caller, or is released when it stays empty. An
// empty pattern returns null and changes nothing.
CBitSet* FindUnihanDefinitionsIntoSet(const wchar_t* pattern, CBitSet* set, int findFlags);
