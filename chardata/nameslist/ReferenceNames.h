#pragma once
#include "chardata/project/ProjFileLoader.h"

class CTextFile;
struct CParseContext;

constexpr unsigned kNamedSequencesBaseCode = 0x100000;
constexpr unsigned kProvisionalSequencesBaseCode = 0x101000;

// Files the loose key of every sequence name of a named-sequences file under the pseudo codes from
// firstCode up, one per sequence, after checking the name. Blank lines and '#' lines hold none.
// Reports go through context; true.
bool ReadNamedSequenceNames(CTextFile& file, unsigned firstCode, CParseContext& context);

// Files the loose key of every name (or alias) of a UnicodeData or NameAliases file under its code
// after checking the name; the codes join g_ReferenceNamedCodes when that set exists, with the
// ranges of the file's First and Last lines. Reports go through context; true.
bool ReadNameDataNames(CParseContext& context, CTextFile& file);

// Reads the named sequences of the NamedSequencesFile or NamedSequencesProvFile slot of the project
// for the loose check, numbered from the slot's pseudo code.
class CNamedSeqLoader : public CProjFileLoader {
public:
    explicit CNamedSeqLoader(int slot);

    int GetCodePage() const override;
    const wchar_t* GetKindName() const override { return kind.Chars(); }
    unsigned GetBaseCode() const override { return baseCode; }
    // False for any other slot.
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;

private:
    CRefString kind;
    unsigned baseCode;
};

// Reads the names of the UnicodeDataFile slot or the aliases of the NameAliasesFile slot of the
// project for the loose check.
class CNameDataLoader : public CProjFileLoader {
public:
    explicit CNameDataLoader(int slot);

    int GetCodePage() const override;
    const wchar_t* GetKindName() const override { return kind.Chars(); }
    // False for any other slot.
    bool Parse(CTextFile& file, CParseContext& context, void* userData) override;

private:
    CRefString kind;
};

// Reads the named sequences and the provisional named sequences of the project for the loose
// check; true when both files were read. Two slots naming one file are reported through context
// with IDS_SAME_NAMED_SEQUENCES_FILES.
bool LoadNamedSequencesForCheck(CParseContext& context);

// Reads the names of UnicodeData and the aliases of NameAliases of the project for the loose
// check; true when both files were read. Two slots naming one file are reported through context
// with IDS_SAME_UNICODE_DATA_AND_ALIASES_FILES.
bool LoadNameDataForCheck(CParseContext& context);
