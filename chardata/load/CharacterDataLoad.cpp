#include "chardata/load/CharacterDataLoad.h"
#include "chardata/project/DataFileSlots.h"
#include "chardata/project/ProjState.h"
#include "chardata/properties/PropertiesTable.h"
#include "chardata/properties/PropertyValueLists.h"
#include "chardata/properties/SingleEnumPropFile.h"
#include "chardata/properties/UCDPropPredefined.h"
#include "chardata/properties/UniDataProp.h"
#include "core/sets/BitSet.h"
#include "core/base/Except.h"
#include "core/parse/FileSet.h"
#include "core/sets/SetAlgebra.h"
#include "core/sets/ReleaseReference.h"
#include "core/sets/SetSlots.h"
#include "core/files/TextFile.h"

namespace {

constexpr int kDefaultIgnorableValue = 11; // of the Core list

// The layouts of combining marks over their bases, by the names combining-mark files give them.
const KeywordPair kMarkLayouts[] = {
    {0, L"FONTMETRICS"},    {1, L"CENTER"},          {2, L"LEFTOVERHANG"},    {3, L"RIGHTOVERHANG"},
    {4, L"REORDRANT"},      {5, L"RIGHTSPACING"},    {6, L"LEFTKERN"},        {7, L"RIGHTKERN"},
    {8, L"CENTERLEFT"},     {9, L"CENTERRIGHT"},     {10, L"CENTERLEFTKERN"}, {11, L"CENTERRIGHTKERN"},
    {12, L"OFFCENTERLEFT"}, {13, L"OFFCENTERRIGHT"},
};

int EntryOf(int propertyId) {
    return propertyId - PropertyId::Base;
}

// The set of the code points that have the value named so (the caller's reference); null when the
// property or the name is missing.
CBitSet* ValueSet(CProperty* property, const wchar_t* valueName) {
    int value;
    if (!property || !property->GetValueNames().Find(valueName, value))
        return nullptr;
    return BuildValueSet(property, value);
}

void StoreValueSet(CProperty* property, const wchar_t* valueName, int slot) {
    if (CBitSet* set = ValueSet(property, valueName))
        StoreInSetSlot(set, slot);
}

// A copy of the slot's set (the caller's reference); null for an empty slot.
CBitSet* CopyOfSlot(int slot) {
    const CBitSet* set = g_SetSlots.GetAt(slot);
    return set ? new CBitSet(*set) : nullptr;
}

// The first comment line of a combining-mark list, ';' or '#'; 0 when it has none.
wchar_t FirstCommentMark(const wchar_t* path) {
    CTextFile file(path, false, CP_UTF8);
    while (const wchar_t* line = file.ReadLine())
        if (line[0] == L'#' || line[0] == L';')
            return line[0];
    return 0;
}

// The mark layouts of a '#'-commented combining-mark list; null when the file has errors.
CProperty* ReadMarkLayouts(const wchar_t* path) {
    CTextFile file(path, false, CP_UTF8);
    CKeywordList layouts(kMarkLayouts, static_cast<int>(sizeof kMarkLayouts / sizeof kMarkLayouts[0]),
                         L"MarkLayout", KeywordMatch::Loose);
    CSingleEnumPropFile reader(file, layouts, true);
    reader.Read();
    return reader.HasError() ? nullptr : reader.GetProperty();
}

// The path of the slot when the project's file for it can be located, else null.
const wchar_t* Located(CProjState& state, int slot, bool browse) {
    return state.LocateSlotFile(slot, browse) ? state.GetSlotPath(slot) : nullptr;
}

// Runs one loader of a path; a file that cannot be read is reported and counts as not loaded.
bool Reported(bool (*load)(const wchar_t*), const wchar_t* path) {
    try {
        return load(path);
    } catch (const CExcept& e) {
        e.Report(nullptr);
        return false;
    }
}

} // namespace

bool LoadUnicodeDataFile(const wchar_t* path) {
    CTextFile file(path, false, CP_ACP);
    return LoadUnicodeDataProperties(file);
}

