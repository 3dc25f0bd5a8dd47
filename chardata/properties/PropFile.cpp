/*
 * Splits the code column of a data line into one or two code points, and hands out a
 * multi-property reader's table or entries with a reference added, so what the caller got outlives
 * the reader.
 */
#include "chardata/properties/PropFile.h"
#include "core/parse/Parser.h"

bool ParseCodeOrRange(CParser& parser, unsigned& first, unsigned& last) {
    int digits = 0;
    if (parser.ParseCodeRange(first, last, digits))
        return true;
    // Zero marks a single code point, whatever the failed range attempt left in last.
    last = 0;
    return parser.ParseCodePoint(first, 0, digits);
}

CMultiProp::~CMultiProp() {
    ReleaseReference(table);
}

CProperty* CMultiProp::GetProperty(int index) {
    CProperty* property = table ? table->GetAt(index) : nullptr;
    if (property)
        property->AddReference();
    return property;
}

CPropertiesTable* CMultiProp::GetTable() {
    if (table)
        table->AddReference();
    return table;
}

void CMultiProp::SetProperty(int index, CProperty* property) {
    table->SetAt(index, property);
}
