#pragma once
#include "chardata/properties/PropFile.h"

class CTokParser;

// Reads a file of lines of a code point or range, ';' and a value straight into one property, with a
// value list its caller gives (the mark layouts of a combining-mark file). Lines must come in
// ascending order.
class CSingleEnumPropFile : public CPropFile {
public:
    // values is copied into the property; allowEmpty accepts lines without a value.
    CSingleEnumPropFile(CTextFile& file, const CKeywordList& values, bool allowEmpty);
    ~CSingleEnumPropFile() override;

    int Read() override;
    // Writes value over first..last (first alone when last is not above it), the gap since the
    // property's next code getting the default first.
    void AddRange(unsigned first, unsigned last, int value);
    // The property filled so far (a new one when there is none), emptied; its default is the number
    // of names.
    void CreateProperty();
    // The property with one more reference for the caller; null before Read.
    CProperty* GetProperty();

private:
    void ReadDirective(CTokParser& parser, bool& missingSeen);

    const CKeywordList* values; // borrowed until the property holds its copy
    CProperty* property;        // one reference
    bool allowEmpty;
};
