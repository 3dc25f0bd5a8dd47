#pragma once
#include "chardata/properties/PropertiesTable.h"
#include "core/files/TextFile.h"

class CParser;

// The current token as two code points joined by ".." or as one code point (last 0 then).
bool ParseCodeOrRange(CParser& parser, unsigned& first, unsigned& last);

// The base of the readers that turn a file of the character database into properties. A reader
// lives on its caller's stack around one open file.
class CPropFile {
public:
    // file is borrowed; its opener closes it.
    explicit CPropFile(CTextFile& file) : file(&file), error(false) {}
    CPropFile(const CPropFile&) = delete;
    CPropFile& operator=(const CPropFile&) = delete;
    virtual ~CPropFile() = default;

    // Reads the whole file; returns the number of lines read.
    virtual int Read() = 0;

    // Set by the errors that make the result unusable; the caller then drops it.
    bool HasError() const { return error; }

protected:
    CTextFile* file; // borrowed
    bool error;
};

// A reader that fills several properties at once, kept in a table of its own.
class CMultiProp : public CPropFile {
public:
    explicit CMultiProp(CTextFile& file) : CPropFile(file), table(nullptr) {}
    ~CMultiProp() override;

    // The property at the index with one more reference for the caller; null for an empty entry.
    virtual CProperty* GetProperty(int index);
    // The table with one more reference for the caller.
    virtual CPropertiesTable* GetTable();
    // property takes over the caller's reference.
    virtual void SetProperty(int index, CProperty* property);
    // Builds the table of n properties.
    virtual void CreateTable(int n) = 0;

protected:
    CPropertiesTable* table; // one reference
};
