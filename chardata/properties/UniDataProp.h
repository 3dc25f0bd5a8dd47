#pragma once
#include "chardata/properties/PropFile.h"
#include "chardata/properties/PropertyValueLists.h"

class CUniPropParser;

// Reads UnicodeData into five properties at once, kept in its table at the UniDataField indexes:
// General Category, Bidirectional Category, Decomposition Type, Combining Class and Mirrored.
class CUniDataProp : public CMultiProp {
public:
    explicit CUniDataProp(CTextFile& file);

    int Read() override;
    void CreateTable(int n) override;

private:
    void ReadFields(CUniPropParser& parser);
    // Writes the value at the line's code point; the second line of a range leaves the code points
    // since the first to the first line's values.
    void Write(const CUniPropParser& parser, int field, int value);
    // Each reports a token it cannot read.
    bool LookupValue(CUniPropParser& parser, int field, int& value);
    bool LookupName(CUniPropParser& parser, int field, int& value);
    bool LookupCombiningClass(CUniPropParser& parser, int& value);
    bool LookupDecomposition(CUniPropParser& parser, int& value);
};

// The General Category of the file (the caller's reference); null when there is none.
CProperty* ReadGeneralCategory(CTextFile& file);
// The same for the file at path, read in code page 1252 unless it starts with a UTF-8 mark.
CProperty* LoadGeneralCategoryFile(const wchar_t* path);
