#pragma once
#include "chardata/properties/PropFile.h"
#include "core/sets/SetPtrArray.h"
#include <vector>

class CTokParser;

// The kinds of value text of an "@missing" line, compared without regard to case.
struct MissingValueKind {
    enum Value {
        None = 0,      // "<none>"
        Name = 1,      // a plain name
        YesNo = 2,     // "Yes" or "No"
        CodePoint = 3, // "<code point>"
        Other = 4      // any other text starting with "<"
    };
};
MissingValueKind::Value ClassifyMissingValue(const wchar_t* text);

// Reads a file of lines of a code point or range, ';' and a value into one set of code points per
// value, and merges the sets into one property. "@missing" comment lines give the value of the
// code points of their range that no line lists; a later one overrides an earlier one where their
// ranges overlap.
class CUCDPropFile : public CPropFile {
public:
    explicit CUCDPropFile(CTextFile& file);
    ~CUCDPropFile() override;

    int Read() override;
    // Builds the value lists; the base has none.
    virtual void InitValueList() {}

    // A new property (the caller's reference) with a copy of the value names, merged from the value
    // sets; null when two sets share a code point. Its default is the value of the first "@missing"
    // line, -1 when the file has none.
    CProperty* BuildProperty() const;

    // The set of a value (borrowed); null when no line gave it.
    CBitSet* GetValueSet(int value) const { return valueSets.GetAt(value); }
    int GetValueSetCount() const { return valueSets.GetCount(); }
    // Borrowed; null before InitValueList built them.
    const CKeywordList* GetValues() const { return values; }
    const CKeywordList* GetCombinedValues() const { return combinedValues; }
    int GetDefaultValue() const { return defaultValue; }
    int GetDefaultKind() const { return defaultKind; }

protected:
    // Takes over the lists (each may be null) and deletes the ones held before.
    void SetValueLists(CKeywordList* newValues, CKeywordList* newCombined, CKeywordList* newAliases);
    // Replaces the value set, which takes over the caller's reference; the array grows as needed.
    void ReplaceValueSet(int value, CBitSet* set);

    bool anyToken;  // a value token of any kind is looked up, not only words and hex numbers
    bool addValues; // a name that is not in the list is added to it
    CSetPtrArray valueSets;
    CKeywordList* values;         // owned; for the boolean groups the property names
    CKeywordList* combinedValues; // owned, may be null; the entries whose values index the sets
    CKeywordList* aliases;        // owned, may be null; other spellings of the values

private:
    struct MissingRange {
        unsigned first;
        unsigned last;
        int value;
    };

    void ReadLine(CTokParser& parser);
    void ReadDirective(CTokParser& parser);
    // Looks the current token up (as a prefix too when allowed); for a combined list the name is
    // joined with "=" and the next token when that is a word. valueText receives the text that
    // says which value it is: the token after a property name, else the token itself.
    bool LookupValue(CTokParser& parser, bool allowPrefix, int& value, CRefString& valueText);
    bool FindName(const wchar_t* name, bool allowPrefix, int& value) const;
    int AddValue(const wchar_t* name);
    void Record(unsigned first, unsigned last, int value);
    CBitSet* ValueSet(int value);
    // For a combined list the value of the property name an entry belongs to; otherwise 0.
    int PropertyOf(int value) const;
    void ApplyMissingDefaults();

    CBitSet* currentSet; // one reference, the set of the previous line's value
    int currentValue;
    std::vector<MissingRange> missing;
    int defaultValue;
    int defaultKind;
};
