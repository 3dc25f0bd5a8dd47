/*
 * Holds counted properties by index and answers name, value and default queries against the
 * program-wide table. Storing a property hands its reference to the table, while the query
 * functions only borrow the entry they look up.
 */
#include "chardata/properties/PropertiesTable.h"

CPropertiesTable g_PropertyTable(PropertyId::End - PropertyId::Base);

CPropertiesTable::CPropertiesTable(int n) : entries(n, nullptr, true) {
    // Writing the last slot brings the array to n entries at once: 8205 - 8192 gives 13, indices 0
    // to 12.
    if (n > 0)
        entries.SetAt(n - 1, nullptr);
}

CPropertiesTable::~CPropertiesTable() {
    ReleaseAll();
}

void CPropertiesTable::SetAt(int index, CProperty* property) {
    // At throws beyond the count, so only an existing entry is released before SetAt stores or
    // grows.
    if (index >= 0 && index < entries.GetCount())
        ReleaseReference(entries.At(index));
    entries.SetAt(index, property);
}

void CPropertiesTable::ReleaseAll() {
    for (int i = entries.GetCount() - 1; i >= 0; --i)
        ReleaseReference(entries.At(i));
}

CRefString GetPropertyName(int index) {
    CProperty* property = g_PropertyTable.GetAt(index);
    return CRefString(property ? property->GetName() : nullptr);
}

CRefString GetPropertyValueText(int index, unsigned c, bool withName) {
    CRefString text;
    CProperty* property = g_PropertyTable.GetAt(index);
    if (!property)
        return text;
    if (withName) {
        text.AssignText(property->GetName());
        text.AppendText(L" = ");
    }
    // A value without a name adds nothing, which leaves just the prefix or an empty text.
    const wchar_t* name = property->GetValueName(property->Lookup(c));
    if (name)
        text.AppendText(name);
    return text;
}

bool IsNonDefaultPropertyValue(int index, unsigned c) {
    if (index < 0 || index >= g_PropertyTable.GetCount())
        return false;
    CProperty* property = g_PropertyTable.GetAt(index);
    return property && property->Lookup(c) != property->GetDefault();
}
