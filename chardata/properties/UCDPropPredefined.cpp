/*
 * A predefined group supplies the value lists and token rules for the general property reader,
 * which asks for them at the start of its Read. For the normalization group, four sets are then
 * computed from others once the lines and defaults are in. The functions at the end run the whole
 * path from a file to a merged property.
 */
#include "chardata/properties/UCDPropPredefined.h"
#include "core/base/Except.h"
#include "core/sets/SetAlgebra.h"
#include <cwchar>
#include <new>

namespace {

CKeywordList* NewList(const KeywordTable& table, const wchar_t* name) {
    auto* list = new (std::nothrow) CKeywordList(table.pairs, table.count, name, KeywordMatch::Loose);
    if (!list)
        throw COutOfMemoryException();
    return list;
}

// The property names of a combined list's entries, before any "=", numbered in the order they
// first appear.
CKeywordList* PropertyNames(const KeywordTable& table, const wchar_t* name) {
    // The list starts empty and grows from the entries: "X=N" and "X=M" share the text before "="
    // and come down to the one name "X".
    CKeywordList* names = NewList({nullptr, 0}, name);
    for (int i = 0; i < table.count; ++i) {
        const wchar_t* entry = table.pairs[i].name;
        const wchar_t* equals = wcschr(entry, L'=');
        CRefString property;
        property.InitFromTextN(entry, equals ? static_cast<int>(equals - entry) : -1);
        KeywordPair pair = {-1, property.Chars()};
        names->Add(pair);
    }
    return names;
}

} // namespace

CUCDPropPredefined::CUCDPropPredefined(CTextFile& file, int group) : CUCDPropFile(file), group(group) {
    // The result is not used; the call makes a bad group throw here rather than later in Read.
    GetPredefinedGroupList(group);
}

void CUCDPropPredefined::InitValueList() {
    const PredefinedGroupList& list = GetPredefinedGroupList(group);
    anyToken = list.anyToken;
    addValues = list.addValues;
    CKeywordList* newAliases = list.aliases.count ? NewList(list.aliases, list.name) : nullptr;
    if (list.combinedName)
        SetValueLists(PropertyNames(list.entries, list.name), NewList(list.entries, list.combinedName),
                      newAliases);
    else
        SetValueLists(NewList(list.entries, list.name), nullptr, newAliases);
    // Sets are indexed by the combined entries when there are any, so that list decides the size.
    // Values no line mentions then have a slot too, holding null.
    int sets = (combinedValues ? combinedValues : values)->GetCount();
    if (valueSets.GetCount() < sets)
        valueSets.Grow(sets - valueSets.GetCount());
}

int CUCDPropPredefined::Read() {
    int lines = CUCDPropFile::Read();
    if (group == PredefinedGroup::Normalization) {
        // No target is also a source, so the four calls may run in any order. They must follow the
        // base Read, which completes the source sets, defaults included.
        DeriveComplementSet(17, 11, 12);
        DeriveComplementSet(16, 8, 9);
        DeriveComplementSet(15, 5, 6);
        DeriveComplementSet(14, 2, 3);
    }
    return lines;
}

void CUCDPropPredefined::DeriveComplementSet(int target, int a, int b) {
    // The union is gathered in a new set, so the sets at a and b stay as read. If they hold 1..3
    // and 5, the target gets everything but those four code points.
    auto* set = new (std::nothrow) CBitSet();
    if (!set)
        throw COutOfMemoryException();
    if (GetValueSet(a))
        UnionInto(GetValueSet(a), set);
    if (GetValueSet(b))
        UnionInto(GetValueSet(b), set);
    ReplaceValueSet(target, ComplementSet(set));
}

CProperty* ReadPredefinedProperty(CTextFile& file, int group) {
    CUCDPropPredefined reader(file, group);
    reader.Read();
    // The property has its own copy of the value names, so it can outlive the reader.
    return reader.BuildProperty();
}

CProperty* LoadPropertyFile(const wchar_t* path, int group) {
    CTextFile file(path, false, CP_UTF8);
    return ReadPredefinedProperty(file, group);
}
