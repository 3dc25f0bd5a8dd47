#pragma once
#include "core/text/RefString.h"

class CTextFile;
struct CParseContext;

// The base of the loaders that read the file of one project slot with a parser; a loader lives on
// the stack of one load. Locate may change the slot's path (and ask the user), RestorePath undoes
// that, and a load that fails leaves the slot's path as it was before.
class CProjFileLoader {
public:
    // kindName is borrowed: the text used for the file in messages. With parseOption, Abort in a
    // parse report acts like Ignore.
    CProjFileLoader(int slot, const wchar_t* kindName, bool parseOption = false);
    virtual ~CProjFileLoader() = default;
    CProjFileLoader(const CProjFileLoader&) = delete;
    CProjFileLoader& operator=(const CProjFileLoader&) = delete;

    // Remembers the slot's path; a given path (null: none) that names another file becomes the
    // slot's path; then the file is located (CProjState::LocateSlotFile, browsing if AllowBrowse).
    virtual bool Locate(const wchar_t* path);
    // Puts back the path remembered by Locate when the slot now names another file; true.
    virtual bool RestorePath();
    // Locates the file unless that was done, opens it in GetCodePage (a byte-order mark decides
    // instead) and parses it. On failure the slot's path is put back; a CExcept is reported. True
    // when the parse succeeded and was not stopped.
    virtual bool Load(void* userData);
    // The code page of a file without a byte-order mark.
    virtual int GetCodePage() const;
    virtual int GetSlotIndex() const;
    virtual bool AllowBrowse() const;
    virtual const wchar_t* GetKindName() const;
    // The code from which the entries the file defines are numbered (named sequences); 0 here.
    virtual unsigned GetBaseCode() const;
    // Reads the opened file; true on success.
    virtual bool Parse(CTextFile& file, CParseContext& context, void* userData) = 0;

    // Whether path names another file than the one remembered, both taken from the slot's base
    // folder; with nothing remembered, whether path is not empty.
    bool IsOtherPath(const wchar_t* path) const;
    // Located, and the slot names a changed file other than the remembered one.
    bool NeedsReload() const;

protected:
    const wchar_t* kindName; // borrowed
    CRefString rememberedPath;
    bool parseOption;
    bool located;
    int slot;

private:
    // The slot's path and changed flag as Locate found them.
    void PutBackRememberedPath();
    void Forget();

    bool remembered; // Locate ran: rememberedPath and rememberedChanged hold the slot's state
    bool rememberedChanged;
};
