#pragma once
#include "chardata/names/ItemlistIterator.h"
#include "chardata/properties/Property.h"
#include "core/text/RefString.h"
#include "core/files/TextFile.h"

// Writes a set of code points, or the values of a property, as a text file laid out like the data
// files of the character database.
class CSetDumper {
public:
    virtual ~CSetDumper() = default;
    // The non-default values; takes over one reference of the property and releases it.
    virtual void DumpProperty(CProperty* property) = 0;
    // Takes over one reference of the set and releases it.
    virtual void DumpSet(CSet* set) = 0;
};

struct DumpMode {
    enum Value {
        Ranges = 0,     // a line per run of the set
        CodePoints = 1, // a line per code point with its name
        Values = 2      // a line per run of a property value
    };
};

// A dumper for one call: the character names are taken from the names list in ascending order.
class CSetDumperImp : public CSetDumper {
public:
    // file: borrowed, opened for writing; its opener closes it. mode: a DumpMode. firstItem: the
    // first item of the loaded names list (borrowed), null when none is loaded.
    CSetDumperImp(CTextFile* file, int mode, CItem* firstItem);

    void DumpProperty(CProperty* property) override;
    void DumpSet(CSet* set) override;

private:
    void Write(const wchar_t* text);
    void WriteLine(const wchar_t* text);
    void WriteHeader();
    // valueName: null for a run without a value name.
    void WriteRun(unsigned first, unsigned last, const wchar_t* valueName);
    CRefString CharacterName(unsigned c);

    CTextFile* file; // borrowed
    CItemlistIterator names;
    int flags;
};

// The name of the last code point of a run as the run's names text shows it after the first one's.
CRefString ShortenRangeName(const wchar_t* first, const wchar_t* last);