bool LoadUnicodeDataProperties(CTextFile& file) {
    CUniDataProp reader(file);
    reader.Read();
    CProperty* category = reader.GetProperty(UniDataField::GeneralCategory);
    CProperty* decomposition = reader.GetProperty(UniDataField::DecompositionType);
    CProperty* mirrored = reader.GetProperty(UniDataField::Mirrored);
    StoreValueSet(category, L"Mn", SetSlot::NonspacingMarks);
    StoreValueSet(category, L"Mc", SetSlot::SpacingMarks);
    StoreValueSet(category, L"Me", SetSlot::EnclosingMarks);
    if (decomposition)
        StoreInSetSlot(BuildValueSet(decomposition, kCanonicalDecomposition), SetSlot::CanonicalDecomposable);
    StoreValueSet(mirrored, L"Y", SetSlot::BidiMirrored);
    ReleaseReference(mirrored);
    if (category)
        g_PropertyTable.SetAt(EntryOf(PropertyId::GeneralCategory), category);
    if (CProperty* combining = reader.GetProperty(UniDataField::CombiningClass))
        g_PropertyTable.SetAt(EntryOf(PropertyId::CombiningClass), combining);
    if (CProperty* bidi = reader.GetProperty(UniDataField::BidiClass))
        g_PropertyTable.SetAt(EntryOf(PropertyId::BidiClass), bidi);
    if (decomposition)
        g_PropertyTable.SetAt(EntryOf(PropertyId::DecompositionType), decomposition);
    return g_PropertyTable.GetAt(EntryOf(PropertyId::GeneralCategory)) != nullptr;
}

bool LoadDefaultIgnorableSet(const wchar_t* path) {
    CTextFile file(path, false, CP_UTF8);
    CUCDPropPredefined reader(file, PredefinedGroup::Core);
    reader.Read();
    CBitSet* ignorable = reader.GetValueSet(kDefaultIgnorableValue);
    if (ignorable)
        ignorable->AddReference();
    StoreInSetSlot(ignorable, SetSlot::DefaultIgnorable);
    return true;
}

bool LoadAgeProperty(const wchar_t* path) {
    CTextFile file(path, false, CP_UTF8);
    CUCDPropPredefined reader(file, PredefinedGroup::Age);
    reader.Read();
    g_PropertyTable.SetAt(EntryOf(PropertyId::Age), reader.BuildProperty());
    return true;
}

bool LoadCombiningList(const wchar_t* path) {
    if (!LoadSetFile(path, SetSlot::CombiningMarks))
        return false;
    CProperty* layouts = FirstCommentMark(path) == L'#' ? ReadMarkLayouts(path) : nullptr;
    g_PropertyTable.SetAt(EntryOf(PropertyId::MarkLayout), layouts);
    return true;
}

bool DeriveCombiningMarkSet() {
    if (!g_SetSlots.GetAt(SetSlot::NonspacingMarks) || !g_SetSlots.GetAt(SetSlot::DefaultIgnorable))
        return false;
    CBitSet* marks = CopyOfSlot(SetSlot::NonspacingMarks);
    for (int slot : {SetSlot::SpacingMarks, SetSlot::EnclosingMarks})
        if (const CBitSet* more = g_SetSlots.GetAt(slot))
            UnionInto(more, marks);
    CReleaseReference<CBitSet> kept(CopyOfSlot(SetSlot::DefaultIgnorable));
    if (const CBitSet* decomposable = g_SetSlots.GetAt(SetSlot::CanonicalDecomposable))
        UnionInto(decomposable, kept.Get());
    ComplementSet(kept.Get());
    StoreInSetSlot(IntersectInto(kept.Get(), marks), SetSlot::CombiningMarks);
    return true;
}

void LoadProjectCharacterData(bool browse) {
    CProjState* state = g_ProjStateInstance;
    if (!state)
        return;
    if (const wchar_t* path = Located(*state, ProjectFileSlot::UnicodeDataFile, false))
        Reported(LoadUnicodeDataFile, path);
    if (const wchar_t* path = Located(*state, ProjectFileSlot::CorePropertiesFile, false))
        Reported(LoadDefaultIgnorableSet, path);
    if (const wchar_t* path = Located(*state, ProjectFileSlot::DerivedAgeFile, false))
        Reported(LoadAgeProperty, path);

    // A list that cannot be found or read keeps its path in the project: a drive that is missing
    // today must not lose the user's choice for good.
    if (const wchar_t* combining = Located(*state, ProjectFileSlot::CombiningList, browse)) {
        if (!Reported(LoadCombiningList, combining))
            DeriveCombiningMarkSet();
    } else if (!DeriveCombiningMarkSet()) {
        StoreInSetSlot(nullptr, SetSlot::CombiningMarks);
    }

    const wchar_t* rightToLeft = Located(*state, ProjectFileSlot::CombiningRTLList, browse);
    if (!rightToLeft || !LoadSetFile(rightToLeft, SetSlot::CombiningRtl))
        StoreInSetSlot(nullptr, SetSlot::CombiningRtl);
}
