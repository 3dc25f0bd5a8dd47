#pragma once

class CTextFile;
struct CParseContext;

// A reference name file as the caller names it: its path and the kind of file its reports name.
struct CReferenceNameFile {
    const wchar_t* path;
    const wchar_t* kindName;
};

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

// Reads the named sequences and the provisional named sequences for the loose check; true when both
// files were read. Two paths naming one file are reported through context with 1201.
bool LoadNamedSequencesForCheck(CParseContext& context, const CReferenceNameFile& sequences,
                                const CReferenceNameFile& provisional);

// Reads the names of UnicodeData and the aliases of NameAliases for the loose check; true when both
// files were read. Two paths naming one file are reported through context with 1202.
bool LoadNameDataForCheck(CParseContext& context, const CReferenceNameFile& unicodeData,
                          const CReferenceNameFile& aliases);
