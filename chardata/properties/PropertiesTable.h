#pragma once
#include "chardata/properties/Property.h"
#include "core/containers/DynArray.h"
#include "core/text/RefString.h"

// The identifiers of the program-wide properties; the index into g_PropertyTable is the id minus
// PropertyId::Base.
struct PropertyId {
    enum Value {
        Base = 8192, // index 0 holds no property
        MarkLayout = 8193,
        CombiningClass = 8194,
        GeneralCategory = 8195,
        BidiClass = 8196,
        IndicPositionalCategory = 8197,
        IndicSyllabicCategory = 8198,
        MathClass = 8199,
        VerticalOrientation = 8200,
        JoiningType = 8201,
        JoiningGroup = 8202,
        Age = 8203,
        DecompositionType = 8204,
        End = 8205
    };
};

// Shared properties by index; every non-null entry holds one reference.
class CPropertiesTable : public CReferenceCountedObject {
public:
    // n empty entries.
    explicit CPropertiesTable(int n);
    CPropertiesTable(const CPropertiesTable&) = delete;
    CPropertiesTable& operator=(const CPropertiesTable&) = delete;
    ~CPropertiesTable() override;

    int GetCount() const { return entries.GetCount(); }
    // Borrowed; null for an empty entry. An index at or beyond the count throws
    // CIndexOutOfRangeException.
    CProperty* GetAt(int index) const { return entries.At(index); }
    // Releases what the entry held and stores property there, which takes over the caller's
    // reference; an index beyond the count grows the table.
    void SetAt(int index, CProperty* property);
    // Releases and empties every entry, the last first; the entries stay.
    void ReleaseAll();

private:
    CDynArray<CProperty*> entries;
};

// The program-wide properties, PropertyId::End - PropertyId::Base entries. The loaders store into it
// on the user-interface thread; the layout thread reads it.
extern CPropertiesTable g_PropertyTable;

// The name of the property at the index of g_PropertyTable; empty for an empty entry.
CRefString GetPropertyName(int index);
// The name of the value c has, after the property's name and " = " when withName; empty for an
// empty entry.
CRefString GetPropertyValueText(int index, unsigned c, bool withName);
// False for an index outside the table or an empty entry.
bool IsNonDefaultPropertyValue(int index, unsigned c);
