#pragma once
#include "core/containers/HashTable.h"
#include "core/text/RefString.h"
#include <memory>
#include <windows.h>

struct CParseContext;

// The indexes of the names-list checks, reset at the start of a load by the checks it runs:
// every name and formal alias by its exact text (compared without regard to case and trailing
// blanks) and every name by its loose key, each under its code; the name of each code from name
// lines and cross references; and for each code the entries whose cross references point to it
// (HashObjectMap), which stays with the loaded list. The objects of the first three lie in an arena
// of the checks and go with EmptyNameIndexes; the tables do not own them.
extern CHashTable g_UniqueNameIndex;
extern CHashTable g_LooseNameIndex;
extern CHashTable g_CodeNameIndex;
extern CHashTable g_CrossRefIndex;

constexpr int kNameIndexSize = 4097;

// Empties the three check indexes, then resets those the diagnostics flags use to kNameIndexSize
// requested slots, and always g_CrossRefIndex.
void ResetNameIndexes(DWORD flags);
// Empties the three indexes of a load's checks and rewinds their arena, whose pages stay for the
// next load; g_CrossRefIndex stays.
void EmptyNameIndexes();

// The key under which names count as the same for the loose check: blanks and medial hyphens
// dropped, an annotation ('*' or '(') cut off, and the words LETTER, DIGIT, CHARACTER, LIGATURE and
// SYMBOL dropped with the character after them (except in a few names that need them). Case is
// kept.
CRefString MakeLooseKey(unsigned code, const wchar_t* name, int length);

// The uniqueness checks of the names of a load, each name in two steps so that the caller can do
// other work while the slots of its keys come from memory (the indexes are far larger than the
// caches, and a slot read from memory costs as much as checking a whole name): Prepare builds the
// keys and starts fetching their slots, File files them and reports. Keeps its key buffers for all
// the names it is given.
class CUniquenessChecks {
public:
    // exact: the names are filed by their exact text; loose: by their loose keys.
    CUniquenessChecks(bool exact, bool loose) : exact(exact), loose(loose) {}

    // A key in a buffer kept for the next names, NUL-terminated.
    struct KeyBuffer {
        std::unique_ptr<wchar_t[]> text;
        int capacity = 0;
        int length = 0;
        // Room for units and a NUL; what the buffer held is not kept.
        wchar_t* Room(int units);
    };

    // name (length units) is borrowed until File.
    void Prepare(unsigned code, const wchar_t* name, int length);
    // The loose key first, as CheckLooseName, then the exact text, as CheckUniqueName.
    void File(CParseContext& context);

private:
    bool exact;
    bool loose;
    unsigned code = 0;
    const wchar_t* name = nullptr;
    int length = 0;
    bool special = false;
    KeyBuffer exactKey;
    KeyBuffer looseKey;
    int exactHash = 0;
    int looseHash = 0;
};

// Nothing for a name in angle brackets or parentheses. With Loose Names, CheckLooseName first;
// then the name is filed by its exact text, and an equal name filed for another code is reported
// with IDS_NAME_TWICE.
void CheckUniqueName(int length, const wchar_t* name, CParseContext& context, unsigned code);
// Nothing for a name in angle brackets or parentheses; an empty name is reported with IDS_EMPTY_NAME. Files
// the loose key; an equal key filed for another code is reported with IDS_LOOSE_NAME_TWICE.
void CheckLooseName(CParseContext& context, unsigned code, const wchar_t* name, int length);

// Starts fetching the slot of the code in g_CodeNameIndex, for a CheckCodeName that follows after
// other work.
void PrefetchCodeName(unsigned code);
// Files the name under the code in g_CodeNameIndex; a name filed for the code before that
// CompareCharNames finds different is reported with IDS_CODE_TWICE.
void CheckCodeName(CParseContext& context, unsigned code, const wchar_t* name);
// text (length units): a cross reference as the names list writes it, U+2192, a space, the code of
// the target and, after a blank, its name. A name given there is compared with the target's name
// (in ISO style the noncharacter text for a noncharacter); one without a name has nothing to compare.
// The target joins g_ReferencedCodes when that set exists.
void CheckCrossRefName(const wchar_t* text, CParseContext& context, int length, bool iso,
                       const wchar_t* noncharacterText);
// Adds the referring code to the ascending list of the cross reference's target in g_CrossRefIndex.
void RecordCrossReference(const wchar_t* text, unsigned referringCode);
